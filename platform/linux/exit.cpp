#include <stdlib.h>

#include "platform/linux/linux.h"
#include "platform/platform.h"

static bool ClockNotSet;

void NoteClockNotSet(void)
{
    ClockNotSet = true;
}

[[noreturn]] void ClockUnreadable(const char *what, int err)
{
    Complain(what, err);
    PlatExit(2);
}

[[noreturn]] void PlatExit(uint8_t status)
{
    // The one place where a run's status changes: on DOS a refused set
    // passes unnoticed, but a Linux run that shows its report and still
    // could not set the clock must not end as a success.
    if (status == 0 && ClockNotSet)
        status = 3;
    exit(status);
}
