// Runtime error locations on the hosted targets (Linux, the simulated PC).
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "platform/platform.h"

// Set by the linker at the first byte of the program's image.
extern "C" const char __executable_start[];

size_t PlatCodeLocation(const void *code, char *out, size_t capacity)
{
    // Relative to the load base, so a build gives the same location on
    // every run whatever address the loader picked; the segment is 0, as
    // a flat address space has none.
    uintptr_t offset = (uintptr_t)code - (uintptr_t)__executable_start;
    char text[32];
    int length = snprintf(text, sizeof text, "0000:%08lX", (unsigned long)offset);
    size_t copied = length > 0 ? (size_t)length : 0;
    if (copied > capacity)
        copied = capacity;
    memcpy(out, text, copied);
    return copied;
}
