#include <stdio.h>

#include "platform/linux/ansi_colour.h"

int AnsiForeground(uint8_t colour)
{
    // The PC counts blue, green, cyan, red...; ANSI counts red, green,
    // yellow, blue..., so the red and blue bits swap places.
    static const int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    int base = (colour & 8) != 0 ? 90 : 30;
    return base + Ansi[colour & 7];
}

const char *AnsiColourSequence(uint8_t colour, char *out, size_t capacity)
{
    int length = snprintf(out, capacity, "\x1b[%dm", AnsiForeground(colour));
    if (length < 0 || (size_t)length >= capacity)
        out[0] = '\0';
    return out;
}
