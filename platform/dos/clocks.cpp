// The CMOS clock through the BIOS (INT 1Ah) and the DOS clock through DOS
// (INT 21h), register for register.
#include "platform/dos/intcall.h"
#include "platform/platform.h"

struct RtcDateRegs PlatRtcReadDate(void)
{
    Regs r = Int1A({0x0400, 0, 0, 0}).Out;
    return {High(r.Cx), Low(r.Cx), High(r.Dx), Low(r.Dx)};
}

struct RtcTimeRegs PlatRtcReadTime(void)
{
    Regs r = Int1A({0x0200, 0, 0, 0}).Out;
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
