// CLKSYNC.COM run on a real DOS kernel: the rows of the DOS case table
// (dos_table.cpp) for FreeDOS, one boot of the FreeDOS diskette in qemu
// (SeaBIOS, qemu's CMOS clock started at the row's CMOS time) for each CMOS
// clock. Without the diskette every test is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/dos/dos_cases.h"
#include "tests/dos/freedos_run.h"

namespace fs = std::filesystem;

namespace {

// The screen that SCRDUMP saved for the batch's last row, next to the one
// QMP read from the machine's memory once the batch had finished: SCRDUMP
// must see what is really there.
void ExpectLastScreenSeen(const std::string &folder)
{
    std::string last;
    for (int i = 0; fs::exists(folder + "/C" + std::to_string(i) + ".SCR"); i++)
        last = folder + "/C" + std::to_string(i) + ".SCR";
    ASSERT_FALSE(last.empty());
    EXPECT_TRUE(dos::ReadFile(last) == dos::ReadFile(folder + "/SCREEN.QMP"))
        << last << " differs from the screen in memory";
}

void BootFreeDos(const std::string &folder, const std::string &cmos)
{
    FreeDosRun run;
    run.Image = FREEDOS_IMAGE;
    run.RtcBase = cmos;
    run.RtcBase[10] = 'T';
    std::string problem = RunFreeDos(folder, run);
    EXPECT_EQ(problem, "") << "screen:\n" << dos::ScreenText(dos::ReadFile(folder + "/SCREEN.QMP"));
    if (problem.empty())
        ExpectLastScreenSeen(folder);
}

// The CMOS time is the MC146818's, counting from boot; the rows run within
// a minute or so. CLKREGS T moves the DOS clock to a tick after the CMOS
// second turns, so the differential is off by less than a second; the last
// line is the DOS clock just set, to the second.
const dos::Machine FreeDos = {"FreeDOS", dos::On::FreeDos, BootFreeDos, 120, 1, 0};

class FreeDosBoot : public testing::TestWithParam<std::string> {};

TEST_P(FreeDosBoot, Table)
{
    if (!fs::exists(FREEDOS_IMAGE))
        GTEST_SKIP() << "no FreeDOS diskette at " << FREEDOS_IMAGE
                     << " (CMake cache variable CLKSYNC_FREEDOS_IMAGE)";
    std::vector<dos::Result> results =
        dos::RunCases(FreeDos, {CLKSYNC_COM, SETSPY_COM, SCRDUMP_COM, SETDATE_COM, TICKWAIT_COM,
                                CLKREGS_COM},
                      GetParam());
    // What the rows with files of their own left in them, and on the screen.
    dos::ExpectFiles(results, {
        {"/S >> B:, 12 bytes free", dos::PartText() + "CMOS Clock: ", ""},
        {"/S > B:, full", "", ""},
        {"report > B:, full", "", ""},
        {"/S > read-only file", "kept\r\n", "Can not redirect output to file 'RO.TXT'.\n"},
    });
}

INSTANTIATE_TEST_SUITE_P(FreeDos, FreeDosBoot,
                         testing::ValuesIn(dos::CmosStarts(dos::On::FreeDos)),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return dos::StartName(info.param);
                         });

}  // namespace
