// The virtual PC's helper that stops and starts its CMOS clock through
// ports 70h and 71h, as a BIOS setup or a faulty program may leave it:
//   cmos_ports set      register B's SET bit on: the clock holds still
//   cmos_ports divider  register A's divider held in reset: it holds still
//   cmos_ports run      both as a running clock has them (register A 26h)
// Built static, for the PC alone (no ports elsewhere).
#include <stdio.h>
#include <string.h>
#include <sys/io.h>

static const unsigned short Index = 0x70, Data = 0x71;
static const unsigned char RegisterA = 0x0A, RegisterB = 0x0B;
static const unsigned char SetBit = 0x80, DividerReset = 0x60, RunningA = 0x26;

static unsigned char Read(unsigned char reg)
{
    outb(reg, Index);
    return inb(Data);
}

static void Write(unsigned char reg, unsigned char value)
{
    outb(reg, Index);
    outb(value, Data);
}

int main(int argc, char **argv)
{
    if (argc != 2 || ioperm(Index, 2, 1) != 0) {
        perror(argc != 2 ? "usage: cmos_ports set|divider|run" : "cmos_ports: ioperm");
        return 125;
    }
    if (strcmp(argv[1], "set") == 0)
        Write(RegisterB, Read(RegisterB) | SetBit);
    else if (strcmp(argv[1], "divider") == 0)
        Write(RegisterA, (Read(RegisterA) & 0x0F) | DividerReset);
    else if (strcmp(argv[1], "run") == 0)
        Write(RegisterA, RunningA), Write(RegisterB, Read(RegisterB) & ~SetBit);
    else
        return 125;
    return 0;
}
