// The values the DOS set-date and set-time services accept, for the
// targets that stand in for DOS (the simulated PC, Linux).
#ifndef CLKSYNC_DOS_RULES_H
#define CLKSYNC_DOS_RULES_H

#include "platform/platform.h"

// Years 1980-2099, months 1-12, a day that the month has.
bool DosDateAccepted(struct DosDateRegs date);
// Hour 0-23, minute and second 0-59, hundredths 0-99.
bool DosTimeAccepted(struct DosTimeRegs time);

#endif
