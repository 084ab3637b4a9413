#include <errno.h>
#include <string.h>
#include <time.h>

#include "platform/linux/linux.h"
#include "platform/linux/rtc_device.h"
#include "platform/linux/rtc_edge.h"
#include "platform/platform.h"

static const long long NanosecondsPerSecond = 1000000000LL;
// The pause between two readings, and the widest gap between the two
// readings around a change that still places the edge: half of it is the
// most the edge can be off.
static const long long PauseNanoseconds = 1000000LL;
static const long long WidestGapNanoseconds = 10000000LL;
// A running RTC ticks once a second; this leaves room for a slow reading.
static const long long TickWithinNanoseconds = 1100000000LL;

static long long Nanoseconds(clockid_t clock, struct timespec *at)
{
    if (clock_gettime(clock, at) != 0)
        ClockUnreadable(clock == CLOCK_MONOTONIC ? "the monotonic clock" : "the system clock", errno);
    return at->tv_sec * NanosecondsPerSecond + at->tv_nsec;
}

long long MonotonicNanoseconds(void)
{
    struct timespec at;
    return Nanoseconds(CLOCK_MONOTONIC, &at);
}

static void Pause(void)
{
    struct timespec pause = {0, PauseNanoseconds};
    // A signal only makes the pause shorter, which does no harm.
    nanosleep(&pause, nullptr);
}

static bool SameSecond(const struct tm &a, const struct tm &b)
{
    return a.tm_sec == b.tm_sec && a.tm_min == b.tm_min && a.tm_hour == b.tm_hour &&
           a.tm_mday == b.tm_mday && a.tm_mon == b.tm_mon && a.tm_year == b.tm_year;
}

[[noreturn]] static void NotRunning(void)
{
    const char *path = RtcDevicePath();
    WriteAll(2, "clksync: ", 9);
    WriteAll(2, path, strlen(path));
    static const char Says[] = ": RTC not running\n";
    WriteAll(2, Says, sizeof Says - 1);
    PlatExit(ExitClockUnreadable);
}

// The system clock at a moment of the monotonic clock just past.
static struct timespec SystemClockAt(long long monotonic)
{
    struct timespec now;
    long long system = Nanoseconds(CLOCK_REALTIME, &now) - (MonotonicNanoseconds() - monotonic);
    return {(time_t)(system / NanosecondsPerSecond), (long)(system % NanosecondsPerSecond)};
}

struct RtcEdge RtcWaitEdge(void)
{
    long long lastStart = MonotonicNanoseconds();
    struct tm last = RtcDeviceRead();
    long long changed = lastStart;
    for (;;) {
        Pause();
        long long start = MonotonicNanoseconds();
        struct tm now = RtcDeviceRead();
        long long end = MonotonicNanoseconds();
        if (!SameSecond(now, last) && end - lastStart <= WidestGapNanoseconds) {
            // The new second began after the last reading began and
            // before this one ended: the middle is at most half the gap off.
            long long edge = lastStart + (end - lastStart) / 2;
            return RtcEdge{now, edge, SystemClockAt(edge)};
        }
        if (!SameSecond(now, last))
            changed = start;
        else if (end - changed > TickWithinNanoseconds)
            NotRunning();
        last = now;
        lastStart = start;
    }
}
