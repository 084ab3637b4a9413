// The CMOS clock through the BIOS (INT 1Ah) and the DOS clock through DOS
// (INT 21h), register for register. Neither the BIOS carry flag of a
// stopped clock nor DOS's refusal of a set is looked at: the program uses
// what comes back as it comes.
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

void PlatDosSetDate(struct DosDateRegs date)
{
    Int21({0x2B00, 0, date.Year, Pair(date.Month, date.Day)});
}

void PlatDosSetTime(struct DosTimeRegs time)
{
    Int21({0x2D00, 0, Pair(time.Hour, time.Minute),
           Pair(time.Second, time.Hundredths)});
}

void PlatExit(uint8_t status)
{
    Int21({Pair(0x4C, status), 0, 0, 0});
    __builtin_unreachable();
}
