// CLKSYNC.COM run on a real DOS kernel: the rows of the DOS case table
// (dos_table.cpp) for FreeDOS, one boot of the FreeDOS diskette in qemu
// (SeaBIOS, qemu's CMOS clock started at the row's CMOS time) for each CMOS
// clock. Without the diskette every test is skipped.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/dos/dos_cases.h"
#include "tests/dos/machines.h"

namespace fs = std::filesystem;

namespace {

const dos::Machine FreeDos = dos::FreeDosMachine(FREEDOS_IMAGE);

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
