// The rows of the DOS machines and the simulated PC: faults of the BIOS's
// clock calls, readings that are no date and time, DOS refusing a set,
// and the DOS machines' own apparatus (memory, diskettes, display pages).
#include "tests/cases/case.h"

namespace cases {

const std::vector<Case> &DosRows()
{
    static const std::vector<Case> rows = {};
    return rows;
}

}  // namespace cases
