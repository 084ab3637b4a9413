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

// What one set of the clock does with a date and a time request (a null
// pointer leaves that part alone). A request that DOS would refuse is
// refused here too, and then nothing is set; the parts left alone are
// those of the clock now, read in the offset. So a set of the date keeps the clock's
// time of day, with its fraction of a second, and a set of the time
// keeps its date; both together name one instant.
struct DosSetPlan {
    uint8_t Refused;       // DosDateRefused | DosTimeRefused
    bool Set;              // something is left to set
    struct timespec When;  // the instant to set, when Set
};
struct DosSetPlan DosPlanSet(const struct DosDateRegs *date,
                             const struct DosTimeRegs *time,
                             struct timespec now, long offset);

#endif
