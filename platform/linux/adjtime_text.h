// What /etc/adjtime says about the zone of the hardware clock.
#ifndef CLKSYNC_ADJTIME_TEXT_H
#define CLKSYNC_ADJTIME_TEXT_H

#include <stddef.h>

// True when the third line is LOCAL with its end of line. Anything else
// means UTC, as for hwclock, which compares the whole line and warns about
// one it does not know (LOCAL at the end of a file with no final newline
// among them).
bool AdjtimeSaysLocal(const char *text, size_t length);

#endif
