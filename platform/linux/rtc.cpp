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

// The device answers a reading or an error, never the BIOS's carry: an
// error ends the run in RtcDeviceRead.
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
    struct timespec now;
    if (clock_gettime(CLOCK_MONOTONIC, &now) != 0)
        ClockUnreadable("the monotonic clock", errno);
    long long milliseconds = (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
    return (uint16_t)(milliseconds * 182 / 10000);
}
