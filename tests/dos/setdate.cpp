// SETDATE YYYYMMDD: sets the DOS date, to put the DOS clock a known number
// of days away from the CMOS clock (DOSBox has no DATE command). Exits
// with status 1 when DOS refuses the date.
//
// A DOS on an AT writes a new date into the CMOS clock as well (with the
// DOS time of the moment), so the CMOS date read before is written back
// through the BIOS (INT 1Ah 05h): only the DOS date moves. Run it before
// the DOS time is moved away from the CMOS time. Each of the two writes
// can cost the CMOS clock part of a second (on qemu the DOS time was seen
// up to two seconds ahead of it afterwards; CLKREGS T 0 aligns them again).
// DOSBox ignores the BIOS call.
#include "platform/dos/intcall.h"
#include "platform/platform.h"

static uint16_t Digits(const char *text, int count)
{
    uint16_t value = 0;
    for (int i = 0; i < count; i++)
        value = (uint16_t)(value * 10 + (text[i] - '0'));
    return value;
}

extern "C" [[noreturn]] void ProgramEntry(void)
{
    char date[8];
    if (PlatArg(1, date, sizeof date) != sizeof date)
        PlatExit(2);
    uint16_t year = Digits(date, 4);
    uint8_t month = (uint8_t)Digits(date + 4, 2), day = (uint8_t)Digits(date + 6, 2);
    IntResult cmos = Int1A({0x0400, 0, 0, 0});
    Regs r = Int21({0x2B00, 0, year, Pair(month, day)}).Out;
    if (!cmos.Carry)
        Int1A({0x0500, 0, cmos.Out.Cx, cmos.Out.Dx});
    PlatExit(Low(r.Ax) == 0 ? 0 : 1);
}
