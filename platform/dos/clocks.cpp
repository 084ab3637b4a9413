// The CMOS clock through the BIOS (INT 1Ah) and the DOS clock through DOS
// (INT 21h), register for register.
#include "platform/dos/intcall.h"
#include "platform/platform.h"

// A BIOS whose clock is not running (a flat CMOS battery, most often)
// answers with the carry set and the registers as they were: there is
// nothing to show and nothing to set, and setting the DOS clock would
// write the nonsense into the CMOS clock too. The run ends here, with one
// line on handle 2, the console, which a redirection of standard output
// leaves alone, and the status of an unreadable clock.
static Regs RtcCall(uint16_t function)
{
    IntResult r = Int1A({function, 0, 0, 0});
    if (r.Carry) {
        static const char message[] = "CMOS clock not running\r\n";
        Int21({0x4000, 2, sizeof message - 1, NearOffset(message)});
        PlatExit(ExitClockUnreadable);
    }
    return r.Out;
}

struct RtcDateRegs PlatRtcReadDate(void)
{
    Regs r = RtcCall(0x0400);
    return {High(r.Cx), Low(r.Cx), High(r.Dx), Low(r.Dx)};
}

struct RtcTimeRegs PlatRtcReadTime(void)
{
    Regs r = RtcCall(0x0200);
    return {High(r.Cx), Low(r.Cx), High(r.Dx)};
}

struct DosDateRegs PlatDosGetDate(void)
{
    Regs r = Int21({0x2A00, 0, 0, 0}).Out;
    return {r.Cx, High(r.Dx), Low(r.Dx)};
}

struct DosTimeRegs PlatDosGetTime(void)
{
    Regs r = Int21({0x2C00, 0, 0, 0}).Out;
    return {High(r.Cx), Low(r.Cx), High(r.Dx), Low(r.Dx)};
}

// DOS answers a value it refuses with AL = FFh and keeps its clock.
static bool Refused(IntResult result)
{
    return Low(result.Out.Ax) == 0xFF;
}

uint8_t PlatDosSetClock(const DosDateRegs *date, const DosTimeRegs *time)
{
    uint8_t refused = 0;
    if (date && Refused(Int21({0x2B00, 0, date->Year, Pair(date->Month, date->Day)})))
        refused |= DosDateRefused;
    if (time && Refused(Int21({0x2D00, 0, Pair(time->Hour, time->Minute),
                               Pair(time->Second, time->Hundredths)})))
        refused |= DosTimeRefused;
    return refused;
}

void PlatExit(uint8_t status)
{
    Int21({Pair(0x4C, status), 0, 0, 0});
    __builtin_unreachable();
}
