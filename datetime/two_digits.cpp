#include "datetime/numtext.h"

Text TwoDigits(uint16_t n)
{
    uint16_t below100 = n % 100;
    Text text = EmptyText();
    AppendChar(text, Digits[below100 / 10]);
    AppendChar(text, Digits[below100 % 10]);
    return text;
}
