// SETDATE YYYYMMDD: sets the DOS date, to put the DOS clock a known number
// of days away from the CMOS clock (DOSBox has no DATE command). Exits
// with status 1 when DOS refuses the date.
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
    Regs r = Int21({0x2B00, 0, year, Pair(month, day)}).Out;
    PlatExit(Low(r.Ax) == 0 ? 0 : 1);
}
