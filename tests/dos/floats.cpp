// FLOATS: the soft-float entry points as a filter. Each record on standard
// input is an operation and two operands (24 bytes), and its result goes
// to standard output (8 bytes). Built twice: as a DOS program, so that the
// DOSBox runs check the 16-bit code the .COM contains, and with
// SOFTFLOAT_HOST32 as a 32-bit Linux program without any library, so that
// the host tests can put millions of operations to the same source.
#include <stddef.h>
#include <stdint.h>

#include "tests/dos/floats.h"

// Operands as bit patterns: a double and a uint64_t are passed and
// returned alike under -msoft-float, and no value goes through the FPU.
extern "C" {
uint64_t Add(uint64_t, uint64_t) asm("__adddf3");
uint64_t Sub(uint64_t, uint64_t) asm("__subdf3");
uint64_t Mul(uint64_t, uint64_t) asm("__muldf3");
uint64_t Neg(uint64_t) asm("__negdf2");
uint64_t FromInt(int32_t) asm("__floatsidf");
int32_t ToInt(uint64_t) asm("__fixdfsi");
int Lt(uint64_t, uint64_t) asm("__ltdf2");
int Le(uint64_t, uint64_t) asm("__ledf2");
int Gt(uint64_t, uint64_t) asm("__gtdf2");
int Ge(uint64_t, uint64_t) asm("__gedf2");
int Eq(uint64_t, uint64_t) asm("__eqdf2");
int Ne(uint64_t, uint64_t) asm("__nedf2");
int Unord(uint64_t, uint64_t) asm("__unorddf2");
}

static uint64_t Run(const FloatRecord &r)
{
    switch (r.Op) {
    case FloatAdd: return Add(r.A, r.B);
    case FloatSub: return Sub(r.A, r.B);
    case FloatMul: return Mul(r.A, r.B);
    case FloatNeg: return Neg(r.A);
    case FloatFromInt: return FromInt((int32_t)r.A);
    case FloatToInt: return (uint64_t)(int64_t)ToInt(r.A);
    case FloatLt: return (uint64_t)(int64_t)Lt(r.A, r.B);
    case FloatLe: return (uint64_t)(int64_t)Le(r.A, r.B);
    case FloatGt: return (uint64_t)(int64_t)Gt(r.A, r.B);
    case FloatGe: return (uint64_t)(int64_t)Ge(r.A, r.B);
    case FloatEq: return (uint64_t)(int64_t)Eq(r.A, r.B);
    case FloatNe: return (uint64_t)(int64_t)Ne(r.A, r.B);
    case FloatUnord: return (uint64_t)(int64_t)Unord(r.A, r.B);
    }
    return 0;
}

#ifdef SOFTFLOAT_HOST32
static size_t Sys(uint32_t call, uint32_t handle, void *buffer, size_t count)
{
    size_t result;
    asm volatile("int $0x80"
                 : "=a"(result)
                 : "a"(call), "b"(handle), "c"(buffer), "d"(count)
                 : "memory");
    return result;
}
static size_t ReadIn(void *to, size_t n) { return Sys(3, 0, to, n); }
static void WriteOut(const void *from, size_t n) { Sys(4, 1, (void *)from, n); }
[[noreturn]] static void Exit() { Sys(1, 0, nullptr, 0); __builtin_unreachable(); }
#else
#include "platform/dos/intcall.h"
static size_t ReadIn(void *to, size_t n)
{
    IntResult r = Int21({0x3F00, 0, (uint16_t)n, NearOffset(to)});
    return r.Carry ? 0 : r.Out.Ax;
}
static void WriteOut(const void *from, size_t n)
{
    Int21({0x4000, 1, (uint16_t)n, NearOffset(from)});
}
[[noreturn]] static void Exit()
{
    Int21({0x4C00, 0, 0, 0});
    __builtin_unreachable();
}
#endif

// Reads whole records, a short read being no end of input for a pipe.
static size_t ReadRecords(FloatRecord *to, size_t count)
{
    size_t want = count * sizeof *to, got = 0;
    while (got < want) {
        size_t n = ReadIn((char *)to + got, want - got);
        if (n == 0 || n > want - got)
            break;
        got += n;
    }
    return got / sizeof *to;
}

static FloatRecord records[64];
static uint64_t results[64];

extern "C" [[noreturn]] void ProgramEntry(void)
{
    for (;;) {
        size_t n = ReadRecords(records, 64);
        for (size_t i = 0; i < n; i++)
            results[i] = Run(records[i]);
        WriteOut(results, n * sizeof *results);
        if (n < 64)
            Exit();
    }
}

#ifdef SOFTFLOAT_HOST32
asm(".globl _start\n_start:\n\tandl $-16, %esp\n\tcall ProgramEntry\n");
#endif
