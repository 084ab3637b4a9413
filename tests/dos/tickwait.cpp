// TICKWAIT n: waits n ticks of the BIOS timer (18.2 a second), so that a
// batch file can let the clocks run past a moment it chose, such as
// midnight.
#include "platform/dos/intcall.h"
#include "platform/platform.h"

static uint16_t TickLow() { return Int1A({0x0000, 0, 0, 0}).Out.Dx; }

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
