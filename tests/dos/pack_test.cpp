// The packer of the .COM against the host's model of its 16-bit unpacker:
// every image must come back byte for byte, the stream must follow the
// format of lz.h bit for bit, and the unpacker must refuse a broken stream.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/dos/pack/lz.h"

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

// What is shipped: the unpacker, then the program's packed stream.
TEST(PackedCom, IsUnpackerAndStream)
{
    Bytes unpacker = ReadFile(DOS_UNPACKER);
    Bytes image = ReadFile(CLKSYNC_UNP);
    ASSERT_FALSE(unpacker.empty());
    EXPECT_EQ(ReadFile(CLKSYNC_COM), Concat({unpacker, lz::Pack(image)}));
}

}  // namespace
