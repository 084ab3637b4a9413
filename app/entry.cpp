#include "app/app.h"
#include "platform/platform.h"

void ProgramEntry()
{
    PlatConsoleStart();
    if (SwitchGiven(TextOf("?")) || SwitchGiven(TextOf("H")))
        ShowHelp();
    SyncClocks();
}
