// The system clock as the DOS clock of the program: its registers are
// the local fields of one reading in the UTC offset of the latest CMOS
// reading, and a set maps the registers back through that same offset.
#ifndef CLKSYNC_DOS_TIME_H
#define CLKSYNC_DOS_TIME_H

#include <time.h>

#include "platform/platform.h"

struct DosReading {
    struct DosDateRegs Date;
    struct DosTimeRegs Time;
};

// The reading now in the given offset. False when it has no broken-down
// form.
bool DosReadingAt(struct timespec now, long offset, struct DosReading *out);

// The instant that a set of the date and the time names, the fields read
// in the given offset; false when they name none that time_t holds. The
// program sets only a date and a time that DOS would take.
bool DosSetInstant(const struct DosDateRegs &date, const struct DosTimeRegs &time,
                   long offset, struct timespec *when);

#endif
