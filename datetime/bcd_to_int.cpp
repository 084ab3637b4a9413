/*
 * Decodes packed BCD by weighting the high nibble ten: 59h gives 9 + 5 * 10 = 59.
 */
#include "datetime/stamp.h"

int16_t BcdToInt(uint8_t b)
{
    return (int16_t)((b & 0x0F) + (b >> 4) * 10);
}
