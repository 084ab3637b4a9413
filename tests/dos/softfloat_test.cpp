// The soft-float routines against the SSE unit of the machine running the
// tests, bit for bit, through the entry points that the compiler calls.
// The host instructions are written out in assembly so that the compiler
// can neither fold nor reorder the operands, which decides which NaN comes
// back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/dos/dosbox_run.h"
#include "tests/dos/floats.h"

// Builds batches of operand pairs, has a separately built soft-float program work through them,
// and compares each 64-bit result with what the host's own SSE instructions or comparisons give.
// Both runners take the same records and return one result per record in record order, or an empty
// vector when no temporary file or folder could be made. Results carry no label, so a test must
// walk them in the order in which it built the records, and must check the count before indexing.
// The operands are a fixed table of edge cases plus pseudo-random patterns from a fixed seed, so a
// failing pair comes back on the next run.
enum SoftOrder { SoftLess = -1, SoftEqual = 0, SoftGreater = 1, SoftUnordered = 2 };

// FLOATS32 runs the soft-float source built as 32-bit code, a batch of
// operations at a time, through files: one process per operation would
// take far too long.
static std::vector<uint64_t> RunFloats(const std::vector<FloatRecord> &records)
{
    const char *tmp = getenv("TMPDIR");
    std::string base = std::string(tmp && *tmp ? tmp : "/tmp") + "/clksync-floats-XXXXXX";
    // mkstemp overwrites the X's in place, so it needs a writable buffer with its own terminating
    // zero.
    std::vector<char> name(base.begin(), base.end());
    name.push_back(0);
    int fd = mkstemp(name.data());
    // The callers assert the result count first, so an empty vector fails the test there instead
    // of being indexed.
    if (fd < 0)
        return {};
    // The descriptor is not needed: the file now exists under a unique name, which also makes the
    // derived output name unique, and it is opened again by name below.
    close(fd);
    std::string in = name.data(), out = in + ".out";
    {
        // The inner block closes the stream, and so flushes the records, before the command reads
        // the file.
        std::ofstream file(in, std::ios::binary);
        file.write((const char *)records.data(), records.size() * sizeof records[0]);
    }
    std::string command = std::string("'") + FLOATS32 + "' < '" + in + "' > '" + out + "'";
    int status = system(command.c_str());
    // EXPECT and not ASSERT, here and below: ASSERT returns without a value, which this function
    // cannot do, and the temporary files must still be removed after a failure.
    EXPECT_EQ(status, 0) << command;
    std::vector<uint64_t> results(records.size());
    std::ifstream file(out, std::ios::binary);
    file.read((char *)results.data(), results.size() * sizeof results[0]);
    // A short output leaves zeros at the end of the results, which could pass for real answers;
    // the byte count tells the two apart.
    EXPECT_EQ((size_t)file.gcount(), results.size() * sizeof results[0]);
    unlink(in.c_str());
    unlink(out.c_str());
    return results;
}

// The same records through FLOATS.COM in DOSBox: the 16-bit code, called
// as the program's compiled code calls it.
static std::vector<uint64_t> RunFloatsInDosBox(const std::vector<FloatRecord> &records)
{
    std::string dir = DosFolder("clksync-floats-");
    if (dir.empty())
        return {};
    {
        // As above, the block's end flushes the input; the temporary stream that copies the
        // program is closed at the end of its own statement.
        std::ofstream file(dir + "/IN.BIN", std::ios::binary);
        file.write((const char *)records.data(), records.size() * sizeof records[0]);
        std::ifstream com(FLOATS_COM, std::ios::binary);
        std::ofstream(dir + "/FLOATS.COM", std::ios::binary) << com.rdbuf();
    }
    DosBoxRun run;
    run.Commands = "FLOATS < IN.BIN > OUT.BIN\n";
    run.TimeoutSeconds = 120;
    run.MaxCycles = true;
    EXPECT_EQ(RunDosBox(dir, run), 0) << "DOSBox in " << dir;
    std::vector<uint64_t> results(records.size());
    std::ifstream file(dir + "/OUT.BIN", std::ios::binary);
    file.read((char *)results.data(), results.size() * sizeof results[0]);
    EXPECT_EQ((size_t)file.gcount(), results.size() * sizeof results[0]);
    DropDosFolder(dir);
    return results;
}

// Pairs each a with each b, b running fastest: the result for a[i] and b[j] is at i * b.size() +
// j. Operations on one operand pass {0} as b, which gives one record per operand.
static std::vector<uint64_t> RunFloats(FloatOp op, const std::vector<uint64_t> &a,
                                       const std::vector<uint64_t> &b)
{
    std::vector<FloatRecord> records;
    for (uint64_t x : a)
        for (uint64_t y : b)
            records.push_back({op, 0, x, y});
    return RunFloats(records);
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

// a must be the destination: when both operands are NaNs, SSE returns the destination's, made
// quiet. So 0x7FF0000000000001 + 0xFFF8000000000000 gives 0x7FF8000000000001, and swapping the
// operands would give the other NaN. The same holds for the next two functions.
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

// The instruction gives 0x80000000 for NaNs, infinities and values outside int32, where a C++ cast
// would be undefined. -2.5 gives -2.
static int32_t HostToInt32(uint64_t a)
{
    int32_t i;
    asm("cvttsd2si %1, %0" : "=r"(i) : "x"(D(a)));
    return i;
}

// A NaN on either side makes all three comparisons false, so what is left at the end is the
// unordered case. +0 and -0 come out equal.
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
            // Keeps the sign and the fraction and takes the exponent from the top four bits, sign
            // bit included: 0x3FC + 0 to 15, so magnitudes run from 2^-3 to just under 2^13.
            bits = (bits & 0x800FFFFFFFFFFFFF) | (0x3FCull + (bits >> 60)) << 52;
            break;
        case 2:  // the program's range: whole seconds and hundredths
            // The upper half of the pattern is read as a signed integer. Within this case i & 8
            // alternates in pairs: i = 2 and 6 give whole numbers, 10 and 14 hundredths.
            bits = B((double)(int32_t)(bits >> 32) * (i & 8 ? 0.01 : 1.0));
            break;
        case 3:  // near the subnormal range
            // Leaves the sign, the fraction and the two lowest exponent bits, so the exponent
            // field is 0 to 3, and 0 means a subnormal or zero.
            bits &= 0x803FFFFFFFFFFFFF;
            break;
        }
        out.push_back(bits);
    }
    return out;
}

// The 44 edge cases and 600 random patterns make 644 operands, so an operation on two operands is
// tried on 644 * 644 = 414736 pairs.
static std::vector<uint64_t> Operands()
{
    std::vector<uint64_t> all(std::begin(Edges), std::end(Edges));
    std::vector<uint64_t> random = RandomOperands(600);
    all.insert(all.end(), random.begin(), random.end());
    return all;
}

struct BinaryOp {
    const char *Name;
    FloatOp Soft;
    uint64_t (*Host)(uint64_t, uint64_t);
};

static const BinaryOp BinaryOps[] = {
    {"add", FloatAdd, HostAdd},
    {"sub", FloatSub, HostSub},
    {"mul", FloatMul, HostMul},
};

TEST(SoftFloat, BinaryOperationsMatchTheHostBitForBit)
{
    std::vector<uint64_t> operands = Operands();
    for (const BinaryOp &op : BinaryOps) {
        std::vector<uint64_t> soft = RunFloats(op.Soft, operands, operands);
        ASSERT_EQ(soft.size(), operands.size() * operands.size());
        size_t i = 0;
        // The same nesting as in RunFloats, so that i stays on the record of this a and b.
        for (uint64_t a : operands)
            for (uint64_t b : operands)
                ASSERT_EQ(soft[i++], op.Host(a, b))
                    << op.Name << std::hex << " a=" << a << " b=" << b;
    }
}

// g++ turns a < b into __ltdf2(a, b) < 0 and so on; an unordered pair must
// make each relation false, and != true.
struct Relation {
    const char *Name;
    FloatOp Soft;
    // Reads the routine's integer as compiled code would, while Host derives the expected truth
    // from the ordering. Just the truth is compared, so a routine may return any integer with the
    // right sign.
    bool (*Answer)(int);
    bool (*Host)(SoftOrder);
};

// For a NaN the routines cannot share one answer: "<" needs r >= 0 and "<=" needs r > 0, but ">"
// needs r <= 0 and ">=" needs r < 0.
static const Relation Relations[] = {
    {"<", FloatLt, [](int r) { return r < 0; }, [](SoftOrder o) { return o == SoftLess; }},
    {"<=", FloatLe, [](int r) { return r <= 0; }, [](SoftOrder o) { return o == SoftLess || o == SoftEqual; }},
    {">", FloatGt, [](int r) { return r > 0; }, [](SoftOrder o) { return o == SoftGreater; }},
    {">=", FloatGe, [](int r) { return r >= 0; }, [](SoftOrder o) { return o == SoftGreater || o == SoftEqual; }},
    {"==", FloatEq, [](int r) { return r == 0; }, [](SoftOrder o) { return o == SoftEqual; }},
    {"!=", FloatNe, [](int r) { return r != 0; }, [](SoftOrder o) { return o != SoftEqual; }},
    {"unordered", FloatUnord, [](int r) { return r != 0; }, [](SoftOrder o) { return o == SoftUnordered; }},
};

TEST(SoftFloat, ComparisonsMatchTheHost)
{
    std::vector<uint64_t> operands = Operands();
    for (const Relation &rel : Relations) {
        std::vector<uint64_t> soft = RunFloats(rel.Soft, operands, operands);
        ASSERT_EQ(soft.size(), operands.size() * operands.size());
        size_t i = 0;
        // The cast keeps the low 32 bits, where the sign of the answer is, whatever the upper half
        // of the result holds.
        for (uint64_t a : operands)
            for (uint64_t b : operands)
                ASSERT_EQ(rel.Answer((int)soft[i++]), rel.Host(HostCompare(a, b)))
                    << rel.Name << std::hex << " a=" << a << " b=" << b;
    }
}

TEST(SoftFloat, TruncationMatchesTheHost)
{
    std::vector<uint64_t> operands = Operands();
    std::vector<uint64_t> soft = RunFloats(FloatToInt, operands, {0});
    ASSERT_EQ(soft.size(), operands.size());
    for (size_t i = 0; i < operands.size(); i++)
        ASSERT_EQ((int32_t)soft[i], HostToInt32(operands[i])) << std::hex << operands[i];
}

TEST(SoftFloat, NegationFlipsOnlyTheSign)
{
    std::vector<uint64_t> operands = Operands();
    std::vector<uint64_t> soft = RunFloats(FloatNeg, operands, {0});
    ASSERT_EQ(soft.size(), operands.size());
    // Compared as bits, since as doubles a NaN would differ from itself and +0 would equal -0.
    for (size_t i = 0; i < operands.size(); i++)
        ASSERT_EQ(soft[i], B(-D(operands[i]))) << std::hex << operands[i];
}

TEST(SoftFloat, IntegerConversionMatchesTheHost)
{
    std::vector<int32_t> values = {0, 1, -1, 2, 3, 7, 86400, -86400,
                                   16777217, 2147483647, -2147483647,
                                   (int32_t)0x80000000, 0x40000001};
    std::mt19937 random(1999);
    // The shift of 0 to 30 spreads the values over all magnitudes; after a shift by 30 just -2 to
    // 1 remain.
    for (int i = 0; i < 20000; i++)
        values.push_back((int32_t)random() >> (i % 31));
    std::vector<uint64_t> operands;
    // Going through uint32_t keeps the upper half of the operand zero: -1 is passed as
    // 0x00000000FFFFFFFF, not sign-extended.
    for (int32_t v : values)
        operands.push_back((uint32_t)v);
    std::vector<uint64_t> soft = RunFloats(FloatFromInt, operands, {0});
    ASSERT_EQ(soft.size(), values.size());
    for (size_t i = 0; i < values.size(); i++)
        ASSERT_EQ(soft[i], HostFromInt32(values[i])) << values[i];
}

// All the entry points at once on the edge cases, in one mixed batch, as
// the program calls them: each operation's records among the others'.
static void CheckEntryPoints(std::vector<uint64_t> (*run)(const std::vector<FloatRecord> &))
{
    std::vector<uint64_t> operands(std::begin(Edges), std::end(Edges));
    std::vector<FloatRecord> records;
    // Ten records for each pair, seven relations and then three operations; the checks below
    // replay this order, so a change to one half needs the same change in the other.
    for (uint64_t a : operands)
        for (uint64_t b : operands) {
            for (const Relation &rel : Relations)
                records.push_back({rel.Soft, 0, a, b});
            for (const BinaryOp &op : BinaryOps)
                records.push_back({op.Soft, 0, a, b});
        }
    for (uint64_t a : operands) {
        records.push_back({FloatNeg, 0, a, 0});
        records.push_back({FloatToInt, 0, a, 0});
    }
    // The list must match the one in the last loop, value for value.
    for (int32_t i : {0, -1, 86400, INT32_MIN, INT32_MAX})
        records.push_back({FloatFromInt, 0, (uint32_t)i, 0});
    std::vector<uint64_t> soft = run(records);
    ASSERT_EQ(soft.size(), records.size());
    size_t i = 0;
    for (uint64_t a : operands)
        for (uint64_t b : operands) {
            SCOPED_TRACE(testing::Message() << std::hex << a << " " << b);
            for (const Relation &rel : Relations)
                ASSERT_EQ(rel.Answer((int)soft[i++]), rel.Host(HostCompare(a, b))) << rel.Name;
            for (const BinaryOp &op : BinaryOps)
                ASSERT_EQ(soft[i++], op.Host(a, b)) << op.Name;
        }
    for (uint64_t a : operands) {
        // The expected value is made with integers, so NaNs too must keep each bit but the sign.
        ASSERT_EQ(soft[i++], a ^ 0x8000000000000000) << std::hex << a;
        ASSERT_EQ((int32_t)soft[i++], HostToInt32(a)) << std::hex << a;
    }
    for (int32_t v : {0, -1, 86400, INT32_MIN, INT32_MAX})
        ASSERT_EQ(soft[i++], HostFromInt32(v)) << v;
}

// The parameter's type picks the RunFloats overload that takes records.
TEST(SoftFloat, CompilerEntryPointsAnswerEachRelation) { CheckEntryPoints(RunFloats); }

// The edge cases alone make 44 * 44 * 10 + 44 * 2 + 5 = 19453 records, all done in a single DOSBox
// run.
TEST(SoftFloat, SixteenBitEntryPointsInDosBoxAnswerEachRelation)
{
    CheckEntryPoints(RunFloatsInDosBox);
}
