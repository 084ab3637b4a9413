// CLKSYNC.COM run in DOSBox: the case table's rows for DOSBox, one DOSBox
// start for each CMOS clock. DOSBox's CMOS clock is the host's as faketime
// fakes it from the start's CMOS time on; the host's clock is only read.
#include <gtest/gtest.h>

#include "tests/dos/case_player.h"
#include "tests/dos/machines.h"

namespace {

class DosBoxStart : public testing::TestWithParam<dos::Start> {};

TEST_P(DosBoxStart, Cases)
{
    dos::PlayStart(dos::DosBoxMachine(), cases::DosBox, GetParam());
}

INSTANTIATE_TEST_SUITE_P(DosBox, DosBoxStart, testing::ValuesIn(dos::StartsOn(cases::DosBox)),
                         [](const testing::TestParamInfo<dos::Start> &info) { return info.param.Name; });

}  // namespace
