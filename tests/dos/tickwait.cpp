// TICKWAIT n: waits n ticks of the BIOS timer (18.2 a second), so that a
// batch file can let the clocks run past a moment it chose, such as
// midnight.
#include "platform/dos/intcall.h"
#include "platform/platform.h"

// The tick count as the BIOS keeps it at 0040:006Ch. Not through INT 1Ah
// function 00h: that call also clears the BIOS's flag that midnight has
// passed, which DOS reads to move its date on, and a DOS after the wait
// would keep the old date.
static uint16_t TickLow()
{
    uint16_t ticks;
    asm volatile("pushw %%es\n\tmovw $0x40, %0\n\tmovw %0, %%es\n\t"
                 "movw %%es:0x6C, %0\n\tpopw %%es"
                 : "=r"(ticks)
                 :
                 : "memory");
    return ticks;
}

extern "C" [[noreturn]] void ProgramEntry(void)
{
    char digits[5];
    size_t length = PlatArg(1, digits, sizeof digits);
    uint16_t ticks = 0;
    for (size_t i = 0; i < length; i++)
        ticks = (uint16_t)(ticks * 10 + (digits[i] - '0'));
    // Counts changes rather than differences: the count starts again at
    // midnight.
    for (uint16_t last = TickLow(); ticks > 0; ticks--) {
        while (TickLow() == last) {
        }
        last = TickLow();
    }
    PlatExit(0);
}
