// SCRDUMP: writes the 80x25 cells of the text page shown (character,
// attribute) to standard output, then that page's cursor row and column,
// 4002 bytes.
// SCRDUMP hh instead fills the page shown with blanks in attribute hh (hex)
// and puts its cursor at the top left, to give a program a known start.
// SCRDUMP FULL fills the page shown with "#" to its last row and column,
// its colours kept, and puts its cursor at the start of the last row.
// SCRDUMP PAGE n shows text page n (INT 10h 05h), for a run on a page
// other than 0. SCRDUMP MODE n sets video mode n (INT 10h 00h); a screen
// of 40 columns is dumped as 80, each row filled up with blanks in light
// grey (07).
#include "platform/dos/intcall.h"
#include "platform/platform.h"

enum : uint16_t { ScreenBytes = 80 * 25 * 2, RowBytes = 80 * 2, Rows = 25 };

static uint8_t HexDigit(char c)
{
    return (uint8_t)(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
}

// The page shown, where it starts in the screen's memory and the columns,
// as the BIOS keeps them at 0040:0062h, 0040:004Eh and 0040:004Ah.
struct Page {
    uint8_t Number;
    uint16_t Offset;
    uint16_t Columns;
};

static Page Shown()
{
    uint8_t number;
    uint16_t offset, columns;
    asm volatile("pushw %%es\n\tmovw $0x40, %1\n\tmovw %1, %%es\n\t"
                 "movb %%es:0x62, %0\n\tmovw %%es:0x4E, %1\n\tmovw %%es:0x4A, %2\n\tpopw %%es"
                 : "=q"(number), "=r"(offset), "=r"(columns)
                 :
                 : "memory");
    return {number, offset, columns};
}

static void WriteScreen(uint16_t offset, uint16_t bytes)
{
    asm volatile("pushw %%ds\n\tmov %w0, %%ds\n\tint $0x21\n\tpopw %%ds"
                 :
                 : "r"((uint16_t)0xB800), "a"((uint16_t)0x4000),
                   "b"((uint16_t)1), "c"(bytes), "d"(offset)
                 : "memory", "cc");
}

static void Fill(uint8_t attribute)
{
    Int10({0x0600, Pair(attribute, 0), 0, 0x184F});
    Int10({0x0200, Pair(Shown().Number, 0), 0, 0});
}

static void FillFull()
{
    uint8_t page = Shown().Number;
    Int10({0x0200, Pair(page, 0), 0, 0});
    Int10({0x0A00 | '#', Pair(page, 0), 80 * 25, 0});
    Int10({0x0200, Pair(page, 0), 0, 0x1800});
}

static void Dump()
{
    Page page = Shown();
    if (page.Columns == 80) {
        WriteScreen(page.Offset, ScreenBytes);
    } else {
        static char blanks[RowBytes];
        for (uint16_t i = 0; i < RowBytes; i += 2) {
            blanks[i] = ' ';
            blanks[i + 1] = 0x07;
        }
        uint16_t shown = (uint16_t)(page.Columns * 2);
        for (uint16_t row = 0; row < Rows; row++) {
            WriteScreen((uint16_t)(page.Offset + row * shown), shown);
            PlatStdWrite(blanks, (uint16_t)(RowBytes - shown));
        }
    }
    Regs cursor = Int10({0x0300, Pair(page.Number, 0), 0, 0}).Out;
    char at[2] = {(char)High(cursor.Dx), (char)Low(cursor.Dx)};
    PlatStdWrite(at, 2);
}

extern "C" [[noreturn]] void ProgramEntry(void)
{
    char word[4], digit;
    if (PlatArgCount() == 2 && PlatArg(1, word, 4) == 4 && PlatArg(2, &digit, 1) == 1 &&
        digit >= '0' && digit <= '7') {
        uint16_t function = (word[0] | 0x20) == 'p' ? 0x0500 : 0x0000;
        Int10({(uint16_t)(function | (digit - '0')), 0, 0, 0});
        PlatExit(0);
    }
    if (PlatArgCount() == 1 && PlatArg(1, word, 4) == 4 && (word[0] | 0x20) == 'f') {
        FillFull();
        PlatExit(0);
    }
    char hex[2];
    if (PlatArg(1, hex, 2) == 2)
        Fill((uint8_t)(HexDigit(hex[0]) << 4 | HexDigit(hex[1])));
    else
        Dump();
    PlatExit(0);
}
