#include <errno.h>
#include <time.h>

#include "platform/linux/dos_time.h"
#include "platform/linux/held_reading.h"
#include "platform/linux/linux.h"
#include "platform/linux/zone.h"
#include "platform/platform.h"

// The system clock stands in for the DOS clock. Its fields are those of
// the offset of the latest CMOS reading, so that the two clocks' fields
// differ by exactly the difference of their instants, across a change of
// daylight-saving time too, and the CMOS fields set map back to the
// CMOS clock's own instant.

static const char SystemClock[] = "the system clock";

static struct timespec Now(void)
{
    struct timespec now;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        ClockUnreadable(SystemClock, errno);
    return now;
}

// Before any CMOS reading, the zone's own offset of the instant.
static long OffsetFor(struct timespec now)
{
    long offset;
    if (RtcLatestOffset(&offset))
        return offset;
    struct ZonedTime zoned;
    if (!ZonedAt(now.tv_sec, &zoned))
        ClockUnreadable(SystemClock, EOVERFLOW);
    return zoned.Offset;
}

// One clock_gettime serves a date call and the time call after it.
static Held<DosReading> SystemReading;

static struct DosReading ReadSystemClock(void)
{
    struct timespec now = Now();
    struct DosReading reading;
    if (!DosReadingAt(now, OffsetFor(now), &reading))
        ClockUnreadable(SystemClock, EOVERFLOW);
    return reading;
}

struct DosDateRegs PlatDosGetDate(void)
{
    return HeldReading(SystemReading, DateCall, ReadSystemClock).Date;
}

struct DosTimeRegs PlatDosGetTime(void)
{
    return HeldReading(SystemReading, TimeCall, ReadSystemClock).Time;
}

static void ClockSetFailed(int err)
{
    if (err == EPERM)
        Complain("setting the clock needs root or CAP_SYS_TIME", err);
    else
        Complain("setting the clock", err);
}

// The date and the time go in with one clock_settime: the clock never
// holds a mixture of the old and the new, and a run that passes
// midnight cannot take one day's date with the other's time.
uint8_t PlatDosSetClock(const struct DosDateRegs *date, const struct DosTimeRegs *time)
{
    const uint8_t both = DosDateRefused | DosTimeRefused;
    struct timespec when;
    if (!DosSetInstant(*date, *time, OffsetFor(Now()), &when))
        return both;
    if (clock_settime(CLOCK_REALTIME, &when) != 0) {
        ClockSetFailed(errno);
        return both;
    }
    return 0;
}
