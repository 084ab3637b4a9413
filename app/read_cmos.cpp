#include "app/app.h"
#include "platform/platform.h"

static const char NotRunning[] = "CMOS clock not running";
static const char NotValid[] = "CMOS clock reading is not a valid date and time";

static void EndRun(const char *message, size_t length)
{
    PlatConsoleLine(message, length);
    PlatExit(ExitClockUnreadable);
}

void ReadCmosOrEnd(ClockStamp &cmos)
{
    uint8_t read = ReadStamp(CmosClock, cmos);
    if (read == ClockNotRunning)
        EndRun(NotRunning, sizeof NotRunning - 1);
    if (read == ReadingNotValid)
        EndRun(NotValid, sizeof NotValid - 1);
}
