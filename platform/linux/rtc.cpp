#include <errno.h>
#include <time.h>

#include "platform/linux/linux.h"
#include "platform/linux/rtc_device.h"
#include "platform/linux/rtc_regs.h"
#include "platform/linux/rtc_zone.h"
#include "platform/platform.h"

// The device delivers date and time in one reading, so the date call
// reads it and the time call that follows is served from the same
// reading: a run at midnight cannot pair one day's date with the next
// day's time, and the zone is applied to the whole instant at once.
static struct {
    bool Held;
    struct tm Local;
} Reading;

static struct tm ReadRtcLocal(void)
{
    struct tm time = RtcDeviceRead();
    if (RtcKeepsLocalTime())
        return time;
    time_t instant = timegm(&time);
    struct tm local;
    if (instant == (time_t)-1 || localtime_r(&instant, &local) == nullptr)
        ClockUnreadable("converting the RTC time to local time", EOVERFLOW);
    return local;
}

struct RtcDateRegs PlatRtcReadDate(void)
{
    Reading.Local = ReadRtcLocal();
    Reading.Held = true;
    return RtcDateRegsOf(Reading.Local);
}

struct RtcTimeRegs PlatRtcReadTime(void)
{
    if (!Reading.Held)
        Reading.Local = ReadRtcLocal();
    Reading.Held = false;
    return RtcTimeRegsOf(Reading.Local);
}
