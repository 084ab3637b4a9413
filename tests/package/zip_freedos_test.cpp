// The FreeDOS package as a user installs it: CLKSYNC.ZIP unpacked into
// A:\FDOS, the DOS directory, with its folders, and BIN\CLKSYNC run from
// \FDOS on a boot of the FreeDOS diskette, as a row of the DOS case
// harness: the report on the screen in its colours, the clocks it read and
// set, ERRORLEVEL 0; and the AUTOEXEC.BAT line its document gives. Without
// the diskette the test is skipped.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/dos/dos_cases.h"
#include "tests/dos/fat_image.h"
#include "tests/dos/machines.h"

namespace {

TEST(FreeDosPackage, RunsFromItsFolder)
{
    if (!std::filesystem::exists(FREEDOS_IMAGE))
        GTEST_SKIP() << "no FreeDOS diskette at " << FREEDOS_IMAGE;
    dos::Machine machine = dos::FreeDosMachine(FREEDOS_IMAGE);
    auto boot = machine.Run;
    machine.Run = [boot](const std::string &folder, const std::string &cmos) {
        std::string unzip = "unzip -q " + ShellQuoted(CLKSYNC_ZIP) + " -d " +
                            ShellQuoted(folder + "/FDOS");
        ASSERT_EQ(system(unzip.c_str()), 0) << unzip;
        boot(folder, cmos);
    };
    // The report on FreeDOS's grey, the DOS clock on the CMOS clock since
    // the boot; the program from the package's BIN, the DOS directory the
    // current one until the screen is saved.
    dos::Case row = {"BIN\\CLKSYNC in \\FDOS", dos::On::FreeDos, "2001-02-03 04:05:06",
                     "CD \\FDOS", "", dos::Shows::Report, 0x07, 0, 0};
    row.Program = "BIN\\CLKSYNC.COM";
    row.After = "CD \\";
    // The line CLKSYNC.TXT gives for AUTOEXEC.BAT, after a line of the
    // boot: nothing on standard output, ERRORLEVEL 0, and the screen
    // cleared all the same, the boot's line wiped.
    dos::Case autoexec = {"CLKSYNC /S > NUL after a boot message", dos::On::FreeDos,
                          "2001-02-03 04:05:06", "CD \\FDOS\r\nECHO A boot message", "/S",
                          dos::Shows::Custom, 0x07, 0, 0, "> NUL"};
    autoexec.Program = row.Program;
    autoexec.After = row.After;
    std::vector<dos::Result> results =
        dos::RunRows(machine, {SETSPY_COM, SCRDUMP_COM, CLKREGS_COM}, {row, autoexec});
    ASSERT_EQ(results.size(), 2u);
    const dos::Outcome &o = results[1].Got;
    EXPECT_EQ(o.ErrorLevel, "0\r\n");
    EXPECT_EQ(o.Out, "");
    dos::ExpectBlankFrom(o, 0, 0x07);
}

}  // namespace
