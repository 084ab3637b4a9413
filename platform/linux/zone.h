// Local time as the program speaks it: a reading of either clock is an
// instant, the UTC offset it is shown in and the wall-clock fields of the
// instant in that offset, so that fields and instant convert both ways
// exactly, without a new guess by the zone's rules. The rules come from
// TZ, else /etc/localtime; the caller has called tzset().
#ifndef CLKSYNC_ZONE_H
#define CLKSYNC_ZONE_H

#include <stdbool.h>
#include <time.h>

struct ZonedTime {
    time_t Instant;
    long Offset;       // seconds east of UTC
    struct tm Fields;  // Instant + Offset, broken down
};

// The instant in the offset the zone's rules give it.
bool ZonedAt(time_t instant, struct ZonedTime *out);

// The instant in a given offset.
bool ZonedInOffset(time_t instant, long offset, struct ZonedTime *out);

// The instant that local wall-clock fields name:
// - a time the clocks pass twice (the repeated hour) is taken in the
//   offset in force at the instant that UTC shows the same fields: east
//   of Greenwich the second pass (standard time), west of it the first,
//   as hwclock takes it (glibc's mktime with no daylight-saving hint);
// - a time the clocks skip (a gap) is taken in the offset in force before
//   the skip, which a hardware clock nobody has moved on still keeps, so
//   it stands for the instant as far past the skip as the fields are past
//   its start. hwclock does the same where the skip switches
//   daylight-saving time on, but takes the offset after the skip where
//   the offset changes otherwise (Europe/Dublin's spring change,
//   Europe/Moscow in March 2011).
// out->Fields are the fields as given and out->Offset the offset they
// were taken in, so the two map back to out->Instant. False when the
// fields lie outside what time_t and the zone's rules cover.
bool ZonedFromLocal(const struct tm &fields, struct ZonedTime *out);

// The instant of the hardware clock's fields: UTC unless local is true.
bool ZonedFromRtc(const struct tm &fields, bool local, struct ZonedTime *out);

// Fields read in a fixed offset, as an instant.
bool InstantInOffset(const struct tm &fields, long offset, time_t *instant);

#endif
