#include "app/app.h"
#include "platform/platform.h"

// Each checked operation is a call of its own, never inlined, so that the
// return address it reports is the place in the program that asked for it.

static void Check(uint16_t error, const void *site, bool stdOut = true)
{
    if (error != 0)
        RunError(error, site, stdOut);
}

void ScreenLineFrom(const Text &line, const void *site)
{
    Check(PlatScreenWrite(line.Bytes, line.Length), site, false);
    Check(PlatScreenEndLine(), site, false);
}

__attribute__((noinline)) void ScreenLine(const Text &line)
{
    ScreenLineFrom(line, CALL_SITE);
}

__attribute__((noinline)) void StdOpenChecked()
{
    Check(PlatStdOpen(), CALL_SITE);
}

void StdLineFrom(const Text &line, const void *site)
{
    Check(PlatStdWrite(line.Bytes, line.Length), site);
    Check(PlatStdEndLine(), site);
}

__attribute__((noinline)) void StdCloseChecked()
{
    Check(PlatStdClose(), CALL_SITE);
}
