// The rows of the case table (tests/cases) played on a DOS machine: each
// row's Before made a step of the batch (dos_runner.h), its After checked
// against what the step left.
//
// Rows with the same CMOS clock run on one start of the machine; on a
// machine whose BIOS sets the CMOS clock (FreeDOS) each row puts both
// clocks at its moment first, on DOSBox the start is the row's clock, as
// faketime fakes it. Then the DOS clock is moved DosBehind off the CMOS
// clock: whole days through the DOS date (SETDATE), the rest through the
// BIOS tick count that DOS keeps its time in (CLKREGS T), so the CMOS
// clock stays as it is.
#ifndef CLKSYNC_TESTS_DOS_CASE_PLAYER_H
#define CLKSYNC_TESTS_DOS_CASE_PLAYER_H

#include <ostream>
#include <string>
#include <vector>

#include "tests/cases/case.h"
#include "tests/dos/dos_runner.h"

namespace dos {

// One start of a machine and the rows it plays, in table order.
struct Start {
    std::string Name;  // for the test: the section, the CMOS clock's digits
    std::string Cmos;
    bool ProtectedB;   // drive B: the write-protected diskette, not the full one
    std::vector<const cases::Case *> Rows;
};

inline void PrintTo(const Start &start, std::ostream *out) { *out << start.Name; }

// The starts for the rows of one machine (a single On bit: cases::DosBox,
// cases::FreeDosSeaBios, cases::FreeDosBochs).
std::vector<Start> StartsOn(unsigned machine);

// The step that plays the row on the machine, and the checks of what it
// left against what the row wants there.
Step StepFor(const Machine &machine, const cases::Case &row);
void ExpectRow(const Machine &machine, const cases::Case &row, const cases::Want &want,
               const Outcome &outcome);

// Plays the start's rows on the machine, kind its On bit, and checks each.
void PlayStart(const Machine &machine, unsigned kind, const Start &start);

}  // namespace dos

#endif
