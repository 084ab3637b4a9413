/*
 * Divides unsigned 64-bit integers, dropping the remainder; b must be nonzero.
 */
#include <stdint.h>
uint64_t Divide(uint64_t a, uint64_t b) { return a / b; }
