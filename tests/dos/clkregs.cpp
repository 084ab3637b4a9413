// CLKREGS: what the two clocks of a DOS PC hold, register for register,
// and a way to move the DOS clock alone.
//
// CLKREGS writes one line to standard output,
//     "2A CX DX 2C CX DX 04 CX DX c 02 CX DX c" CR LF,
// the registers in hex that INT 21h functions 2Ah and 2Ch (the DOS date and
// time) and INT 1Ah functions 04h and 02h (the CMOS date and time) give
// back, in that order, each BIOS reading followed by its carry flag (0/1).
//
// CLKREGS T [-]SECONDS [[-]TICKS] sets the BIOS tick count (INT 1Ah 01h)
// to the CMOS time of day plus SECONDS, and TICKS on from there, just
// after the CMOS clock's second turns over.
// A real DOS counts its time of day in those ticks, so its clock then
// drifts by SECONDS while the CMOS clock stays as it was: setting the DOS
// time through INT 21h 2Dh would write the CMOS clock as well. Exits with
// 2 when the result falls outside the day.
//
// CLKREGS W HHMMSS waits until the CMOS clock reads HH:MM:SS or a time up
// to half a day after it, so that a case can start at a chosen second (just
// before midnight, or just after it); a second already passed does not
// hold the batch until the next day.
//
// CLKREGS C CCYYMMDD HHMMSS puts both clocks at that moment through the
// BIOS, for a case that needs the clocks at a given moment whatever the
// boot and the cases before it took: a midnight the tick count passed
// before dropped, the DOS date (INT 21h 2Bh; on
// an AT DOS writes the CMOS clock too), then the CMOS date and time
// (INT 1Ah 05h and 03h, the second starting at the write), then the tick
// count (INT 1Ah 01h) for the DOS time. A BIOS that ignores the CMOS
// writes (DOSBox's) leaves its CMOS clock as it is: the batch must put it
// there first by the machine's own means. Exits with 2 when DOS refused
// the date.
//
// CLKREGS B YYMMDDhhmmss and CLKREGS H YYMMDDhhmmss write the CMOS clock's
// registers directly (ports 70h and 71h) in another format, as a BIOS
// setup or another system may leave them: B binary (register B bit 2),
// 24-hour; H packed BCD, 12-hour (bit 1 clear; the hour 1 to 12, PM in its
// bit 7). The BIOS's INT 1Ah then gives the registers as they are. The
// century INT 1Ah gives is the BIOS's and stays; register 32h is written
// as 20 in the new format, which qemu's clock counts its years with.
//
// CLKREGS Y hh writes the century hh (hex, as the register holds it)
// through INT 1Ah 05h with the date INT 1Ah 04h reads: SeaBIOS keeps the
// century in its own memory and changes it only so.
#include "platform/dos/intcall.h"
#include "platform/platform.h"

enum : int32_t { SecondsPerDay = 86400 };

static uint8_t ToBcd(int32_t value) { return (uint8_t)(value / 10 * 16 + value % 10); }

static uint8_t HexDigit(char c)
{
    return (uint8_t)(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
}

static uint8_t Bcd(uint8_t value) { return (uint8_t)((value >> 4) * 10 + (value & 15)); }

static int32_t CmosSeconds()
{
    Regs r = Int1A({0x0200, 0, 0, 0}).Out;
    return Bcd(High(r.Cx)) * 3600L + Bcd(Low(r.Cx)) * 60L + Bcd(High(r.Dx));
}

// The decimal number, with an optional minus, that text holds; false when
// it holds anything else.
static bool Number(const char *text, size_t length, int32_t *value)
{
    bool negative = length > 0 && text[0] == '-';
    size_t i = negative ? 1 : 0;
    if (i == length)
        return false;
    int32_t n = 0;
    for (; i < length; i++) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        n = n * 10 + (text[i] - '0');
    }
    *value = negative ? -n : n;
    return true;
}

static void PutHex(char *out, uint16_t value, int digits)
{
    static const char hex[] = "0123456789ABCDEF";
    for (int i = 0; i < digits; i++)
        out[i] = hex[(value >> (4 * (digits - 1 - i))) & 0xF];
}

static void WriteRegisters()
{
    char line[] = "2A .... .... 2C .... .... 04 .... .... . 02 .... .... .\r\n";
    Regs dosDate = Int21({0x2A00, 0, 0, 0}).Out;
    Regs dosTime = Int21({0x2C00, 0, 0, 0}).Out;
    IntResult cmosDate = Int1A({0x0400, 0, 0, 0});
    IntResult cmosTime = Int1A({0x0200, 0, 0, 0});
    PutHex(line + 3, dosDate.Cx, 4);
    PutHex(line + 8, dosDate.Dx, 4);
    PutHex(line + 16, dosTime.Cx, 4);
    PutHex(line + 21, dosTime.Dx, 4);
    PutHex(line + 29, cmosDate.Out.Cx, 4);
    PutHex(line + 34, cmosDate.Out.Dx, 4);
    line[39] = cmosDate.Carry ? '1' : '0';
    PutHex(line + 44, cmosTime.Out.Cx, 4);
    PutHex(line + 49, cmosTime.Out.Dx, 4);
    line[54] = cmosTime.Carry ? '1' : '0';
    PlatExit(PlatStdWrite(line, sizeof line - 1) ? 1 : 0);
}

// The first tick of second seconds of the day: 1,573,040 ticks a day,
// 18 + 223/1080 a second, rounded up so that DOS reads the second itself.
static uint32_t TicksAt(int32_t seconds)
{
    return (uint32_t)seconds * 18 + ((uint32_t)seconds * 223 + 1079) / 1080;
}

static void MoveDosClock(int32_t offset, int32_t tickOffset)
{
    int32_t last = CmosSeconds(), now;
    while ((now = CmosSeconds()) == last) {
    }
    // DOSBox reads its CMOS registers one by one from the host's clock: a
    // reading at the turn of a minute may take the old minute with the new
    // second. Two readings that agree are whole.
    for (int32_t again; (again = CmosSeconds()) != now;)
        now = again;
    int32_t target = now + offset;
    if (target < 0 || target >= SecondsPerDay)
        PlatExit(2);
    int32_t ticks = (int32_t)TicksAt(target) + tickOffset;
    if (ticks < 0 || ticks >= (int32_t)TicksAt(SecondsPerDay))
        PlatExit(2);
    Int1A({0x0100, 0, (uint16_t)(ticks >> 16), (uint16_t)ticks});
    PlatExit(0);
}

static int32_t DaySeconds(int32_t hhmmss)
{
    return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100;
}

enum : uint8_t {
    RegisterB = 0x0B,
    CenturyRegister = 0x32,
    SetBit = 0x80,      // updates halted while the registers are written
    BinaryBit = 0x04,
    Hour24Bit = 0x02,
    PmBit = 0x80,
};

static void CmosWrite(uint8_t reg, uint8_t value)
{
    asm volatile("outb %0, $0x70\n\tmovb %1, %0\n\toutb %0, $0x71"
                 : "+a"(reg)
                 : "q"(value));
}

static uint8_t CmosRead(uint8_t reg)
{
    asm volatile("outb %0, $0x70\n\tinb $0x71, %0" : "+a"(reg));
    return reg;
}

// The fields of "YYMMDDhhmmss" written in binary (B) or as 12-hour BCD (H).
static void WriteFormat(char format, const char *digits)
{
    uint8_t field[6];
    for (int i = 0; i < 6; i++)
        field[i] = (uint8_t)((digits[2 * i] - '0') * 10 + (digits[2 * i + 1] - '0'));
    bool binary = format == 'b';
    uint8_t hour = field[3];
    if (!binary) {
        uint8_t twelve = hour % 12 == 0 ? 12 : hour % 12;
        hour = (uint8_t)(ToBcd(twelve) | (field[3] >= 12 ? PmBit : 0));
    }
    uint8_t b = CmosRead(RegisterB) & (uint8_t)~(SetBit | BinaryBit | Hour24Bit);
    b |= binary ? (uint8_t)(BinaryBit | Hour24Bit) : 0;
    CmosWrite(RegisterB, (uint8_t)(b | SetBit));
    static const uint8_t registers[6] = {9, 8, 7, 4, 2, 0};
    for (int i = 0; i < 6; i++)
        CmosWrite(registers[i], i == 3 ? hour : binary ? field[i] : ToBcd(field[i]));
    // qemu's clock counts register 32h as the century in the same format.
    CmosWrite(CenturyRegister, binary ? 20 : 0x20);
    CmosWrite(RegisterB, b);
    PlatExit(0);
}

static void WriteCentury(uint8_t century)
{
    IntResult date = Int1A({0x0400, 0, 0, 0});
    if (date.Carry)
        PlatExit(2);
    Int1A({0x0500, 0, Pair(century, Low(date.Out.Cx)), date.Out.Dx});
    PlatExit(0);
}

static void WaitFor(int32_t hhmmss)
{
    int32_t target = DaySeconds(hhmmss);
    while ((CmosSeconds() - target + SecondsPerDay) % SecondsPerDay >= SecondsPerDay / 2) {
    }
    PlatExit(0);
}

// A BIOS call that finds the clock in its update cycle comes back with the
// carry set: it is tried again, a while. (DOSBox's BIOS does nothing and
// may leave any carry: the row's readings show where its clock is.)
static void CmosCall(uint16_t ax, uint16_t cx, uint16_t dx)
{
    for (int tries = 0; tries < 100 && Int1A({ax, 0, cx, dx}).Carry; tries++) {
    }
}

static void SetClocks(int32_t date, int32_t hhmmss)
{
    int32_t year = date / 10000, month = date / 100 % 100, day = date % 100;
    int32_t seconds = DaySeconds(hhmmss);
    // A midnight the tick count passed before is dropped (function 00h
    // clears the BIOS's flag of it), or DOS would move the date on from
    // the one set here.
    Int1A({0x0000, 0, 0, 0});
    if (Low(Int21({0x2B00, 0, (uint16_t)year, Pair((uint8_t)month, (uint8_t)day)}).Out.Ax) != 0)
        PlatExit(2);
    uint16_t bcdYear = Pair(ToBcd(year / 100), ToBcd(year % 100));
    uint16_t bcdDay = Pair(ToBcd(month), ToBcd(day));
    uint16_t bcdTime = Pair(ToBcd(hhmmss / 10000), ToBcd(hhmmss / 100 % 100));
    CmosCall(0x0500, bcdYear, bcdDay);
    CmosCall(0x0300, bcdTime, Pair(ToBcd(hhmmss % 100), 0));
    uint32_t ticks = TicksAt(seconds);
    Int1A({0x0100, 0, (uint16_t)(ticks >> 16), (uint16_t)ticks});
    PlatExit(0);
}

extern "C" [[noreturn]] void ProgramEntry(void)
{
    char mode[2], digits[9], time[7];
    int32_t value = 0, hhmmss = 0;
    if (PlatArgCount() == 0)
        WriteRegisters();
    char fields[12];
    if (PlatArgCount() == 2 && PlatArg(1, mode, sizeof mode) == 1) {
        char format = (char)(mode[0] | 0x20);
        if ((format == 'b' || format == 'h') && PlatArg(2, fields, sizeof fields) == 12)
            WriteFormat(format, fields);
        if (format == 'y' && PlatArg(2, fields, 2) == 2)
            WriteCentury((uint8_t)(HexDigit(fields[0]) << 4 | HexDigit(fields[1])));
    }
    size_t length = PlatArg(2, digits, sizeof digits);
    if (PlatArgCount() == 3 && PlatArg(1, mode, sizeof mode) == 1 && (mode[0] | 0x20) == 'c' &&
        length == 8 && Number(digits, length, &value) &&
        Number(time, PlatArg(3, time, sizeof time), &hhmmss))
        SetClocks(value, hhmmss);
    int32_t ticks = 0;
    if (PlatArgCount() == 3 && PlatArg(1, mode, sizeof mode) == 1 && (mode[0] | 0x20) == 't' &&
        Number(digits, length, &value) && Number(time, PlatArg(3, time, sizeof time), &ticks))
        MoveDosClock(value, ticks);
    if (PlatArgCount() == 2 && PlatArg(1, mode, sizeof mode) == 1 &&
        Number(digits, length, &value)) {
        if ((mode[0] | 0x20) == 't')
            MoveDosClock(value, 0);
        if ((mode[0] | 0x20) == 'w')
            WaitFor(value);
    }
    PlatExit(3);
}
