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

// The device answers a reading or an error, never the BIOS's carry: an
// error ends the run in RtcDeviceRead.
bool PlatRtcReadDate(struct RtcDateRegs *date)
{
    ReadRtc();
    *date = RtcDateRegsOf(Reading.Zoned.Fields);
    return true;
}

bool PlatRtcReadTime(struct RtcTimeRegs *time)
{
    if (!Reading.Held)
        ReadRtc();
    *time = RtcTimeRegsOf(Reading.Zoned.Fields);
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
