// The colour text screen through the BIOS (INT 10h), so that nothing meant
// for the screen can end up in a redirected standard output.
#include "platform/dos/intcall.h"
#include "platform/platform.h"

enum : uint8_t { BlinkBit = 0x80, ForegroundBits = 0x0F };

struct Cursor {
    uint8_t Row;
    uint8_t Column;
};

// The program keeps its own cursor rather than asking the BIOS for it:
// DOS echoes a break it sees as "^C" and a new line at the BIOS's cursor,
// which the next line of the program then writes over. A Column of
// Columns is a full row whose line has not yet moved on: a line exactly
// as wide as the screen leaves no empty row after it.
struct Screen {
    uint8_t Page;
    uint8_t Columns;
    uint8_t Rows;
    uint8_t Startup;
    uint8_t Current;
    Cursor At;
};

static Screen screen;

// EGA and later BIOSes keep the last row's number at 0040:0084; older ones
// leave 0 there and always have 25 rows.
static uint8_t BiosRows()
{
    uint8_t lastRow;
    asm volatile("pushw %%es\n\tmov %w1, %%es\n\tmovb %%es:0x84, %0\n\tpopw %%es"
                 : "=q"(lastRow)
                 : "r"((uint16_t)0x40));
    return lastRow == 0 ? 25 : (uint8_t)(lastRow + 1);
}

static void PutCursor()
{
    Int10({0x0200, Pair(screen.Page, 0), 0, Pair(screen.At.Row, screen.At.Column)});
}

static void ScrollUp(uint8_t lines)
{
    Int10({Pair(0x06, lines), Pair(screen.Current, 0), 0,
           Pair((uint8_t)(screen.Rows - 1), (uint8_t)(screen.Columns - 1))});
}

// The cursor to the start of the next row, the screen moved up when there
// is none.
__attribute__((noinline)) static void NextLine()
{
    if (screen.At.Row + 1 >= screen.Rows)
        ScrollUp(1);
    else
        screen.At.Row++;
    screen.At.Column = 0;
}

void PlatConsoleStart(void)
{
    Regs mode = Int10({0x0F00, 0, 0, 0}).Out;
    screen.Page = High(mode.Bx);
    screen.Columns = High(mode.Ax);
    screen.Rows = BiosRows();
    Regs cell = Int10({0x0800, Pair(screen.Page, 0), 0, 0}).Out;
    screen.Startup = High(cell.Ax);
    screen.Current = screen.Startup;
    Regs cursor = Int10({0x0300, Pair(screen.Page, 0), 0, 0}).Out;
    screen.At = {High(cursor.Dx), Low(cursor.Dx)};
}

void PlatClearScreen(void)
{
    ScrollUp(0);
    screen.At = {0, 0};
    PutCursor();
}

void PlatSetTextColour(uint8_t colour)
{
    screen.Current = (uint8_t)((screen.Current & ~ForegroundBits) |
                               (colour & ForegroundBits));
}

void PlatNormalColours(void)
{
    screen.Current = (uint8_t)(screen.Startup & ~BlinkBit);
}

uint16_t PlatScreenWrite(const char *bytes, size_t length)
{
    for (size_t i = 0; i < length; i++) {
        if (screen.At.Column >= screen.Columns)
            NextLine();
        // Function 09h paints at the cursor without moving it.
        PutCursor();
        Int10({Pair(0x09, (uint8_t)bytes[i]), Pair(screen.Page, screen.Current),
               1, 0});
        screen.At.Column++;
    }
    return 0;
}

uint16_t PlatScreenEndLine(void)
{
    NextLine();
    PutCursor();
    return 0;
}
