#include "app/app.h"
#include "platform/platform.h"

// Each checked operation is a call of its own, never inlined, so that the
// return address it reports is the place in the program that asked for it.
#define CALL_SITE __builtin_return_address(0)

static void Check(uint16_t error, const void *site)
{
    if (error != 0)
        RunError(error, site);
}

__attribute__((noinline)) void ScreenLine(const Text &line)
{
    Check(PlatScreenWrite(line.Bytes, line.Length), CALL_SITE);
    Check(PlatScreenEndLine(), CALL_SITE);
}

__attribute__((noinline)) void StdOpenChecked()
{
    Check(PlatStdOpen(), CALL_SITE);
}

__attribute__((noinline)) void StdLineChecked(const Text &line)
{
    Check(PlatStdWrite(line.Bytes, line.Length), CALL_SITE);
    Check(PlatStdEndLine(), CALL_SITE);
}

__attribute__((noinline)) void StdCloseChecked()
{
    Check(PlatStdClose(), CALL_SITE);
}
