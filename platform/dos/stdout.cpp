// Standard output is DOS handle 1, written with INT 21h function 40h. The
// stream has no state of its own, so opening and closing have nothing to
// do; closing must not close handle 1, which the shell still needs.
#include "platform/dos/intcall.h"
#include "platform/platform.h"

enum : uint16_t { StdOutHandle = 1 };

static uint16_t WriteHandle(const char *bytes, size_t length)
{
    IntResult r = Int21({0x4000, StdOutHandle, (uint16_t)length,
                         NearOffset(bytes)});
    if (r.Carry)
        return r.Out.Ax;
    return r.Out.Ax == length ? 0 : ErrorWriteFault;
}

uint16_t PlatStdOpen(void) { return 0; }

uint16_t PlatStdWrite(const char *bytes, size_t length)
{
    return WriteHandle(bytes, length);
}

uint16_t PlatStdEndLine(void) { return WriteHandle("\r\n", 2); }

uint16_t PlatStdClose(void) { return 0; }

void PlatErrorReport(const char *bytes, size_t length)
{
    // Nothing is left to report a failure of the report to.
    WriteHandle(bytes, length);
    WriteHandle("\r\n", 2);
}
