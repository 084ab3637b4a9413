#include <string.h>

#include "app/app.h"
#include "clksync_version.h"
#include "platform/linux/linux.h"
#include "platform/platform.h"

bool VersionAsked(int count, char **values)
{
    for (int i = 1; i < count; i++)
        if (strcmp(values[i], "--version") == 0)
            return true;
    return false;
}

__attribute__((noinline)) void ShowVersion(void)
{
    static const char line[] = "clksync " CLKSYNC_VERSION "\n";
    // A failed write is reported like any other of the program's.
    uint16_t error = PlatStdOpen();
    if (error == 0)
        error = PlatStdWrite(line, sizeof line - 1);
    if (error != 0)
        RunError(error, CALL_SITE);
    PlatExit(0);
}
