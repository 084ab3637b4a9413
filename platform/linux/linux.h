// What the Linux services share among themselves; the program and the
// date-time library see only platform/platform.h.
#ifndef CLKSYNC_LINUX_H
#define CLKSYNC_LINUX_H

#include <stddef.h>

// Kept by main before anything else runs.
void ArgsStore(int count, char **values);

// --version, the one argument that is not a DOS switch: given anywhere
// among the arguments, the program prints its name and version on
// standard output and ends with status 0 before it looks at a clock.
bool VersionAsked(int count, char **values);
[[noreturn]] void ShowVersion(void);

// Writes every byte, retrying after a signal; 0 on success, else the
// errno of the failing write (EIO when write() makes no progress).
int WriteAll(int fd, const char *bytes, size_t length);

// open(2), but the descriptor lands at 3 or above, so that a closed
// standard output is never filled by one of our own files.
int OpenHigh(const char *path, int flags);

// "clksync: <what>: <strerror(err)>" on standard error.
void Complain(const char *what, int err);

// The UTC offset of the latest CMOS reading; false before the first.
bool RtcLatestOffset(long *offset);

// Ends a run that could not read its clocks (exit status 2).
[[noreturn]] void ClockUnreadable(const char *what, int err);

#endif
