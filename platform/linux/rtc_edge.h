// The RTC's edge: the instant a new second begins on it. A reading taken
// there says where the RTC is to the millisecond, not just to its second:
// the clock is set at it (sys_clock.cpp), not half a second off.
#ifndef CLKSYNC_RTC_EDGE_H
#define CLKSYNC_RTC_EDGE_H

#include <time.h>

struct RtcEdge {
    struct tm Fields;              // the RTC's reading in its new second
    long long Monotonic;           // when that second began, in nanoseconds
    struct timespec SystemClock;   // the system clock at that instant
};

// The monotonic clock in nanoseconds; a failure ends the run (status 2).
long long MonotonicNanoseconds(void);

// Reads the RTC until its second changes, about a millisecond apart, and
// gives the edge between the last two readings. A change seen across a
// longer gap (the process stopped, the machine busy) places the edge no
// better than the gap, so the next one is waited for. An RTC whose
// reading does not change for 1.1 s on the monotonic clock has stopped:
// the run ends with status 2, "RTC not running" and the device's name on
// standard error, before anything is set or shown; a reading that fails
// ends it as RtcDeviceFailed does. The rule is EdgeWatchNext's
// (rtc_edge_rule.h).
struct RtcEdge RtcWaitEdge(void);

#endif
