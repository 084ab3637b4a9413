// The packed .COM's unpacker on the DOS machines (DOSBox, FreeDOS on each
// BIOS), as steps of the DOS runner: UNPDUMP.COM, the program behind a
// variant of the unpacker that writes what it rebuilt instead of running
// it, gives back the program's image byte for byte wherever DOS loads it, in the least memory block it
// asks for too (leaving the memory past it as it was), and refuses a
// smaller one. (The program's own runs in little memory are rows of the
// case table.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/dos/machines.h"

namespace {

struct Row {
    const char *Name;
    const char *Memory;  // SETSPY's /Mn: KiB left for UNPDUMP, or ""
    bool Rebuilds;       // else "Not enough memory" and 255
};

// SETSPY loads UNPDUMP above itself, higher than DOS loads a program
// started from the prompt; /M leaves it only so much room, and below
// 60 KiB checks the memory past its block.
const Row Rows[] = {
    {"rebuilt image", "", true},
    {"rebuilt image in 71 KiB", "/M71", true},
    {"rebuilt image in 31 KiB", "/M31", true},
    {"rebuilt image in 15 KiB, the least", "/M15", true},
    {"14 KiB are too few to rebuild", "/M14", false},
};

void ExpectImages(const dos::Machine &machine)
{
    std::vector<dos::Step> steps;
    for (const Row &r : Rows)
        steps.push_back({.Name = r.Name, .Before = "SCRDUMP 07", .Spy = r.Memory,
                         .Program = "UNPDUMP.COM"});
    std::vector<dos::Outcome> outcomes = dos::RunSteps(
        machine, {UNPDUMP_COM, SETSPY_COM, SCRDUMP_COM, CLKREGS_COM}, "2024-03-15 12:34:56", steps);
    ASSERT_EQ(outcomes.size(), steps.size());
    const std::string image = dos::ReadFile(CLKSYNC_UNP);
    ASSERT_GT(image.size(), 4096u);
    for (size_t i = 0; i < steps.size(); i++) {
        const dos::Outcome &o = outcomes[i];
        SCOPED_TRACE(Rows[i].Name);
        if (Rows[i].Rebuilds) {
            EXPECT_TRUE(o.Out == image) << o.Out.size() << " bytes out, " << image.size() << " expected";
            EXPECT_EQ(o.Log, "EXIT 00\r\n");
        } else {
            // The unpacker's message, and the program never ran: the screen
            // is as SCRDUMP left it.
            EXPECT_EQ(o.Out, "Not enough memory\r\n");
            EXPECT_EQ(o.Log, "EXIT FF\r\n");
            ASSERT_EQ(o.Screen.size(), 4002u);
            for (int cell = 0; cell < 80 * 25; cell++)
                ASSERT_EQ(o.Screen.substr(cell * 2, 2), std::string(" \x07")) << "cell " << cell;
        }
    }
}

TEST(DosBoxUnpack, Table)
{
    ExpectImages(dos::DosBoxMachine());
}

TEST(FreeDosUnpack, Table)
{
    if (!std::filesystem::exists(FREEDOS_IMAGE))
        GTEST_SKIP() << "no FreeDOS diskette at " << FREEDOS_IMAGE;
    ExpectImages(dos::FreeDosMachine(FREEDOS_IMAGE));
}

TEST(FreeDosBochsUnpack, Table)
{
    if (!std::filesystem::exists(FREEDOS_IMAGE))
        GTEST_SKIP() << "no FreeDOS diskette at " << FREEDOS_IMAGE;
    ExpectImages(dos::FreeDosMachine(FREEDOS_IMAGE, Bios::Bochs));
}

}  // namespace
