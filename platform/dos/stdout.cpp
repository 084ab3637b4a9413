// Standard output is DOS handle 1, written with INT 21h function 40h. The
// stream has no state of its own, so opening and closing have little to
// do; closing must not close handle 1, which the shell still needs.
#include "platform/dos/intcall.h"
#include "platform/platform.h"

enum : uint16_t {
    StdOutHandle = 1,
    ConsoleHandle = 2,
    InvalidFunction = 1,
    IsDevice = 0x80,  // in the device information of IOCTL 4400h
};

// On a device or disk error DOS calls INT 24h, whose handler asks "Abort,
// Retry, Ignore, Fail?" on the console: an unattended batch file would
// wait there for ever, and Abort ends the program with status 0. For the
// run the handler answers Fail at once, so that the call that met the
// error fails, and notes that it was asked. DOS keeps the vector it had in
// the program segment prefix and puts it back when the program ends,
// however it ends.
asm(".pushsection .text.FailCriticalError, \"ax\"\n"
    "FailCriticalError:\n"
    "\tmovb $1, %cs:CriticalErrorMet\n"
    "\tmovb $3, %al\n"
    "\tiretw\n"
    ".popsection");
extern "C" {
void FailCriticalError(void);
bool CriticalErrorMet;
}

// What DOS answers for a failed call depends on the DOS and the call (a
// device's write fault after Fail: 83 on one, 12 on another); its
// extended error (INT 21h 59h) names what happened: 19 write-protected,
// 21 not ready, 28 out of paper, 29 write fault... That call loses DS, ES
// and BP as well.
static uint16_t Failure(uint16_t error)
{
    uint16_t extended;
    uint16_t bx = 0;
    asm volatile("pushw %%ds\n\tpushw %%es\n\tpushl %%ebp\n\tint $0x21\n\t"
                 "popl %%ebp\n\tpopw %%es\n\tpopw %%ds"
                 : "=a"(extended), "+b"(bx)
                 : "a"((uint16_t)0x5900)
                 : "cx", "dx", "si", "di", "memory", "cc");
    return extended != 0 ? extended : error;
}

static uint16_t WriteHandle(uint16_t handle, const char *bytes, size_t length)
{
    IntResult r = Int21({0x4000, handle, (uint16_t)length, NearOffset(bytes)});
    if (r.Carry)
        return Failure(r.Out.Ax);
    if (r.Out.Ax == length)
        return 0;
    // A write DOS did only in part: a full disk, or a device whose error
    // the handler was asked about.
    return CriticalErrorMet ? Failure(ErrorWriteFault) : (uint16_t)ErrorWriteFault;
}

uint16_t PlatStdOpen(void)
{
    Int21({0x2524, 0, 0, (uint16_t)(uintptr_t)&FailCriticalError});
    return 0;
}

uint16_t PlatStdWrite(const char *bytes, size_t length)
{
    return WriteHandle(StdOutHandle, bytes, length);
}

static uint16_t EndLine(uint16_t handle) { return WriteHandle(handle, "\r\n", 2); }

uint16_t PlatStdEndLine(void) { return EndLine(StdOutHandle); }

// DOS takes a write to a file into its buffers and may meet the disk's
// refusal only when it writes them out, after the program has ended.
// Committing the handle (INT 21h 68h) writes them out now; a DOS before
// 3.3 does not know the call, which is no error. A device has nothing
// held back.
uint16_t PlatStdClose(void)
{
    IntResult info = Int21({0x4400, StdOutHandle, 0, 0});
    if (info.Carry)
        return Failure(info.Out.Ax);
    if (info.Out.Dx & IsDevice)
        return 0;
    IntResult commit = Int21({0x6800, StdOutHandle, 0, 0});
    if (commit.Carry && commit.Out.Ax != InvalidFunction)
        return Failure(commit.Out.Ax);
    return 0;
}

// Handle 2, the console, is what a redirection of standard output leaves
// alone.
void PlatConsoleLine(const char *bytes, size_t length)
{
    // Nothing is left to report a failure of the console to.
    WriteHandle(ConsoleHandle, bytes, length);
    EndLine(ConsoleHandle);
}

// The report goes where the program's output goes, unless that is what
// failed: DOS may take a write into a file whose commit it has just
// refused, and lose it with the line. (A console that fails as well is
// tried once more by the program, to no harm.)
uint16_t PlatErrorReport(const char *bytes, size_t length, bool stdOutFailed)
{
    uint16_t handle = stdOutFailed ? ConsoleHandle : StdOutHandle;
    uint16_t error = WriteHandle(handle, bytes, length);
    return error != 0 ? error : EndLine(handle);
}
