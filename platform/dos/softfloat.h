// IEEE 754 double arithmetic on the bit patterns, for a 386 without a
// coprocessor. Round to nearest, ties to even, with subnormals. NaN
// results follow the SSE unit of the machine the tests run on: a NaN
// operand comes back quieted (the first one if both are), and an invalid
// operation gives the default NaN FFF8000000000000h.
#ifndef CLKSYNC_DOS_SOFTFLOAT_H
#define CLKSYNC_DOS_SOFTFLOAT_H

#include <stdint.h>

uint64_t SoftAdd(uint64_t a, uint64_t b);
uint64_t SoftSub(uint64_t a, uint64_t b);
uint64_t SoftMul(uint64_t a, uint64_t b);
uint64_t SoftNeg(uint64_t a);
uint64_t SoftFromInt32(int32_t i);
// Toward zero; NaN and values outside int32 give INT32_MIN, as the
// machine's cvttsd2si does.
int32_t SoftToInt32(uint64_t a);

enum SoftOrder { SoftLess = -1, SoftEqual = 0, SoftGreater = 1, SoftUnordered = 2 };
SoftOrder SoftCompare(uint64_t a, uint64_t b);

#endif
