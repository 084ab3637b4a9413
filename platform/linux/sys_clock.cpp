#include <errno.h>
#include <time.h>

#include "platform/linux/dos_rules.h"
#include "platform/linux/linux.h"
#include "platform/platform.h"

// The system clock stands in for the DOS clock, read and set in local
// time as DOS keeps it.

static const char SystemClock[] = "the system clock";

static struct tm LocalNow(long *nanoseconds)
{
    struct timespec now;
    if (clock_gettime(CLOCK_REALTIME, &now) != 0)
        ClockUnreadable(SystemClock, errno);
    struct tm local;
    if (localtime_r(&now.tv_sec, &local) == nullptr)
        ClockUnreadable(SystemClock, EOVERFLOW);
    *nanoseconds = now.tv_nsec;
    return local;
}

struct DosDateRegs PlatDosGetDate(void)
{
    long nanoseconds;
    struct tm local = LocalNow(&nanoseconds);
    return DosDateRegs{(uint16_t)(local.tm_year + 1900),
                       (uint8_t)(local.tm_mon + 1), (uint8_t)local.tm_mday};
}

struct DosTimeRegs PlatDosGetTime(void)
{
    long nanoseconds;
    struct tm local = LocalNow(&nanoseconds);
    return DosTimeRegs{(uint8_t)local.tm_hour, (uint8_t)local.tm_min,
                       (uint8_t)local.tm_sec,
                       (uint8_t)(nanoseconds / 10000000)};
}

static void ClockSetFailed(int err)
{
    static bool told;
    if (!told && err == EPERM)
        Complain("setting the clock needs root or CAP_SYS_TIME", err);
    else if (!told)
        Complain("setting the clock", err);
    told = true;
}

// True when the clock was set.
static bool SetLocal(struct tm local, long nanoseconds)
{
    // The zone's rules decide whether daylight saving time applies.
    local.tm_isdst = -1;
    time_t instant = mktime(&local);
    if (instant == (time_t)-1) {
        ClockSetFailed(EOVERFLOW);
        return false;
    }
    struct timespec when = {instant, nanoseconds};
    if (clock_settime(CLOCK_REALTIME, &when) != 0) {
        ClockSetFailed(errno);
        return false;
    }
    return true;
}

static bool SetDate(struct DosDateRegs date)
{
    if (!DosDateAccepted(date))
        return false;
    long nanoseconds;
    struct tm local = LocalNow(&nanoseconds);
    local.tm_year = date.Year - 1900;
    local.tm_mon = date.Month - 1;
    local.tm_mday = date.Day;
    return SetLocal(local, nanoseconds);
}

static bool SetTime(struct DosTimeRegs time)
{
    if (!DosTimeAccepted(time))
        return false;
    long nanoseconds;
    struct tm local = LocalNow(&nanoseconds);
    local.tm_hour = time.Hour;
    local.tm_min = time.Minute;
    local.tm_sec = time.Second;
    return SetLocal(local, time.Hundredths * 10000000L);
}

uint8_t PlatDosSetClock(const struct DosDateRegs *date, const struct DosTimeRegs *time)
{
    uint8_t refused = 0;
    if (date && !SetDate(*date))
        refused |= DosDateRefused;
    if (time && !SetTime(*time))
        refused |= DosTimeRefused;
    return refused;
}
