#include <errno.h>
#include <signal.h>
#include <time.h>

#include "platform/linux/linux.h"
#include "platform/platform.h"

int main(int argc, char **argv)
{
    // The zone's rules, read once, before any clock is converted.
    tzset();
    // A reader that went away must show up as a failed write (101), not
    // as a silent death by SIGPIPE.
    if (signal(SIGPIPE, SIG_IGN) == SIG_ERR)
        Complain("ignoring SIGPIPE", errno);
    // The options are the Linux program's own; the program sees the DOS
    // switches alone.
    ArgsStore(ReadOptions(argc, argv), argv);
    ProgramEntry();
}
