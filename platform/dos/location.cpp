// A code address as the real-mode segment:offset that a debugger shows.
#include "platform/platform.h"

static uint16_t CodeSegment()
{
    uint16_t cs;
    asm("mov %%cs, %0" : "=r"(cs));
    return cs;
}

// Returns the next free index, so calls can be chained; digits past capacity are dropped.
static size_t PutHex(uint16_t value, char *out, size_t at, size_t capacity)
{
    static const char digits[] = "0123456789ABCDEF";
    for (int shift = 12; shift >= 0; shift -= 4)
        if (at < capacity)
            out[at++] = digits[(value >> shift) & 0xF];
    return at;
}

// Gives up to nine characters, such as 1234:0100, with no terminating zero; the return value is
// the length.
size_t PlatCodeLocation(const void *code, char *out, size_t capacity)
{
    size_t at = PutHex(CodeSegment(), out, 0, capacity);
    if (at < capacity)
        out[at++] = ':';
    return PutHex((uint16_t)(uintptr_t)code, out, at, capacity);
}
