#include "platform/linux/rtc_edge_rule.h"

// The widest gap between the two readings around a change that still
// places the edge: half of it is the most the edge can be off.
static const long long WidestGapNanoseconds = 10000000LL;
// A running RTC ticks once a second; this leaves room for a slow reading.
static const long long TickWithinNanoseconds = 1100000000LL;

static bool SameSecond(const struct tm &a, const struct tm &b)
{
    return a.tm_sec == b.tm_sec && a.tm_min == b.tm_min && a.tm_hour == b.tm_hour &&
           a.tm_mday == b.tm_mday && a.tm_mon == b.tm_mon && a.tm_year == b.tm_year;
}

struct EdgeStep EdgeWatchNext(struct EdgeWatch *watch, const struct RtcReading &reading)
{
    if (reading.Error != 0)
        return EdgeStep{EdgeUnreadable, 0, reading.Error};
    if (!watch->Begun) {
        *watch = EdgeWatch{true, reading.Fields, reading.Start, reading.Start};
        return EdgeStep{EdgeNotYet, 0, 0};
    }
    bool changed = !SameSecond(reading.Fields, watch->Last);
    long long gap = reading.End - watch->LastStart;
    if (changed && gap <= WidestGapNanoseconds)
        return EdgeStep{EdgeFound, watch->LastStart + gap / 2, 0};
    if (changed)
        watch->Changed = reading.Start;
    else if (reading.End - watch->Changed > TickWithinNanoseconds)
        return EdgeStep{EdgeNotRunning, 0, 0};
    watch->Last = reading.Fields;
    watch->LastStart = reading.Start;
    return EdgeStep{EdgeNotYet, 0, 0};
}
