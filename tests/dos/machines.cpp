#include "tests/dos/machines.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/dos/dosbox_run.h"
#include "tests/dos/fat_image.h"
#include "tests/dos/freedos_run.h"

namespace fs = std::filesystem;

namespace dos {

namespace {

// The folder's B.IMG is drive B:, through DOSBox's own FAT driver; its
// files come back into folder/B.
void RunInDosBox(const std::string &folder, const std::string &cmos)
{
    std::string driveB = folder + "/B.IMG";
    DosBoxRun run;
    if (fs::exists(driveB))
        run.Commands = "imgmount b \"" + driveB + "\" -t floppy > NUL\n";
    run.Commands += "call RUN.BAT\n";
    run.FakeTime = cmos;
    // A hang ends the run; the longest table takes half a minute on an
    // idle host, many times that beside other emulators.
    run.TimeoutSeconds = 900;
    EXPECT_EQ(RunDosBox(folder, run), 0) << "DOSBox in " << folder;
    if (fs::exists(driveB)) {
        EXPECT_TRUE(CopyFilesOut(driveB, folder + "/B"));
    }
}

// The screen that SCRDUMP saved for the batch's last row, next to the one
// QMP read from the machine's memory once the batch had finished: SCRDUMP
// must see what is really there.
void ExpectLastScreenSeen(const std::string &folder)
{
    std::string last;
    for (size_t i = 0; fs::exists(StepFile(folder, i, "SCR")); i++)
        last = StepFile(folder, i, "SCR");
    ASSERT_FALSE(last.empty());
    EXPECT_TRUE(ReadFile(last) == ReadFile(folder + "/SCREEN.QMP"))
        << last << " differs from the screen in memory";
}

void BootFreeDos(const std::string &image, Bios bios, const std::vector<std::string> &qemu,
                 const std::string &folder, const std::string &cmos)
{
    FreeDosRun run;
    run.Image = image;
    run.With = bios;
    run.QemuArgs = qemu;
    run.RtcBase = cmos;
    run.RtcBase[10] = 'T';
    std::string problem = RunFreeDos(folder, run);
    EXPECT_EQ(problem, "") << "screen:\n" << ScreenText(ReadFile(folder + "/SCREEN.QMP"));
    if (problem.empty())
        ExpectLastScreenSeen(folder);
}

}  // namespace

// The program reads the CMOS clock a moment after its row begins; DOSBox's
// DOS time is its own, a second or two from the CMOS clock's. DOSBox's
// BIOS ignores CMOS writes: its CMOS clock is the host's, as faketime
// fakes it from the start of DOSBox on, which takes a second or so.
Machine DosBoxMachine()
{
    return {"DOSBox", RunInDosBox, 30, 2, 2, false};
}

// The CMOS time is the MC146818's, counting from boot, or from a row's set
// (the BIOS writes it). CLKREGS T moves the DOS clock to a tick after the
// CMOS second turns, so the differential is off by less than a second; the
// last line is the DOS clock just set, to the second.
Machine FreeDosMachine(const std::string &image, Bios bios, const std::vector<std::string> &qemu)
{
    auto boot = [image, bios, qemu](const std::string &folder, const std::string &cmos) {
        BootFreeDos(image, bios, qemu, folder, cmos);
    };
    return {bios == Bios::Bochs ? "FreeDOS on Bochs's BIOS" : "FreeDOS", boot, 30, 1, 0, true};
}

Machine FreeDosProtectedB(const std::string &image, Bios bios)
{
    Machine machine = FreeDosMachine(image, bios);
    machine.Run = [image, bios](const std::string &folder, const std::string &cmos) {
        // In the boot's own folder, which does not go onto A:.
        std::string dir = folder + "/qemu", disk = dir + "/PROTECTED.IMG";
        fs::create_directory(dir);
        fs::remove(folder + "/B.IMG");
        WriteFile(dir + "/LOG.TXT", "kept\r\n");
        ASSERT_EQ(system(("mformat -C -f 1440 -i " + ShellQuoted(disk) + " :: && mcopy -i " +
                          ShellQuoted(disk) + " " + ShellQuoted(dir + "/LOG.TXT") + " ::")
                             .c_str()),
                  0);
        BootFreeDos(image, bios, {"-drive", "file=" + disk + ",format=raw,if=floppy,index=1,readonly=on"},
                    folder, cmos);
    };
    return machine;
}

}  // namespace dos
