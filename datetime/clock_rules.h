// What a clock may hold: the CMOS registers that make a reading, and the
// dates and times that the DOS clock takes. The program asks for no set
// that DOS would refuse; the simulated PC refuses by a rule of its own,
// so that it catches this one being wrong.
#ifndef CLKSYNC_CLOCK_RULES_H
#define CLKSYNC_CLOCK_RULES_H

#include "platform/platform.h"

// Every register packed BCD (no nibble above 9, the century too), and the
// fields a real date and time: month 1-12, a day that month has in that
// year, hour below 24, minute and second below 60. A century of 0 passes:
// its two-digit year is read in a window later.
bool CmosRegsValid(const struct RtcDateRegs &date, const struct RtcTimeRegs &time);

// The year a CMOS reading stands for, in the set and the differential
// alike. A clock without a century byte has century 0: its two-digit year
// is read in the window DOS accepts, 1980 to 2079. Any other year is the
// reading's own.
int16_t WindowedYear(int16_t year);

// Years 1980-2099, months 1-12, a day that the month has.
bool DosDateAccepted(struct DosDateRegs date);
// Hour 0-23, minute and second 0-59, hundredths 0-99.
bool DosTimeAccepted(struct DosTimeRegs time);

#endif
