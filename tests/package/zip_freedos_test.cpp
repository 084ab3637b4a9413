// The FreeDOS package as a user installs it: CLKSYNC.ZIP unpacked into
// A:\FDOS, the DOS directory, with its folders, and BIN\CLKSYNC run from
// \FDOS on a boot of the FreeDOS diskette, as a row of the DOS case
// player: the report on the screen in its colours, the clocks it read and
// set, ERRORLEVEL 0; and the AUTOEXEC.BAT line its document gives. Without
// the diskette the test is skipped.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/dos/case_player.h"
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
    // The report on FreeDOS's grey, the DOS clock on the CMOS clock; the
    // program from the package's BIN, the DOS directory the current one
    // until the screen is saved.
    const cases::Case report = {"BIN\\CLKSYNC in \\FDOS", cases::FreeDos, {.Cmos = "2001-02-03 04:05:06"},
                                {.Screen = {{cases::Colour::Yellow, " CMOS Clock time:  {cmos}"},
                                            {cases::Colour::Red, " CMOS/DOS Clock differential was: {diff}"},
                                            {cases::Colour::Green, " DOS Clock set to: {cmos}"}},
                                 .Set = true}};
    // The line CLKSYNC.TXT gives for AUTOEXEC.BAT, after a line of the
    // boot: nothing on standard output, ERRORLEVEL 0, and the screen
    // cleared all the same, the boot's line wiped.
    const cases::Case autoexec = {"CLKSYNC /S > NUL after a boot message", cases::FreeDos,
                                  {.Cmos = "2001-02-03 04:05:06", .Args = "/S", .Above = "A boot message"},
                                  {.Set = true}};
    std::vector<dos::Step> steps;
    for (const cases::Case *row : {&report, &autoexec}) {
        dos::Step step = dos::StepFor(machine, *row);
        step.Before += "\r\nCD \\FDOS";
        step.Program = "BIN\\CLKSYNC.COM";
        step.After = "CD \\";
        steps.push_back(step);
    }
    steps[1].Output = "> NUL";
    std::vector<dos::Outcome> outcomes = dos::RunSteps(
        machine, {SETSPY_COM, SCRDUMP_COM, CLKREGS_COM}, "2001-02-03 04:05:06", steps);
    ASSERT_EQ(outcomes.size(), 2u);
    dos::ExpectRow(machine, report, report.After, outcomes[0]);
    dos::ExpectRow(machine, autoexec, autoexec.After, outcomes[1]);
}

}  // namespace
