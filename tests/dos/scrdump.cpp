// SCRDUMP: writes the 80x25 cells of text page 0 (character, attribute)
// to standard output, then the cursor's row and column, 4002 bytes.
// SCRDUMP hh instead fills the screen with blanks in attribute hh (hex)
// and puts the cursor at the top left, to give a program a known start.
#include "platform/dos/intcall.h"
#include "platform/platform.h"

enum : uint16_t { ScreenBytes = 80 * 25 * 2 };

static uint8_t HexDigit(char c)
{
    return (uint8_t)(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
}

static void Fill(uint8_t attribute)
{
    Int10({0x0600, Pair(attribute, 0), 0, 0x184F});
    Int10({0x0200, 0, 0, 0});
}

static void Dump()
{
    asm volatile("pushw %%ds\n\tmov %w0, %%ds\n\tint $0x21\n\tpopw %%ds"
                 :
                 : "r"((uint16_t)0xB800), "a"((uint16_t)0x4000),
                   "b"((uint16_t)1), "c"(ScreenBytes), "d"((uint16_t)0)
                 : "memory", "cc");
    Regs cursor = Int10({0x0300, 0, 0, 0}).Out;
    char at[2] = {(char)High(cursor.Dx), (char)Low(cursor.Dx)};
    PlatStdWrite(at, 2);
}

extern "C" [[noreturn]] void ProgramEntry(void)
{
    char hex[2];
    if (PlatArg(1, hex, 2) == 2)
        Fill((uint8_t)(HexDigit(hex[0]) << 4 | HexDigit(hex[1])));
    else
        Dump();
    PlatExit(0);
}
