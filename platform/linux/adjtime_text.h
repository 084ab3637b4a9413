// What /etc/adjtime says about the zone of the hardware clock.
#ifndef CLKSYNC_ADJTIME_TEXT_H
#define CLKSYNC_ADJTIME_TEXT_H

#include <stddef.h>

// The longest piece hwclock takes as one line: it reads the file in
// pieces of at most this many bytes, each ending at an end of line, so a
// longer line is read as several, and the rest of it counts as the next.
static const size_t AdjtimeLineBytes = 80;

// True when the third line, as hwclock reads lines, is LOCAL with its end
// of line. Anything else means UTC, as for hwclock, which compares the
// whole line and warns about one it does not know (LOCAL at the end of a
// file with no final newline among them).
bool AdjtimeSaysLocal(const char *text, size_t length);

#endif
