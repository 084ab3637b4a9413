/*
 * Appends a number's last two decimal digits, zero-padded: 7 gives 07, 1995 gives 95.
 */
#include "datetime/numtext.h"

void AppendTwoDigits(Text &text, uint16_t n)
{
    uint16_t below100 = n % 100;
    AppendChar(text, Digits[below100 / 10]);
    AppendChar(text, Digits[below100 % 10]);
}

Text TwoDigits(uint16_t n)
{
    Text text = EmptyText();
    AppendTwoDigits(text, n);
    return text;
}
