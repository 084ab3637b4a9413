// The DOS machines, for every suite and tool that runs steps on them.
#ifndef CLKSYNC_TESTS_DOS_MACHINES_H
#define CLKSYNC_TESTS_DOS_MACHINES_H

#include <string>
#include <vector>

#include "tests/dos/dos_runner.h"
#include "tests/dos/freedos_run.h"

namespace dos {

// DOSBox with the folder as C: and its B.IMG, when there is one, as B:.
// Its CMOS clock is the host's as faketime fakes it from the start on.
Machine DosBoxMachine();

// A boot of the FreeDOS diskette image in qemu with the BIOS, the folder's
// files on A:; qemu gets the options given too.
Machine FreeDosMachine(const std::string &image, Bios bios = Bios::SeaBios,
                       const std::vector<std::string> &qemu = {});

// The same boot with drive B: a write-protected diskette (qemu's read-only
// drive, which the floppy controller reports as protected) holding
// LOG.TXT, "kept" CR LF, in place of the full one.
Machine FreeDosProtectedB(const std::string &image, Bios bios);

}  // namespace dos

#endif
