// The packer of the .COM against the host's model of its 16-bit unpacker:
// every image must come back byte for byte, the stream must follow the
// format of lz.h bit for bit, and the unpacker must refuse a broken stream.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <unicorn/unicorn.h>

#include "platform/dos/pack/layout.h"
#include "platform/dos/pack/lz.h"
#include "platform/dos/pack/packcom.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ReadFile(const char *path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Bytes Random(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(n);
    for (uint8_t &byte : bytes)
        byte = (uint8_t)random();
    return bytes;
}

Bytes Concat(std::initializer_list<Bytes> pieces)
{
    Bytes all;
    for (const Bytes &piece : pieces)
        all.insert(all.end(), piece.begin(), piece.end());
    return all;
}

// Runs of one byte each, of lengths that cross the stream's thresholds.
Bytes Runs()
{
    Bytes bytes;
    size_t lengths[] = {1, 2, 3, 4, 5, 63, 64, 65, 66, 255, 256, 257, 1000, 4097};
    uint8_t value = 0;
    for (size_t length : lengths)
        bytes.insert(bytes.end(), length, value += 37);
    return bytes;
}

Bytes Period3()
{
    Bytes bytes;
    for (int i = 0; i < 3000; i++)
        bytes.push_back((uint8_t)(i % 3 + 1));
    return bytes;
}

struct Image {
    const char *Name;
    Bytes Bytes_;
    size_t MaxPacked;  // the stream may be no longer
};

std::vector<Image> Images()
{
    Bytes block = Random(64, 1);
    return {
        {"empty", {}, 2},
        {"one byte", {0x41}, 3},
        {"two equal bytes", {7, 7}, 4},
        {"all zeros", Bytes(70000, 0), 16},
        {"exactly the longest match", Bytes(lz::MaxLength + 1, 0xAA), 8},
        {"one past the longest match", Bytes(lz::MaxLength + 2, 0xAA), 10},
        {"runs", Runs(), 60},
        // Nine bits a byte plus the end.
        {"incompressible", Random(20000, 2), 20000 * 9 / 8 + 4},
        {"period 3", Period3(), 12},
        {"repeated block far back",
         Concat({block, Random(lz::MaxDistance - 64, 3), block}),
         (lz::MaxDistance + 64) * 9 / 8 + 16},
        {"the program", ReadFile(CLKSYNC_UNP), 6000},
    };
}

TEST(Pack, RoundTrips)
{
    for (const Image &image : Images()) {
        SCOPED_TRACE(image.Name);
        Bytes stream = lz::Pack(image.Bytes_), back;
        EXPECT_LE(stream.size(), image.MaxPacked);
        ASSERT_TRUE(lz::Unpack(stream, back));
        EXPECT_TRUE(back == image.Bytes_) << back.size() << " bytes back";
    }
}

TEST(Pack, ProgramImageIsThere)
{
    EXPECT_GT(ReadFile(CLKSYNC_UNP).size(), 4096u);
}

// Streams worked out by hand from the format.
TEST(Pack, StreamBits)
{
    struct {
        const char *Name;
        Bytes Image, Stream;
    } cases[] = {
        // 1 G(1)=0, distance byte 0: flags 10.
        {"empty", {}, {0x80, 0x00}},
        // 0 'A'; the end 1 0 0: flags 010.
        {"one literal", {0x41}, {0x40, 0x41, 0x00}},
        // 0 'A'; 1 G(1)=0 byte 1 G(2)=100: length 3; the end 1 0 0.
        {"a run", {0x41, 0x41, 0x41, 0x41}, {0x52, 0x41, 0x01, 0x00}},
        // Nine literals: the ninth flag bit opens a second flag byte,
        // placed in the stream where the unpacker reads it.
        {"nine literals", {1, 2, 3, 4, 5, 6, 7, 8, 9},
         {0x00, 1, 2, 3, 4, 5, 6, 7, 8, 0x40, 9, 0x00}},
        // 0 1; 0 2; 1 G(1)=0 byte 2 G(1)=0: distance 2, length 2; the end.
        {"a pair", {1, 2, 1, 2}, {0x24, 1, 2, 0x02, 0x00}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(lz::Pack(c.Image), c.Stream);
        Bytes back;
        ASSERT_TRUE(lz::Unpack(c.Stream, back));
        EXPECT_EQ(back, c.Image);
    }
}

// How far past the image the moved stream must end, worked out by hand:
// each byte written must lie below the next stream byte to read.
TEST(Pack, InPlaceGapTable)
{
    struct {
        const char *Name;
        Bytes Image;
        size_t Gap;
    } cases[] = {
        // Nothing is written.
        {"empty", {}, 0},
        // Flags, 'A', end byte: 'A' is written where the flags were read,
        // one byte below the stream's start, which must be 1 past the end.
        {"one literal", {0x41}, 1},
        // 'A', then a copy of 3 read from a distance byte alone: the last
        // write (at 3) meets the end byte, one past the image.
        {"a run", {0x41, 0x41, 0x41, 0x41}, 1},
        // The second flag byte before the ninth literal: two bytes read
        // for the ninth written.
        {"nine literals", {1, 2, 3, 4, 5, 6, 7, 8, 9}, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(lz::InPlaceGap(lz::Pack(c.Image)), c.Gap);
    }
    // A stream longer than its image: its first byte written, a literal
    // after a flag byte, already needs all of the difference but one.
    Bytes random = Random(8000, 12), stream = lz::Pack(random);
    ASSERT_GT(stream.size(), random.size());
    EXPECT_GE(lz::InPlaceGap(stream), stream.size() - random.size() - 1);
    EXPECT_EQ(lz::InPlaceGap({0x40, 0x41}), 0u);  // cut short: refused
}

// A distance of 65535 is used, one of 65536 cannot be: the repeated
// block saves its bytes only at the first.
TEST(Pack, FarthestDistance)
{
    struct {
        size_t Gap;
        bool Saves;
    } cases[] = {{lz::MaxDistance - 64, true}, {lz::MaxDistance - 63, false}};
    Bytes block = Random(64, 4);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Gap);
        Bytes filler = Random(c.Gap, 5);
        Bytes repeated = Concat({block, filler, block});
        Bytes different = Concat({block, filler, Random(64, 6)});
        long saved = (long)lz::Pack(different).size() - (long)lz::Pack(repeated).size();
        if (c.Saves)
            EXPECT_GE(saved, 60);
        else
            EXPECT_LE(saved, 2);
        Bytes back;
        ASSERT_TRUE(lz::Unpack(lz::Pack(repeated), back));
        EXPECT_TRUE(back == repeated);
    }
}

// Every stream cut short fails, and so do a copy from before the start and
// an image past the limit.
TEST(Unpack, RefusesBrokenStreams)
{
    Bytes stream = lz::Pack(ReadFile(CLKSYNC_UNP)), back;
    for (size_t n = 0; n < stream.size(); n++)
        ASSERT_FALSE(lz::Unpack(Bytes(stream.begin(), stream.begin() + n), back)) << n;
    struct {
        const char *Name;
        Bytes Stream;
        size_t Limit;
    } cases[] = {
        // 0 'A'; 1 G(1) byte 2 G(1): two bytes from two back.
        {"copy before the start", {0x40, 0x41, 0x02, 0x00}, 100},
        {"past the limit", lz::Pack(Bytes(100, 0)), 99},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_FALSE(lz::Unpack(c.Stream, back, c.Limit));
    }
    EXPECT_TRUE(lz::Unpack(lz::Pack(Bytes(100, 0)), back, 100));
}

// What is shipped: the unpacker, its last words filled in, then the
// program's packed stream.
TEST(PackedCom, IsUnpackerAndStream)
{
    Bytes unpacker = ReadFile(DOS_UNPACKER);
    Bytes image = ReadFile(CLKSYNC_UNP), com = ReadFile(CLKSYNC_COM);
    ASSERT_GT(unpacker.size(), (size_t)PARAMS_SIZE);
    lz::PackedCom packed;
    std::string why;
    ASSERT_TRUE(lz::PackCom(unpacker, image, packed, why)) << why;
    EXPECT_EQ(com, packed.Com);
    Bytes stream = lz::Pack(image);
    size_t filled = unpacker.size() - PARAMS_SIZE + PARAM_NEED_PARAGRAPHS;
    ASSERT_EQ(com.size(), unpacker.size() + stream.size());
    EXPECT_TRUE(std::equal(unpacker.begin(), unpacker.begin() + filled, com.begin()));
    EXPECT_TRUE(std::equal(stream.begin(), stream.end(), com.begin() + unpacker.size()));
}

// What the packer refuses: an image that does not set its stack first, and
// a layout past one segment.
TEST(PackedCom, RefusesTable)
{
    Bytes unpacker = ReadFile(DOS_UNPACKER);
    ASSERT_FALSE(unpacker.empty());
    struct {
        const char *Name;
        Bytes Image;
        const char *Why;
    } cases[] = {
        {"no stack set first", Concat({{0x90, 0xBC, 0x00, 0x40}, Random(100, 7)}),
         "the image does not start by setting its stack"},
        {"a stack past the segment", Concat({{0xBC, 0xF8, 0xFF}, Random(100, 7)}),
         "the image, its stack and the unpacker's work pass one segment"},
        {"an image near a segment", Concat({{0xBC, 0x00, 0x02}, Random(0xF000, 8)}),
         "the image, its stack and the unpacker's work pass one segment"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        lz::PackedCom packed;
        std::string why;
        EXPECT_FALSE(lz::PackCom(unpacker, c.Image, packed, why));
        EXPECT_EQ(why, c.Why);
    }
}

}  // namespace

// The packed .COM's first instructions run on an emulated processor, as
// DOS starts a .COM: the file at 100h of a segment whose program segment
// prefix gives the end of the memory block, SP at FFFEh. The emulator
// (Unicorn) is a 386 and later; an 8086 and a 286 are modelled on it by
// what tells them apart in real mode, the FLAGS bits 12 to 15 that PUSHF
// stores (always set on an 8086, 8088, V20, 80186; always clear on a 286),
// and by refusing every instruction that the modelled processor lacks.
namespace {

enum class Cpu { I8086, I286, I386 };

struct Dos {
    Cpu Model;
    std::string Output;   // what INT 21h 09h printed
    int Exit = -1;        // the status of INT 21h 4Ch
    bool Started = false; // it jumped to 100h again, the program rebuilt
    std::string Fault;    // an instruction the processor lacks, or else
    bool FixPushf = false;
    int AtStart = 0;
    bool PastBlockKept = false;  // every byte past the block as it was
    bool PspKept = false;        // the program segment prefix as it was
};

const uint16_t PspSegment = 0x1000;
const uint32_t Base = PspSegment * 16;

// The opcodes an 8086 lacks (it reads them as other instructions) and
// those a 286 lacks: 0Fh escapes, and the 386's segment and size prefixes.
bool Lacks(Cpu cpu, uint8_t op)
{
    bool not286 = op == 0x0F || (op >= 0x64 && op <= 0x67);
    bool not8086 = not286 || (op >= 0x60 && op <= 0x6F) || op == 0xC0 || op == 0xC1 ||
                   op == 0xC8 || op == 0xC9;
    return cpu == Cpu::I8086 ? not8086 : cpu == Cpu::I286 ? not286 : false;
}

uint16_t Reg16(uc_engine *uc, int reg)
{
    uint32_t value = 0;
    uc_reg_read(uc, reg, &value);
    return (uint16_t)value;
}

void OnCode(uc_engine *uc, uint64_t address, uint32_t, void *data)
{
    Dos &dos = *(Dos *)data;
    if (dos.FixPushf) {
        uint32_t sp = Base + Reg16(uc, UC_X86_REG_SP);
        uint16_t flags;
        uc_mem_read(uc, sp, &flags, 2);
        flags = dos.Model == Cpu::I8086 ? (uint16_t)(flags | 0xF000)
                                        : dos.Model == Cpu::I286 ? (uint16_t)(flags & 0x0FFF) : flags;
        uc_mem_write(uc, sp, &flags, 2);
        dos.FixPushf = false;
    }
    if (address == Base + 0x100 && ++dos.AtStart == 2) {
        dos.Started = true;
        uc_emu_stop(uc);
        return;
    }
    uint8_t op;
    uc_mem_read(uc, address, &op, 1);
    if (Lacks(dos.Model, op)) {
        char text[64];
        snprintf(text, sizeof text, "opcode %02X at %05X", op, (unsigned)address);
        dos.Fault = text;
        uc_emu_stop(uc);
    }
    dos.FixPushf = op == 0x9C;
}

void OnInterrupt(uc_engine *uc, uint32_t number, void *data)
{
    Dos &dos = *(Dos *)data;
    uint16_t ax = Reg16(uc, UC_X86_REG_AX);
    if (number == 0x21 && ax >> 8 == 0x09) {
        uint32_t at = Base + Reg16(uc, UC_X86_REG_DX);
        for (char c; uc_mem_read(uc, at++, &c, 1) == UC_ERR_OK && c != '$' && dos.Output.size() < 200;)
            dos.Output += c;
    } else if (number == 0x21 && ax >> 8 == 0x4C) {
        dos.Exit = ax & 0xFF;
        uc_emu_stop(uc);
    } else {
        dos.Fault = "INT " + std::to_string(number) + " AX " + std::to_string(ax);
        uc_emu_stop(uc);
    }
}

struct Machine {
    uc_engine *Uc = nullptr;
    ~Machine() { if (Uc) uc_close(Uc); }
};

const int DosRegs[] = {UC_X86_REG_AX, UC_X86_REG_BX, UC_X86_REG_CX, UC_X86_REG_DX,
                       UC_X86_REG_SI, UC_X86_REG_DI, UC_X86_REG_BP};
const uint16_t DosValues[] = {0x1234, 0x2345, 0x00FF, 0x1000, 0x0100, 0xFFFE, 0x091C};

// Runs the .COM on the model with a memory block of the given paragraphs.
Dos RunCom(const Bytes &com, Cpu model, uint16_t paragraphs, Bytes *image = nullptr,
           std::vector<uint16_t> *regs = nullptr)
{
    Dos dos;
    dos.Model = model;
    Machine m;
    if (uc_open(UC_ARCH_X86, UC_MODE_16, &m.Uc) != UC_ERR_OK ||
        uc_mem_map(m.Uc, 0, 0x100000, UC_PROT_ALL) != UC_ERR_OK) {
        dos.Fault = "no emulator";
        return dos;
    }
    // A pattern past the block, up to the end of the segment and beyond
    // (where DOSBox puts the stack of a .COM whatever its block).
    uint32_t blockEnd = Base + paragraphs * 16u;
    uint32_t patternEnd = std::max(blockEnd, Base + 0x20000);
    Bytes pattern = Random(patternEnd - blockEnd, 9);
    uc_mem_write(m.Uc, blockEnd, pattern.data(), pattern.size());
    uint16_t top = (uint16_t)(PspSegment + paragraphs);
    uc_mem_write(m.Uc, Base + 2, &top, 2);
    Bytes psp(0x100);
    for (size_t i = 0x80; i < psp.size(); i++)
        psp[i] = (uint8_t)i;  // a command tail of every byte
    psp[2] = (uint8_t)top;
    psp[3] = (uint8_t)(top >> 8);
    uc_mem_write(m.Uc, Base, psp.data(), psp.size());
    uc_mem_write(m.Uc, Base + 0x100, com.data(), com.size());
    uint32_t segment = PspSegment, sp = 0xFFFE, flags = 0x0202;
    for (int reg : {UC_X86_REG_CS, UC_X86_REG_DS, UC_X86_REG_ES, UC_X86_REG_SS})
        uc_reg_write(m.Uc, reg, &segment);
    for (size_t i = 0; i < std::size(DosRegs); i++) {
        uint32_t value = DosValues[i];
        uc_reg_write(m.Uc, DosRegs[i], &value);
    }
    uc_reg_write(m.Uc, UC_X86_REG_SP, &sp);
    uc_reg_write(m.Uc, UC_X86_REG_EFLAGS, &flags);
    uc_hook code, interrupt;
    uc_hook_add(m.Uc, &code, UC_HOOK_CODE, (void *)OnCode, &dos, 1, 0);
    uc_hook_add(m.Uc, &interrupt, UC_HOOK_INTR, (void *)OnInterrupt, &dos, 1, 0);
    uc_err err = uc_emu_start(m.Uc, Base + 0x100, 0, 0, 50000000);
    if (err != UC_ERR_OK && dos.Fault.empty())
        dos.Fault = uc_strerror(err);
    Bytes after(pattern.size()), pspAfter(psp.size());
    uc_mem_read(m.Uc, blockEnd, after.data(), after.size());
    uc_mem_read(m.Uc, Base, pspAfter.data(), pspAfter.size());
    dos.PastBlockKept = after == pattern;
    dos.PspKept = pspAfter == psp;
    if (image) {
        image->resize(0x10000 - 0x100);
        uc_mem_read(m.Uc, Base + 0x100, image->data(), image->size());
    }
    if (regs) {
        for (int reg : DosRegs)
            regs->push_back(Reg16(m.Uc, reg));
        regs->push_back(Reg16(m.Uc, UC_X86_REG_SP));
        // Trap, interrupt, direction, I/O privilege and nested task.
        regs->push_back(Reg16(m.Uc, UC_X86_REG_EFLAGS) & 0x7700);
    }
    return dos;
}

}  // namespace

// The block the packed .COM asks for, in paragraphs from the prefix.
static uint16_t LeastBlock(const Bytes &com, const Bytes &unpacker)
{
    size_t at = unpacker.size() - PARAMS_SIZE + PARAM_NEED_PARAGRAPHS;
    return (uint16_t)(com[at] | com[at + 1] << 8);
}

TEST(Unpacker, OnEachProcessorTable)
{
    const std::string pre386 = "This program needs a 386 or later\r\n";
    const std::string noRoom = "Not enough memory\r\n";
    Bytes com = ReadFile(CLKSYNC_COM), program = ReadFile(CLKSYNC_UNP);
    ASSERT_FALSE(com.empty());
    const uint16_t least = LeastBlock(com, ReadFile(DOS_UNPACKER));
    // The program's image, .bss and stack, and no more than 16 KiB.
    ASSERT_GE(least * 16u, 0x100 + program.size());
    ASSERT_LE(least * 16u, 0x4000u);
    struct {
        const char *Name;
        Cpu Model;
        uint16_t Paragraphs;
        std::string Output;
        int Exit;  // -1: the program starts
    } cases[] = {
        {"8086", Cpu::I8086, 0x1000, pre386, 254},
        {"8086, little memory", Cpu::I8086, 0x0800, pre386, 254},
        // The memory is looked at first, before the processor.
        {"8086, too little memory", Cpu::I8086, (uint16_t)(least - 1), noRoom, 255},
        {"286", Cpu::I286, 0x1000, pre386, 254},
        {"286, little memory", Cpu::I286, 0x0FFF, pre386, 254},
        {"286, the least block", Cpu::I286, least, pre386, 254},
        {"386", Cpu::I386, 0x1000, "", -1},
        {"386, a large block", Cpu::I386, 0x9000, "", -1},
        {"386, less than a segment", Cpu::I386, 0x0FFF, "", -1},
        {"386, the least block", Cpu::I386, least, "", -1},
        {"386, a paragraph less", Cpu::I386, (uint16_t)(least - 1), noRoom, 255},
        {"386, 1 KiB less", Cpu::I386, (uint16_t)(least - 64), noRoom, 255},
        {"386, only the file", Cpu::I386, (uint16_t)((0x100 + com.size() + 15) / 16), noRoom, 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Bytes image;
        std::vector<uint16_t> regs;
        Dos dos = RunCom(com, c.Model, c.Paragraphs, &image, &regs);
        EXPECT_EQ(dos.Fault, "");
        EXPECT_EQ(dos.Output, c.Output);
        EXPECT_EQ(dos.Exit, c.Exit);
        EXPECT_EQ(dos.Started, c.Exit == -1);
        EXPECT_TRUE(dos.PastBlockKept);
        EXPECT_TRUE(dos.PspKept);
        if (!dos.Started)
            continue;
        // The program at 100h, started with the registers and the system
        // flags as DOS left them (the direction flag clear) and SP at the
        // top of the least block, where the program's own stack ends.
        EXPECT_TRUE(std::equal(program.begin(), program.end(), image.begin()));
        std::vector<uint16_t> want(std::begin(DosValues), std::end(DosValues));
        want.push_back((uint16_t)(least * 16));
        want.push_back(0x0200);
        EXPECT_EQ(regs, want);
    }
}

// Made-up images through the same unpacker, each setting a small stack
// first, so that the unpacker's own work decides the block: rebuilt in
// place in the least block, byte for byte, with nothing past it touched;
// a paragraph less is refused.
TEST(Unpacker, RebuildsInPlaceTable)
{
    Bytes unpacker = ReadFile(DOS_UNPACKER);
    ASSERT_FALSE(unpacker.empty());
    struct {
        const char *Name;
        Bytes Body;
    } cases[] = {
        {"the program", ReadFile(CLKSYNC_UNP)},
        {"incompressible", Random(20000, 10)},
        {"incompressible after zeros", Concat({Bytes(3000, 0), Random(8000, 11)})},
        {"zeros", Bytes(30000, 0)},
        {"runs", Runs()},
        {"period 3", Period3()},
        {"a few bytes", {1, 2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // mov $top, %sp: a stack of 16 bytes past the image.
        uint16_t top = (uint16_t)(0x100 + 3 + c.Body.size() + 16);
        Bytes image = Concat({{START_SP_OPCODE, (uint8_t)top, (uint8_t)(top >> 8)}, c.Body});
        lz::PackedCom packed;
        std::string why;
        ASSERT_TRUE(lz::PackCom(unpacker, image, packed, why)) << why;
        EXPECT_GE(packed.NeedParagraphs * 16u, packed.StreamEnd + UNPACK_STACK);
        Bytes rebuilt;
        Dos dos = RunCom(packed.Com, Cpu::I386, packed.NeedParagraphs, &rebuilt);
        EXPECT_EQ(dos.Fault, "");
        EXPECT_TRUE(dos.Started);
        EXPECT_TRUE(dos.PastBlockKept);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), rebuilt.begin()));
        Dos refused = RunCom(packed.Com, Cpu::I386, (uint16_t)(packed.NeedParagraphs - 1));
        EXPECT_EQ(refused.Exit, 255);
        EXPECT_TRUE(refused.PastBlockKept);
    }
}
