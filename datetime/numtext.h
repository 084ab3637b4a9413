// Numbers as decimal text.
#ifndef CLKSYNC_NUMTEXT_H
#define CLKSYNC_NUMTEXT_H

#include <stdint.h>

#include "datetime/text.h"

// The ten digits, indexed 0 to 9.
extern const char Digits[11];

// The record's fields reach the number routines widened with their sign
// and then taken as unsigned, so a field of -1 is 65535.
inline uint16_t AsWord(int16_t value)
{
    return (uint16_t)value;
}

// Two digits of n mod 100, with a leading zero.
Text TwoDigits(uint16_t n);
// 1 to 5 digits, no sign, no leading zeros.
Text WordToStr(uint16_t n);
// 1 to 11 characters: a "-" when negative, then the digits.
Text LongToStr(int32_t n);

// The same texts appended to text: the formatters build each result in
// one place rather than joining copies.
void AppendTwoDigits(Text &text, uint16_t n);
void AppendWord(Text &text, uint16_t n);
void AppendLong(Text &text, int32_t n);

#endif
