#include <errno.h>
#include <time.h>

#include "platform/linux/linux.h"
#include "platform/linux/rtc_device.h"
#include "platform/linux/rtc_regs.h"
#include "platform/linux/rtc_zone.h"
#include "platform/linux/zone.h"
#include "platform/platform.h"

// The device delivers date and time in one reading, so each date call
// takes a new reading and the time call that follows is served from it:
// a run at midnight cannot pair one day's date with the next day's time.
// The reading's UTC offset is kept for the system clock, which is read
// and set in it.
static struct {
    bool Held;
    struct ZonedTime Zoned;
} Reading;

static void ReadRtc(void)
{
    struct tm fields = RtcDeviceRead();
    if (!ZonedFromRtc(fields, RtcKeepsLocalTime(), &Reading.Zoned))
        ClockUnreadable("converting the RTC time to local time", EOVERFLOW);
    Reading.Held = true;
}

bool RtcLatestOffset(long *offset)
{
    *offset = Reading.Zoned.Offset;
    return Reading.Held;
}

struct RtcDateRegs PlatRtcReadDate(void)
{
    ReadRtc();
    return RtcDateRegsOf(Reading.Zoned.Fields);
}

struct RtcTimeRegs PlatRtcReadTime(void)
{
    if (!Reading.Held)
        ReadRtc();
    return RtcTimeRegsOf(Reading.Zoned.Fields);
}
