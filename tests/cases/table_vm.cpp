// The rows of Linux: the RTC device, the time zone and the RTC in
// UTC or local time, the terminal, long options.
#include "tests/cases/case.h"

namespace cases {

const std::vector<Case> &VmRows()
{
    static const std::vector<Case> rows = {};
    return rows;
}

}  // namespace cases
