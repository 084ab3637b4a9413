// What /etc/adjtime says about the zone of the hardware clock.
#ifndef CLKSYNC_ADJTIME_TEXT_H
#define CLKSYNC_ADJTIME_TEXT_H

#include <stddef.h>

// True when the third line is LOCAL; UTC, anything else or no third line
// means UTC, as for hwclock.
bool AdjtimeSaysLocal(const char *text, size_t length);

#endif
