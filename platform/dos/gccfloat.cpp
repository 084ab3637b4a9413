// The entry points that g++ calls for double arithmetic under -msoft-float,
// by the names and conventions of libgcc, which this mode does not have.
#include "platform/dos/softfloat.h"

static uint64_t Bits(double d)
{
    uint64_t b;
    __builtin_memcpy(&b, &d, sizeof b);
    return b;
}

static double Double(uint64_t b)
{
    double d;
    __builtin_memcpy(&d, &b, sizeof d);
    return d;
}

extern "C" {

double __adddf3(double a, double b) { return Double(SoftAdd(Bits(a), Bits(b))); }
double __subdf3(double a, double b) { return Double(SoftSub(Bits(a), Bits(b))); }
double __muldf3(double a, double b) { return Double(SoftMul(Bits(a), Bits(b))); }
double __negdf2(double a) { return Double(SoftNeg(Bits(a))); }
double __floatsidf(int32_t i) { return Double(SoftFromInt32(i)); }
int32_t __fixdfsi(double a) { return SoftToInt32(Bits(a)); }

// Each comparison returns a value whose relation to 0 is the answer; an
// unordered pair must make the asked relation false.
int __unorddf2(double a, double b)
{
    return SoftCompare(Bits(a), Bits(b)) == SoftUnordered;
}

static int Ordered(double a, double b, int unordered)
{
    SoftOrder order = SoftCompare(Bits(a), Bits(b));
    return order == SoftUnordered ? unordered : (int)order;
}

int __eqdf2(double a, double b) { return Ordered(a, b, 1); }
int __nedf2(double a, double b) { return Ordered(a, b, 1); }
int __ltdf2(double a, double b) { return Ordered(a, b, 1); }
int __ledf2(double a, double b) { return Ordered(a, b, 1); }
int __gtdf2(double a, double b) { return Ordered(a, b, -1); }
int __gedf2(double a, double b) { return Ordered(a, b, -1); }

}  // extern "C"
