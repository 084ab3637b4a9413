// Software interrupts with their register values. The .COM runs in one
// 64 KiB segment (CS = DS = ES = SS), so a near pointer's offset is all
// that DOS needs to find a buffer.
#ifndef CLKSYNC_DOS_INTCALL_H
#define CLKSYNC_DOS_INTCALL_H

#include <stdint.h>

struct Regs {
    uint16_t Ax;
    uint16_t Bx;
    uint16_t Cx;
    uint16_t Dx;
};

// What came back, and whether the carry flag was set.
struct IntResult {
    Regs Out;
    bool Carry;
};

inline uint8_t High(uint16_t r) { return (uint8_t)(r >> 8); }
inline uint8_t Low(uint16_t r) { return (uint8_t)r; }
inline uint16_t Pair(uint8_t high, uint8_t low)
{
    return (uint16_t)((high << 8) | low);
}
inline uint16_t NearOffset(const void *p) { return (uint16_t)(uintptr_t)p; }

// Some BIOSes are careless with SI and DI, so both count as clobbered.
// The carry is cleared before the call: a BIOS or DOS that answers
// success by leaving it as it found it must not seem to fail.
#define CLKSYNC_INT(number, r, carry)                                     \
    asm volatile("clc\n\tint $" #number                                  \
                 : "+a"(r.Ax), "+b"(r.Bx), "+c"(r.Cx), "+d"(r.Dx),        \
                   "=@ccc"(carry)                                         \
                 :                                                        \
                 : "si", "di", "memory")

inline IntResult Int10(Regs r)
{
    bool carry;
    CLKSYNC_INT(0x10, r, carry);
    return {r, carry};
}

inline IntResult Int1A(Regs r)
{
    bool carry;
    CLKSYNC_INT(0x1A, r, carry);
    return {r, carry};
}

inline IntResult Int21(Regs r)
{
    bool carry;
    CLKSYNC_INT(0x21, r, carry);
    return {r, carry};
}

#endif
