// The packed .COM's unpacker on both DOS machines, as rows of the DOS case
// harness: UNPDUMP.COM, the program behind a variant of the unpacker that
// writes what it rebuilt instead of running it, gives back the program's
// image byte for byte wherever DOS loads it, in the least memory block it
// asks for too (leaving the memory past it as it was), and refuses a
// smaller one. (The program's own runs in little memory are rows of the
// case table.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/dos/dos_cases.h"
#include "tests/dos/machines.h"

namespace {

const uint8_t Grey = 0x07;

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
    std::vector<dos::Case> cases;
    for (const Row &r : Rows) {
        dos::Case c = {r.Name, machine.Kind, "2024-03-15 12:34:56", "SCRDUMP 07", "",
                       r.Rebuilds ? dos::Shows::Custom : dos::Shows::NoMemory, Grey, 0, 0};
        c.Options = r.Memory;
        c.Program = "UNPDUMP.COM";
        cases.push_back(c);
    }
    std::vector<dos::Result> results = dos::RunRows(
        machine, {UNPDUMP_COM, SETSPY_COM, SCRDUMP_COM, CLKREGS_COM}, cases);
    ASSERT_EQ(results.size(), cases.size());
    const std::string image = dos::ReadFile(CLKSYNC_UNP);
    ASSERT_GT(image.size(), 4096u);
    for (size_t i = 0; i < cases.size(); i++) {
        if (!Rows[i].Rebuilds)
            continue;
        const dos::Outcome &o = results[i].Got;
        SCOPED_TRACE(Rows[i].Name);
        EXPECT_TRUE(o.Out == image) << o.Out.size() << " bytes out, " << image.size() << " expected";
        EXPECT_EQ(o.ErrorLevel, "0\r\n");
        EXPECT_EQ(o.Log, "EXIT 00\r\n");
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

}  // namespace
