// One boot of the FreeDOS diskette in qemu for a host test: SeaBIOS or
// Bochs's BIOS, qemu's MC146818 CMOS clock started at a given instant, a
// batch file of the test's run from AUTOEXEC.BAT, the files exchanged
// through mtools.
#ifndef CLKSYNC_TESTS_FREEDOS_RUN_H
#define CLKSYNC_TESTS_FREEDOS_RUN_H

#include <string>
#include <vector>

// The PC's BIOS. SeaBIOS is qemu's own (-M pc). Bochs's BIOS (Debian's
// bochsbios) boots only an ISA PC (-M isapc; on -M pc it hangs after "IDE
// time out"), and reads no option ROMs from qemu, so the VGA BIOS
// (Debian's vgabios) is loaded at C0000h by hand. The two answer INT 1Ah
// 04h's century differently: SeaBIOS from a byte of its own memory, which
// only INT 1Ah 05h moves, Bochs's from CMOS register 32h.
enum class Bios { SeaBios, Bochs };

struct FreeDosRun {
    std::string Image;        // the boot diskette; only a copy of it is written
    std::string RtcBase;      // qemu's -rtc base, "YYYY-MM-DDThh:mm:ss"
    // A batch that hangs ends the boot. A guard, not a measure: the longest
    // table takes half a minute on an idle host, and many times that beside
    // other emulators, whose load qemu's clock does not see.
    int TimeoutSeconds = 600;
    Bios With = Bios::SeaBios;
    std::vector<std::string> QemuArgs;  // more of qemu's options, such as a drive
};

// Boots a copy of the diskette with every file and sub-folder of folder on
// A: and an AUTOEXEC.BAT that calls RUN.BAT and then writes DONE.TXT; a
// file of folder without write permission is read-only on A:, and folder/B.IMG,
// when there is one, is drive B:. Once DONE.TXT is there, the screen (80x25
// cells, then the cursor's row and column, as SCRDUMP writes them) is saved
// from the machine's memory through QMP to folder/SCREEN.QMP, qemu quits,
// and the files of A: come back into folder, those of B: into folder/B.
// Gives "" or what went wrong (no DONE.TXT in time, qemu or mtools failing).
std::string RunFreeDos(const std::string &folder, const FreeDosRun &run);

#endif
