// The records that FLOATS reads: an operation and its operands as bit
// patterns (an integer operand in the low half of A).
#ifndef CLKSYNC_TESTS_DOS_FLOATS_H
#define CLKSYNC_TESTS_DOS_FLOATS_H

#include <stdint.h>

enum FloatOp : uint32_t {
    FloatAdd, FloatSub, FloatMul, FloatNeg, FloatFromInt, FloatToInt,
    FloatLt, FloatLe, FloatGt, FloatGe, FloatEq, FloatNe, FloatUnord,
};

struct FloatRecord {
    uint32_t Op;
    uint32_t Pad;
    uint64_t A;
    uint64_t B;
};

static_assert(sizeof(FloatRecord) == 24, "the record layout is shared");

#endif
