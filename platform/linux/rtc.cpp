#include <errno.h>
#include <time.h>

#include "platform/linux/held_reading.h"
#include "platform/linux/linux.h"
#include "platform/linux/rtc_device.h"
#include "platform/linux/rtc_regs.h"
#include "platform/linux/rtc_zone.h"
#include "platform/linux/zone.h"
#include "platform/platform.h"

// The device delivers date and time in one reading. The reading's UTC
// offset is kept for the system clock, which is read and set in it.
static Held<ZonedTime> Rtc;

static struct ZonedTime ReadRtc(void)
{
    struct ZonedTime zoned;
    if (!ZonedFromRtc(RtcDeviceRead(), RtcKeepsLocalTime(), &zoned))
        ClockUnreadable("converting the RTC time to local time", EOVERFLOW);
    return zoned;
}

bool RtcLatestOffset(long *offset)
{
    *offset = Rtc.Value.Offset;
    return Rtc.Taken;
}

struct RtcDateRegs PlatRtcReadDate(void)
{
    return RtcDateRegsOf(HeldReading(Rtc, DateCall, ReadRtc).Fields);
}

struct RtcTimeRegs PlatRtcReadTime(void)
{
    return RtcTimeRegsOf(HeldReading(Rtc, TimeCall, ReadRtc).Fields);
}
