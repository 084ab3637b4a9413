#include <errno.h>
#include <time.h>

#include "platform/linux/held_reading.h"
#include "platform/linux/linux.h"
#include "platform/linux/rtc_edge.h"
#include "platform/linux/rtc_regs.h"
#include "platform/linux/rtc_zone.h"
#include "platform/linux/zone.h"
#include "platform/platform.h"

// The RTC is read at its edge once a run, and not again: from there it
// runs with the monotonic clock (to its drift, parts per million), so a
// later reading is the edge's moved on by the whole seconds counted
// since. The run's readings all belong to that one edge, which the
// system clock is set at. The reading's UTC offset is kept for the
// system clock, which is read and set in it.
static struct {
    bool Taken;
    struct RtcEdge Edge;
    time_t Instant;  // the edge's fields in the RTC's zone
} Run;

static struct ZonedTime Zoned(const struct tm &fields)
{
    struct ZonedTime zoned;
    if (!ZonedFromRtc(fields, RtcKeepsLocalTime(), &zoned))
        ClockUnreadable("converting the RTC time to local time", EOVERFLOW);
    return zoned;
}

// The RTC's fields the whole seconds after the edge's.
static struct tm FieldsAfter(const struct tm &fields, long long seconds)
{
    struct tm moved = fields;
    time_t at = timegm(&moved) + (time_t)seconds;
    if (gmtime_r(&at, &moved) == nullptr)
        ClockUnreadable("converting the RTC time to local time", EOVERFLOW);
    return moved;
}

static struct ZonedTime ReadRtc(void)
{
    if (!Run.Taken) {
        Run.Edge = RtcWaitEdge();
        struct ZonedTime zoned = Zoned(Run.Edge.Fields);
        Run.Instant = zoned.Instant;
        Run.Taken = true;
        return zoned;
    }
    long long since = MonotonicNanoseconds() - Run.Edge.Monotonic;
    return Zoned(FieldsAfter(Run.Edge.Fields, since / 1000000000LL));
}

static Held<ZonedTime> Rtc;

bool RtcLatestOffset(long *offset)
{
    *offset = Rtc.Value.Offset;
    return Rtc.Taken;
}

bool RtcRunEdge(struct RtcEdge *edge, time_t *instant)
{
    *edge = Run.Edge;
    *instant = Run.Instant;
    return Run.Taken;
}

// The device answers a reading or an error, never the BIOS's carry: an
// error, or an RTC that does not tick, ends the run where it is read.
bool PlatRtcReadDate(struct RtcDateRegs *date)
{
    *date = RtcDateRegsOf(HeldReading(Rtc, DateCall, ReadRtc).Fields);
    return true;
}

bool PlatRtcReadTime(struct RtcTimeRegs *time)
{
    *time = RtcTimeRegsOf(HeldReading(Rtc, TimeCall, ReadRtc).Fields);
    return true;
}

// The BIOS's 18.2 ticks a second, counted on the monotonic clock.
uint16_t PlatBiosTicks(void)
{
    long long milliseconds = MonotonicNanoseconds() / 1000000;
    return (uint16_t)(milliseconds * 182 / 10000);
}
