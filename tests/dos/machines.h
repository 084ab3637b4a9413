// The DOS machines that the case tables run on, for every suite and tool
// that runs rows of its own or of the table.
#ifndef CLKSYNC_TESTS_DOS_MACHINES_H
#define CLKSYNC_TESTS_DOS_MACHINES_H

#include <string>
#include <vector>

#include "tests/dos/dos_cases.h"

namespace dos {

// DOSBox with the folder as C: and its B.IMG, when there is one, as B:.
// Its CMOS clock is the host's as faketime fakes it from the start on.
Machine DosBoxMachine();

// A boot of the FreeDOS diskette image in qemu, the folder's files on A:;
// qemu gets the options given too.
Machine FreeDosMachine(const std::string &image, const std::vector<std::string> &qemu = {});

}  // namespace dos

#endif
