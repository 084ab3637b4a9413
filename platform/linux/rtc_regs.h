// A broken-down time as the packed BCD registers of the BIOS clock.
#ifndef CLKSYNC_RTC_REGS_H
#define CLKSYNC_RTC_REGS_H

#include <time.h>

#include "platform/platform.h"

// 0-99 as one packed BCD byte.
uint8_t PackBcd(int value);
struct RtcDateRegs RtcDateRegsOf(const struct tm &time);
struct RtcTimeRegs RtcTimeRegsOf(const struct tm &time);

#endif
