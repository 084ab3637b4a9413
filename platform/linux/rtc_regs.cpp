/*
 * Turns struct tm fields into BCD register bytes, adding the 1900 and the 1 that tm_year and
 * tm_mon leave out.
 */
#include "platform/linux/rtc_regs.h"

uint8_t PackBcd(int value)
{
    // 59 gives 5 << 4 | 9, which is 0x59.
    return (uint8_t)((value / 10 % 10) << 4 | value % 10);
}

struct RtcDateRegs RtcDateRegsOf(const struct tm &time)
{
    int year = time.tm_year + 1900;
    return RtcDateRegs{PackBcd(year / 100), PackBcd(year % 100),
                       PackBcd(time.tm_mon + 1), PackBcd(time.tm_mday)};
}

struct RtcTimeRegs RtcTimeRegsOf(const struct tm &time)
{
    return RtcTimeRegs{PackBcd(time.tm_hour), PackBcd(time.tm_min),
                       PackBcd(time.tm_sec)};
}
