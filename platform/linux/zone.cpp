#include "platform/linux/zone.h"

bool ZonedInOffset(time_t instant, long offset, struct ZonedTime *out)
{
    time_t shifted;
    if (__builtin_add_overflow(instant, offset, &shifted))
        return false;
    if (gmtime_r(&shifted, &out->Fields) == nullptr)
        return false;
    out->Instant = instant;
    out->Offset = offset;
    return true;
}

static bool OffsetAt(time_t instant, long *offset)
{
    struct tm local;
    if (localtime_r(&instant, &local) == nullptr)
        return false;
    *offset = local.tm_gmtoff;
    return true;
}

bool ZonedAt(time_t instant, struct ZonedTime *out)
{
    long offset;
    return OffsetAt(instant, &offset) && ZonedInOffset(instant, offset, out);
}

bool InstantInOffset(const struct tm &fields, long offset, time_t *instant)
{
    struct tm copy = fields;
    copy.tm_isdst = 0;
    time_t asUtc = timegm(&copy);
    // -1 is also the last second of 1969, which timegm reports as itself.
    bool lastOf1969 = copy.tm_year == 69 && copy.tm_yday == 364 &&
                      copy.tm_hour == 23 && copy.tm_min == 59 && copy.tm_sec == 59;
    if (asUtc == (time_t)-1 && !lastOf1969)
        return false;
    return !__builtin_sub_overflow(asUtc, offset, instant);
}

// The offset that the fields' instant would have if they were taken in
// the given one: equal to it exactly when the fields exist in it.
static bool OffsetIfTakenIn(const struct tm &fields, long offset, long *found)
{
    time_t instant;
    return InstantInOffset(fields, offset, &instant) && OffsetAt(instant, found);
}

bool ZonedFromLocal(const struct tm &fields, struct ZonedTime *out)
{
    time_t asUtc;
    long first, second, third;
    if (!InstantInOffset(fields, 0, &asUtc) || !OffsetAt(asUtc, &first) ||
        !OffsetIfTakenIn(fields, first, &second))
        return false;
    long offset = first;
    if (second != first) {
        if (!OffsetIfTakenIn(fields, second, &third))
            return false;
        // Neither offset holds the fields: they lie in a skip, whose
        // offset before is the smaller of the two.
        offset = third == second ? second : (first < second ? first : second);
    }
    time_t instant;
    if (!InstantInOffset(fields, offset, &instant))
        return false;
    out->Instant = instant;
    out->Offset = offset;
    out->Fields = fields;
    return true;
}

bool ZonedFromRtc(const struct tm &fields, bool local, struct ZonedTime *out)
{
    if (local)
        return ZonedFromLocal(fields, out);
    time_t instant;
    return InstantInOffset(fields, 0, &instant) && ZonedAt(instant, out);
}
