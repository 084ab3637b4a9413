#include "datetime/clock_rules.h"
#include "platform/linux/dos_time.h"
#include "platform/linux/zone.h"

static const long NanosecondsPerHundredth = 10000000L;

bool DosReadingAt(struct timespec now, long offset, struct DosReading *out)
{
    struct ZonedTime zoned;
    if (!ZonedInOffset(now.tv_sec, offset, &zoned))
        return false;
    const struct tm &f = zoned.Fields;
    out->Date = DosDateRegs{(uint16_t)(f.tm_year + 1900), (uint8_t)(f.tm_mon + 1),
                            (uint8_t)f.tm_mday};
    out->Time = DosTimeRegs{(uint8_t)f.tm_hour, (uint8_t)f.tm_min, (uint8_t)f.tm_sec,
                            (uint8_t)(now.tv_nsec / NanosecondsPerHundredth)};
    return true;
}

// The parts a request gives.
static uint8_t PartsOf(const struct DosDateRegs *date, const struct DosTimeRegs *time)
{
    return (uint8_t)((date ? DosDateRefused : 0) | (time ? DosTimeRefused : 0));
}

struct DosSetPlan DosPlanSet(const struct DosDateRegs *date,
                             const struct DosTimeRegs *time,
                             struct timespec now, long offset)
{
    struct DosSetPlan plan = {0, false, now};
    if (date && !DosDateAccepted(*date)) {
        plan.Refused |= DosDateRefused;
        date = nullptr;
    }
    if (time && !DosTimeAccepted(*time)) {
        plan.Refused |= DosTimeRefused;
        time = nullptr;
    }
    // All or nothing, as on DOS, where a time set after a refused date
    // would go into the CMOS clock with the old date.
    if (plan.Refused != 0 || (!date && !time))
        return plan;
    struct ZonedTime zoned;
    if (!ZonedInOffset(now.tv_sec, offset, &zoned)) {
        plan.Refused |= PartsOf(date, time);
        return plan;
    }
    struct tm fields = zoned.Fields;
    if (date) {
        fields.tm_year = date->Year - 1900;
        fields.tm_mon = date->Month - 1;
        fields.tm_mday = date->Day;
    }
    if (time) {
        fields.tm_hour = time->Hour;
        fields.tm_min = time->Minute;
        fields.tm_sec = time->Second;
        plan.When.tv_nsec = time->Hundredths * NanosecondsPerHundredth;
    }
    if (!InstantInOffset(fields, offset, &plan.When.tv_sec)) {
        plan.Refused |= PartsOf(date, time);
        return plan;
    }
    plan.Set = true;
    return plan;
}
