#include "datetime/numtext.h"

// The digits of magnitude, most significant first; one loop serves both
// the unsigned 16-bit and the signed 32-bit routine.
static void AppendDigits(Text &text, uint32_t magnitude)
{
    char reversed[10];
    size_t count = 0;
    do {
        reversed[count++] = Digits[magnitude % 10];
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0)
        AppendChar(text, reversed[--count]);
}

void AppendWord(Text &text, uint16_t n)
{
    AppendDigits(text, n);
}

void AppendLong(Text &text, int32_t n)
{
    if (n < 0)
        AppendChar(text, '-');
    // 0u - n, not -n: the smallest 32-bit value has no positive twin.
    AppendDigits(text, n < 0 ? 0u - (uint32_t)n : (uint32_t)n);
}

Text WordToStr(uint16_t n)
{
    Text text = EmptyText();
    AppendWord(text, n);
    return text;
}

Text LongToStr(int32_t n)
{
    Text text = EmptyText();
    AppendLong(text, n);
    return text;
}
