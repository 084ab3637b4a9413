// The DOS services that are plain code, run on the host: the command-line
// split over a program segment prefix's command tail, and the format of
// code locations.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/platform.h"

// On DOS the linker script puts this at offset 80h of the segment.
extern "C" uint8_t PspCommandTail[128];
uint8_t PspCommandTail[128];

namespace {

void SetTail(const std::string &text, size_t length)
{
    PspCommandTail[0] = (uint8_t)length;
    std::fill(std::begin(PspCommandTail) + 1, std::end(PspCommandTail), '\r');
    std::copy(text.begin(), text.end(), std::begin(PspCommandTail) + 1);
}

std::vector<std::string> Args()
{
    std::vector<std::string> args;
    for (int32_t i = 1; i <= PlatArgCount(); i++) {
        char buffer[128];
        args.emplace_back(buffer, PlatArg(i, buffer, sizeof buffer));
    }
    return args;
}

struct TailCase {
    const char *Name;
    std::string Text;
    size_t Length;
    std::vector<std::string> Expected;
};

TEST(DosCommandLine, ArgumentsAreRunsAboveBlank)
{
    const std::string tab = "\t", high = "\xE9t\xE9", ctrl = "\x01";
    const std::vector<TailCase> cases = {
        {"empty", "", 0, {}},
        {"one switch", " /S", 3, {"/S"}},
        {"case kept", " /s -Help", 9, {"/s", "-Help"}},
        {"blanks around", "   /S    /?  ", 13, {"/S", "/?"}},
        {"tab separates", " /S" + tab + "/H", 6, {"/S", "/H"}},
        {"control separates", " a" + ctrl + "b", 4, {"a", "b"}},
        {"high bytes are text", " " + high, 4, {high}},
        {"length rules, not CR", " /S /H", 3, {"/S"}},
        {"no blank first", "/S", 2, {"/S"}},
        {"only blanks", "     ", 5, {}},
        // The longest tail: 127 bytes fill the buffer, no CR after them.
        {"127 bytes, the last one read", " " + std::string(120, 'x') + " /S /H", 127,
         {std::string(120, 'x'), "/S", "/H"}},
    };
    for (const TailCase &c : cases) {
        SetTail(c.Text, c.Length);
        EXPECT_EQ(Args(), c.Expected) << c.Name;
    }
}

TEST(DosCommandLine, TailIsCutAt127Bytes)
{
    // A length byte above 127 cannot be right; only the buffer is read.
    std::string text(126, 'a');
    text += " b";
    SetTail(text.substr(0, 127), 200);
    EXPECT_EQ(Args(), std::vector<std::string>{std::string(126, 'a')});
}

TEST(DosCommandLine, ArgIsCutToCapacityAndMissingArgIsEmpty)
{
    SetTail(" ABCDEF /X", 10);
    char buffer[4] = {0, 0, 0, 0};
    EXPECT_EQ(PlatArg(1, buffer, 3), 3u);
    EXPECT_EQ(std::string(buffer, 3), "ABC");
    EXPECT_EQ(buffer[3], 0);
    EXPECT_EQ(PlatArg(3, buffer, 3), 0u);
    EXPECT_EQ(PlatArg(0, buffer, 3), 0u);
}

std::string Location(const void *code, size_t capacity)
{
    char out[16];
    return std::string(out, PlatCodeLocation(code, out, capacity));
}

TEST(DosCodeLocation, SegmentColonOffsetInHex)
{
    uint16_t cs;
    asm("mov %%cs, %0" : "=r"(cs));
    char segment[8];
    snprintf(segment, sizeof segment, "%04X", cs);
    EXPECT_EQ(Location((const void *)0x12340A1F, 16), std::string(segment) + ":0A1F");
    EXPECT_EQ(Location((const void *)0xFFFF, 16), std::string(segment) + ":FFFF");
    EXPECT_EQ(Location((const void *)0x0100, 6), std::string(segment) + ":0");
}

}  // namespace
