// The soft-float routines against the SSE unit of the machine running the
// tests, bit for bit. The host instructions are written out in assembly so
// that the compiler can neither fold nor reorder the operands, which
// decides which NaN comes back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "platform/dos/softfloat.h"

// The entry points by which the 16-bit code reaches the routines; the host
// has its own hardware and no such functions, so these are ours.
extern "C" {
double __adddf3(double, double);
double __subdf3(double, double);
double __muldf3(double, double);
double __negdf2(double);
double __floatsidf(int32_t);
int32_t __fixdfsi(double);
int __eqdf2(double, double);
int __nedf2(double, double);
int __ltdf2(double, double);
int __ledf2(double, double);
int __gtdf2(double, double);
int __gedf2(double, double);
int __unorddf2(double, double);
}

static double D(uint64_t bits)
{
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

static uint64_t B(double d)
{
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    return bits;
}

static uint64_t HostAdd(uint64_t a, uint64_t b)
{
    double x = D(a), y = D(b);
    asm("addsd %1, %0" : "+x"(x) : "x"(y));
    return B(x);
}

static uint64_t HostSub(uint64_t a, uint64_t b)
{
    double x = D(a), y = D(b);
    asm("subsd %1, %0" : "+x"(x) : "x"(y));
    return B(x);
}

static uint64_t HostMul(uint64_t a, uint64_t b)
{
    double x = D(a), y = D(b);
    asm("mulsd %1, %0" : "+x"(x) : "x"(y));
    return B(x);
}

static uint64_t HostFromInt32(int32_t i)
{
    double x;
    asm("cvtsi2sdl %1, %0" : "=x"(x) : "r"(i));
    return B(x);
}

static int32_t HostToInt32(uint64_t a)
{
    int32_t i;
    asm("cvttsd2si %1, %0" : "=r"(i) : "x"(D(a)));
    return i;
}

static SoftOrder HostCompare(uint64_t a, uint64_t b)
{
    double x = D(a), y = D(b);
    if (x < y)
        return SoftLess;
    if (x > y)
        return SoftGreater;
    if (x == y)
        return SoftEqual;
    return SoftUnordered;
}

// Operands where rounding, carries, cancellation, subnormals, overflow,
// infinities, zeros and NaNs meet.
static const uint64_t Edges[] = {
    0x0000000000000000, 0x8000000000000000,  // +0, -0
    0x0000000000000001, 0x8000000000000001,  // smallest subnormals
    0x000FFFFFFFFFFFFF, 0x800FFFFFFFFFFFFF,  // largest subnormals
    0x0010000000000000, 0x8010000000000000,  // smallest normals
    0x0010000000000001, 0x001FFFFFFFFFFFFF,
    0x3FF0000000000000, 0xBFF0000000000000,  // +-1
    0x3FF0000000000001, 0x3FEFFFFFFFFFFFFF,  // 1 + ulp, 1 - ulp/2
    0x3CA0000000000000, 0x3CA0000000000001,  // half an ulp of 1, and above
    0x3C90000000000000, 0x4340000000000000,  // 2^53
    0x433FFFFFFFFFFFFF, 0x3FE0000000000000,  // 2^53 - 1, 0.5
    0x3FF8000000000000, 0xC004000000000000,  // 1.5, -2.5
    0x3F847AE147AE147B, 0xBF847AE147AE147B,  // +-0.01
    0x40F5180000000000, 0x41D77C1C18000000,  // 86400, 1576800000
    0x41DFFFFFFFC00000, 0xC1E0000000000000,  // 2^31 - 1, -2^31
    0x41E0000000000000, 0xC1E0000000200000,  // 2^31, -2^31 - 1
    0x41DFFFFFFFFFFFFF, 0xC1E00000001FFFFF,  // just inside int32
    0x7FEFFFFFFFFFFFFF, 0xFFEFFFFFFFFFFFFF,  // largest finite
    0x7FE0000000000000, 0x7CA0000000000000,
    0x7FF0000000000000, 0xFFF0000000000000,  // +-infinity
    0x7FF8000000000000, 0xFFF8000000000000,  // quiet NaNs
    0x7FF0000000000001, 0xFFF4000000000000,  // signalling NaNs
    0x7FF80000DEADBEEF, 0x0000000080000000,
};

static std::vector<uint64_t> RandomOperands(size_t count)
{
    std::mt19937_64 random(20240315);
    std::vector<uint64_t> out;
    for (size_t i = 0; i < count; i++) {
        uint64_t bits = random();
        switch (i % 4) {
        case 0:  // any pattern
            break;
        case 1:  // near 1, where sums cancel and round most
            bits = (bits & 0x800FFFFFFFFFFFFF) | (0x3FCull + (bits >> 60)) << 52;
            break;
        case 2:  // the program's range: whole seconds and hundredths
            bits = B((double)(int32_t)(bits >> 32) * (i & 8 ? 0.01 : 1.0));
            break;
        case 3:  // near the subnormal range
            bits &= 0x803FFFFFFFFFFFFF;
            break;
        }
        out.push_back(bits);
    }
    return out;
}

static std::vector<uint64_t> Operands()
{
    std::vector<uint64_t> all(std::begin(Edges), std::end(Edges));
    std::vector<uint64_t> random = RandomOperands(600);
    all.insert(all.end(), random.begin(), random.end());
    return all;
}

struct BinaryOp {
    const char *Name;
    uint64_t (*Soft)(uint64_t, uint64_t);
    uint64_t (*Host)(uint64_t, uint64_t);
};

static const BinaryOp BinaryOps[] = {
    {"add", SoftAdd, HostAdd},
    {"sub", SoftSub, HostSub},
    {"mul", SoftMul, HostMul},
};

TEST(SoftFloat, BinaryOperationsMatchTheHostBitForBit)
{
    std::vector<uint64_t> operands = Operands();
    for (const BinaryOp &op : BinaryOps)
        for (uint64_t a : operands)
            for (uint64_t b : operands)
                ASSERT_EQ(op.Soft(a, b), op.Host(a, b))
                    << op.Name << std::hex << " a=" << a << " b=" << b;
}

TEST(SoftFloat, ComparisonsMatchTheHost)
{
    std::vector<uint64_t> operands = Operands();
    for (uint64_t a : operands)
        for (uint64_t b : operands)
            ASSERT_EQ(SoftCompare(a, b), HostCompare(a, b))
                << std::hex << " a=" << a << " b=" << b;
}

TEST(SoftFloat, TruncationMatchesTheHost)
{
    for (uint64_t a : Operands())
        ASSERT_EQ(SoftToInt32(a), HostToInt32(a)) << std::hex << a;
}

TEST(SoftFloat, NegationFlipsOnlyTheSign)
{
    for (uint64_t a : Operands())
        ASSERT_EQ(SoftNeg(a), B(-D(a))) << std::hex << a;
}

TEST(SoftFloat, IntegerConversionMatchesTheHost)
{
    std::vector<int32_t> values = {0, 1, -1, 2, 3, 7, 86400, -86400,
                                   16777217, 2147483647, -2147483647,
                                   (int32_t)0x80000000, 0x40000001};
    std::mt19937 random(1999);
    for (int i = 0; i < 20000; i++)
        values.push_back((int32_t)random() >> (i % 31));
    for (int32_t v : values)
        ASSERT_EQ(SoftFromInt32(v), HostFromInt32(v)) << v;
}

// g++ turns a < b into __ltdf2(a, b) < 0 and so on; an unordered pair must
// make each relation false, and != true.
TEST(SoftFloat, CompilerEntryPointsAnswerEachRelation)
{
    std::vector<uint64_t> operands(std::begin(Edges), std::end(Edges));
    for (uint64_t ab : operands)
        for (uint64_t bb : operands) {
            double a = D(ab), b = D(bb);
            SCOPED_TRACE(testing::Message() << std::hex << ab << " " << bb);
            ASSERT_EQ(__ltdf2(a, b) < 0, a < b);
            ASSERT_EQ(__ledf2(a, b) <= 0, a <= b);
            ASSERT_EQ(__gtdf2(a, b) > 0, a > b);
            ASSERT_EQ(__gedf2(a, b) >= 0, a >= b);
            ASSERT_EQ(__eqdf2(a, b) == 0, a == b);
            ASSERT_EQ(__nedf2(a, b) != 0, a != b);
            ASSERT_EQ(__unorddf2(a, b) != 0, std::isunordered(a, b));
            ASSERT_EQ(B(__adddf3(a, b)), HostAdd(ab, bb));
            ASSERT_EQ(B(__subdf3(a, b)), HostSub(ab, bb));
            ASSERT_EQ(B(__muldf3(a, b)), HostMul(ab, bb));
        }
    for (uint64_t ab : operands) {
        ASSERT_EQ(B(__negdf2(D(ab))), ab ^ 0x8000000000000000);
        ASSERT_EQ(__fixdfsi(D(ab)), HostToInt32(ab));
    }
    for (int32_t i : {0, -1, 86400, INT32_MIN, INT32_MAX})
        ASSERT_EQ(B(__floatsidf(i)), HostFromInt32(i));
}
