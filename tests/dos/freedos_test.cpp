// CLKSYNC.COM run on a real DOS kernel: the case table's rows for FreeDOS,
// one boot of the FreeDOS diskette in qemu (qemu's CMOS clock started at
// the start's CMOS time) for each CMOS clock, and one more with a
// write-protected diskette in B: for the rows that need it; all of it on
// SeaBIOS (tests FreeDos/...) and again on Bochs's BIOS (FreeDosBochs/...).
// Without the diskette every test is skipped.
//
// On an AT, setting the DOS date or time writes the CMOS clock too, so
// every row reads both clocks back at the end and checks where the CMOS
// clock is: where the row put it, or what the run set, run on since.
//
// What FreeDOS cannot play, and so has no row: a CMOS clock that is not
// running through the BIOS itself (SETSPY plays it): SeaBIOS sets the
// carry only when the update-in-progress bit of register 0Ah stays set
// for 15 ms, and qemu clears that bit whenever the clock is halted (the
// SET bit of register 0Bh, the divider bits of 0Ah in reset or out of
// their running values), and a latched one at the end of the update, 244
// us on; halted so, the clock reads its last time without the carry. AUX
// and PRN with no port behind them (qemu -serial none -parallel none) meet
// no error: the writes go through.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tests/dos/case_player.h"
#include "tests/dos/machines.h"

namespace {

// A start of the rows for one BIOS: its On bit, the boot's BIOS.
struct BiosStart {
    unsigned On;
    Bios With;
    dos::Start Start;
};

void PrintTo(const BiosStart &start, std::ostream *out) { *out << start.Start.Name; }

std::vector<BiosStart> StartsFor(unsigned on, Bios bios)
{
    std::vector<BiosStart> starts;
    for (const dos::Start &start : dos::StartsOn(on))
        starts.push_back({on, bios, start});
    return starts;
}

class FreeDosBoot : public testing::TestWithParam<BiosStart> {};

TEST_P(FreeDosBoot, Cases)
{
    if (!std::filesystem::exists(FREEDOS_IMAGE))
        GTEST_SKIP() << "no FreeDOS diskette at " << FREEDOS_IMAGE
                     << " (CMake cache variable CLKSYNC_FREEDOS_DISKETTE)";
    const BiosStart &start = GetParam();
    dos::PlayStart(start.Start.ProtectedB ? dos::FreeDosProtectedB(FREEDOS_IMAGE, start.With)
                                          : dos::FreeDosMachine(FREEDOS_IMAGE, start.With),
                   start.On, start.Start);
}

std::string StartName(const testing::TestParamInfo<BiosStart> &info) { return info.param.Start.Name; }

INSTANTIATE_TEST_SUITE_P(FreeDos, FreeDosBoot,
                         testing::ValuesIn(StartsFor(cases::FreeDosSeaBios, Bios::SeaBios)), StartName);
INSTANTIATE_TEST_SUITE_P(FreeDosBochs, FreeDosBoot,
                         testing::ValuesIn(StartsFor(cases::FreeDosBochs, Bios::Bochs)), StartName);

}  // namespace
