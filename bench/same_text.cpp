/*
 * Runs both sides of a pair on one input after another and stops at the first where length or
 * bytes differ, showing both texts on standard error.
 */
#include <stdio.h>
#include <string.h>

#include "bench/pair.h"

bool SameText(const char *pair, OursSide ours, LibcSide libc)
{
    for (size_t input = 0; input < InputCount; input++) {
        Text text = ours(input);
        char buffer[LibcBufferSize];
        size_t length = libc(input, buffer, sizeof buffer);
        // Lengths are compared first, so memcmp reads only bytes that both sides counted.
        if (length == text.Length && memcmp(buffer, text.Bytes, length) == 0)
            continue;
        fprintf(stderr, "%s: the two sides differ at input %zu: ours \"%.*s\", C library \"%.*s\"\n",
                pair, input, (int)text.Length, text.Bytes, (int)length, buffer);
        return false;
    }
    return true;
}
