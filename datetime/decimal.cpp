#include "datetime/numtext.h"

// The digits of magnitude after the sign, if any; shared by both routines
// so that there is one digit loop.
static Text UnsignedText(bool negative, uint32_t magnitude)
{
    char reversed[10];
    size_t count = 0;
    do {
        reversed[count++] = Digits[magnitude % 10];
        magnitude /= 10;
    } while (magnitude != 0);

    Text text = EmptyText();
    if (negative)
        AppendChar(text, '-');
    while (count > 0)
        AppendChar(text, reversed[--count]);
    return text;
}

Text WordToStr(uint16_t n)
{
    return UnsignedText(false, n);
}

Text LongToStr(int32_t n)
{
    // 0u - n, not -n: the smallest 32-bit value has no positive twin.
    uint32_t magnitude = n < 0 ? 0u - (uint32_t)n : (uint32_t)n;
    return UnsignedText(n < 0, magnitude);
}
