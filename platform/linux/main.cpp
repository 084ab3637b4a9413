#include <errno.h>
#include <signal.h>
#include <time.h>

#include "platform/linux/linux.h"
#include "platform/platform.h"

int main(int argc, char **argv)
{
    ArgsStore(argc, argv);
    // The zone's rules, read once, before any clock is converted.
    tzset();
    // A reader that went away must show up as a failed write (101), not
    // as a silent death by SIGPIPE.
    if (signal(SIGPIPE, SIG_IGN) == SIG_ERR)
        Complain("ignoring SIGPIPE", errno);
    LongOptions(argc, argv);
    ProgramEntry();
}
