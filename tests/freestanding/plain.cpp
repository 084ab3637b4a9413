/*
 * Doubles n, which must stay within half the int32_t range.
 */
#include <stdint.h>
int32_t Twice(int32_t n) { return n * 2; }
