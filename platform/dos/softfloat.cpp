// Working significands carry the leading bit at bit 62, with ten bits below
// the 53 that are kept, so that one rounding step sees guard, round and
// sticky information together. No 64-bit division and no count-leading-
// zeros builtin: this mode has no libgcc to supply them.
#include "platform/dos/softfloat.h"

enum : int32_t { ExpMax = 0x7FF, ExpBias = 1023 };

static const uint64_t SignBit = 0x8000000000000000ull;
static const uint64_t FracMask = 0x000FFFFFFFFFFFFFull;
static const uint64_t HiddenBit = 0x0010000000000000ull;
static const uint64_t QuietBit = 0x0008000000000000ull;
static const uint64_t DefaultNaN = 0xFFF8000000000000ull;
static const uint64_t Infinity = 0x7FF0000000000000ull;
static const uint64_t Top = 0x4000000000000000ull;  // bit 62

struct Unpacked {
    uint64_t Sign;  // SignBit or 0
    int32_t Exp;    // biased; subnormals are given exponent 1
    uint64_t Sig;   // significand with the leading bit at bit 62
};

static int32_t ExpOf(uint64_t a) { return (int32_t)((a >> 52) & ExpMax); }

// What an operand is, worked out once per operand: the 64-bit tests are
// long in 16-bit code.
enum Kind : uint8_t { Zero, Finite, Inf, NaN };

__attribute__((noinline)) static Kind KindOf(uint64_t a)
{
    uint64_t magnitude = a & ~SignBit;
    if (magnitude == 0)
        return Zero;
    if (magnitude < Infinity)
        return Finite;
    return magnitude == Infinity ? Inf : NaN;
}

// The NaN that an operation with a NaN operand returns.
static uint64_t PropagateNaN(uint64_t a, Kind ka, uint64_t b)
{
    return (ka == NaN ? a : b) | QuietBit;
}

static uint64_t ShiftRightSticky(uint64_t x, int32_t n)
{
    if (n <= 0)
        return x;
    if (n >= 63)
        return x != 0;
    return (x >> n) | ((x & ((1ull << n) - 1)) != 0);
}

// Finite, non-zero operand, normalised so that bit 62 is set.
static Unpacked Unpack(uint64_t a)
{
    Unpacked u{a & SignBit, ExpOf(a), (a & FracMask) << 10};
    if (u.Exp == 0)
        u.Exp = 1;
    else
        u.Sig |= HiddenBit << 10;
    while (!(u.Sig & Top)) {
        u.Sig <<= 1;
        u.Exp--;
    }
    return u;
}

// Rounds sig (leading bit at 62, or lower for a result below the normal
// range) at exponent exp and packs it.
static uint64_t RoundPack(uint64_t sign, int32_t exp, uint64_t sig)
{
    if (exp < 1) {
        sig = ShiftRightSticky(sig, 1 - exp);
        exp = 1;
    }
    uint32_t low = (uint32_t)sig & 0x3FF;
    sig >>= 10;
    if (low > 0x200 || (low == 0x200 && (sig & 1)))
        sig++;
    if (sig & (HiddenBit << 1)) {
        sig >>= 1;
        exp++;
    }
    if (!(sig & HiddenBit))
        return sign | sig;  // subnormal or zero
    if (exp >= ExpMax)
        return sign | Infinity;
    return sign | ((uint64_t)exp << 52) | (sig & FracMask);
}

static uint64_t AddFinite(Unpacked x, Unpacked y)
{
    if (x.Exp < y.Exp || (x.Exp == y.Exp && x.Sig < y.Sig)) {
        Unpacked t = x;
        x = y;
        y = t;
    }
    y.Sig = ShiftRightSticky(y.Sig, x.Exp - y.Exp);
    if (x.Sign == y.Sign) {
        uint64_t sum = x.Sig + y.Sig;
        if (sum & SignBit)
            return RoundPack(x.Sign, x.Exp + 1, ShiftRightSticky(sum, 1));
        return RoundPack(x.Sign, x.Exp, sum);
    }
    uint64_t diff = x.Sig - y.Sig;
    if (diff == 0)
        return 0;  // x - x is +0 when rounding to nearest
    int32_t exp = x.Exp;
    while (!(diff & Top)) {
        diff <<= 1;
        exp--;
    }
    return RoundPack(x.Sign, exp, diff);
}

uint64_t SoftAdd(uint64_t a, uint64_t b)
{
    Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == NaN || kb == NaN)
        return PropagateNaN(a, ka, b);
    if (ka == Inf)
        return (kb == Inf && ((a ^ b) & SignBit)) ? DefaultNaN : a;
    if (kb == Inf)
        return b;
    if (ka == Zero)
        return kb == Zero ? (a & b) : b;
    if (kb == Zero)
        return a;
    return AddFinite(Unpack(a), Unpack(b));
}

uint64_t SoftSub(uint64_t a, uint64_t b)
{
    // A NaN comes back with its own sign, not flipped.
    return SoftAdd(a, KindOf(b) == NaN ? b : b ^ SignBit);
}

uint64_t SoftNeg(uint64_t a) { return a ^ SignBit; }

// The 128-bit product of two significands below 2^63, as hi:lo.
static uint64_t Mul32(uint32_t x, uint32_t y) { return (uint64_t)x * y; }

static void MulWide(uint64_t x, uint64_t y, uint64_t &hi, uint64_t &lo)
{
    uint32_t xl = (uint32_t)x, xh = (uint32_t)(x >> 32);
    uint32_t yl = (uint32_t)y, yh = (uint32_t)(y >> 32);
    uint64_t ll = Mul32(xl, yl), lh = Mul32(xl, yh), hl = Mul32(xh, yl), hh = Mul32(xh, yh);
    uint64_t mid = (ll >> 32) + (uint32_t)lh + (uint32_t)hl;
    lo = (mid << 32) | (uint32_t)ll;
    hi = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
}

uint64_t SoftMul(uint64_t a, uint64_t b)
{
    Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == NaN || kb == NaN)
        return PropagateNaN(a, ka, b);
    uint64_t sign = (a ^ b) & SignBit;
    if (ka == Inf || kb == Inf)
        return (ka == Zero || kb == Zero) ? DefaultNaN : sign | Infinity;
    if (ka == Zero || kb == Zero)
        return sign;
    Unpacked x = Unpack(a), y = Unpack(b);
    uint64_t hi, lo;
    // Both significands in [2^62, 2^63): the product lies in [2^124, 2^126).
    MulWide(x.Sig, y.Sig, hi, lo);
    int32_t exp = x.Exp + y.Exp - ExpBias;
    uint64_t sig = (hi << 2) | (lo >> 62) | ((lo & ((1ull << 62) - 1)) != 0);
    if (hi & (1ull << 61)) {
        sig = ShiftRightSticky(sig, 1);
        exp++;
    }
    return RoundPack(sign, exp, sig);
}

uint64_t SoftFromInt32(int32_t i)
{
    if (i == 0)
        return 0;
    uint64_t sign = i < 0 ? SignBit : 0;
    uint64_t magnitude = i < 0 ? 0u - (uint32_t)i : (uint32_t)i;
    int32_t exp = ExpBias + 62;
    while (!(magnitude & Top)) {
        magnitude <<= 1;
        exp--;
    }
    return RoundPack(sign, exp, magnitude);
}

int32_t SoftToInt32(uint64_t a)
{
    const int32_t invalid = (int32_t)0x80000000u;
    int32_t exp = ExpOf(a);
    if (exp < ExpBias)
        return 0;
    // From 2^31 up nothing fits but -2^31 itself, whose bits are the same
    // as those of the invalid result.
    if (exp > ExpBias + 30)
        return invalid;
    uint64_t sig = (a & FracMask) | HiddenBit;
    uint32_t magnitude = (uint32_t)(sig >> (52 - (exp - ExpBias)));
    return (a & SignBit) ? (int32_t)(0u - magnitude) : (int32_t)magnitude;
}

SoftOrder SoftCompare(uint64_t a, uint64_t b)
{
    Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == NaN || kb == NaN)
        return SoftUnordered;
    if (ka == Zero && kb == Zero)
        return SoftEqual;
    if (a == b)
        return SoftEqual;
    bool aNegative = a & SignBit, bNegative = b & SignBit;
    if (aNegative != bNegative)
        return aNegative ? SoftLess : SoftGreater;
    // Same sign: the bit patterns order as the magnitudes do.
    bool magnitudeLess = (a & ~SignBit) < (b & ~SignBit);
    return (magnitudeLess != aNegative) ? SoftLess : SoftGreater;
}
