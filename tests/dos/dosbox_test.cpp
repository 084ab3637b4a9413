// CLKSYNC.COM run in DOSBox: the rows of the DOS case table (dos_table.cpp)
// for DOSBox, one DOSBox start for each CMOS clock. DOSBox's CMOS clock is
// the host's as faketime fakes it from the row's CMOS time on; the host's
// clock is only read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/dos/dos_cases.h"
#include "tests/dos/machines.h"

namespace {

const dos::Machine DosBox = dos::DosBoxMachine();

class DosBoxStart : public testing::TestWithParam<std::string> {};

const std::vector<std::string> Programs = {CLKSYNC_COM, SETSPY_COM,   SCRDUMP_COM,
                                           SETDATE_COM, TICKWAIT_COM, CLKREGS_COM};

const uint8_t Grey = 0x07;

TEST_P(DosBoxStart, Table)
{
    std::vector<dos::Result> results = dos::RunCases(DosBox, Programs, GetParam());
    // What the rows with files of their own left in them.
    dos::ExpectFiles(results, {
        {"/S >> B:, 12 bytes free", dos::PartText() + "CMOS Clock: ", ""},
        {"/S > B:, full", "", ""},
        {"report > B:, full", "", ""},
    });
}

INSTANTIATE_TEST_SUITE_P(DosBox, DosBoxStart, testing::ValuesIn(dos::CmosStarts(dos::On::DosBox)),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return dos::StartName(info.param);
                         });

// What SETSPY makes of the machine. Its own CMOS clock through INT 1Ah:
// one that is not running, one whose date changes between the calls, and
// readings that DOS refuses to set; the log has the child's clock calls
// (function, CX, DX as answered) and its set calls; DOSBox keeps its own
// time but takes a new date. A write-protected disk behind standard
// output, met at a write (a device) or at the commit (a disk, when DOS
// writes out its buffers): the log has the answers of the program's
// critical-error handler (24 03: Fail). Standard output and the log are
// matched as regular expressions, and so is the first screen row.
TEST(DosBox, MachineTable)
{
    // One reading: date, time, date; a second date that differs asks the
    // time again.
    auto reading = dos::SpyReading;
    const std::string stopped = dos::SpyStopped;
    const std::string failed = "2403 0000 0000\r\n";
    const std::string runError = "Runtime error 019 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n";
    const std::string midnight = reading("1999 1231", "0000 0000", "2000 0101") +
                                 reading("2000 0101", "0000 0000", "2000 0101") +
                                 "2B00 07D0 0101\r\n2D00 0000 0032\r\n";
    const std::string feb30 = reading("2024 0230", "1200 0000", "2024 0230") +
                              reading("2024 0230", "1200 0000", "2024 0230") +
                              "2B00 07E8 021E\r\n2D00 0C00 0032\r\nEXIT 00\r\n";
    const std::string year1979 = reading("1979 1231", "1200 0000", "1979 1231") +
                                 reading("1979 1231", "1200 0000", "1979 1231") +
                                 "2B00 07BB 0C1F\r\n2D00 0C00 0032\r\nEXIT 03\r\n";
    const std::string hour25 = reading("2024 0315", "2500 0000", "2024 0315") +
                               reading("2024 0315", "2500 0000", "2024 0315") +
                               "2B00 07E8 030F\r\n2D00 1900 0032\r\nEXIT 03\r\n";
    struct Row {
        const char *Name;
        const char *Spy;
        const char *Args;
        std::string Log;
        const char *ErrorLevel;
        std::string Out;
        const char *Row0;  // the first screen row, as a regular expression
        const char *Row2;  // the start of the third, or ""
    } rows[] = {
        // The message is on the console (handle 2), not in the output file.
        {"stopped, /S", "/C:STOP", "/S", stopped, "2", "", "CMOS clock not running", ""},
        {"stopped, report", "/C:STOP", "", stopped, "2", "", "CMOS clock not running", ""},
        {"midnight between the calls, /S", "/C:19991231-000000-20000101", "/S", midnight + "EXIT 00\r\n",
         "0", "CMOS Clock: 01/01/00 00:00:00\r\n", "", ""},
        {"midnight between the calls", "/C:19991231-000000-20000101", "", midnight + "EXIT 00\r\n", "0",
         "", " CMOS Clock time:  01/01/00 00:00:00", " DOS Clock set to: 01/01/00 "},
        // Refused: the run ends with 3; the last line shows what DOS kept.
        {"1979", "/C:19791231-120000-19791231", "", year1979, "3", "",
         " CMOS Clock time:  12/31/79 12:00:00", " DOS Clock set to: 03/15/24 "},
        // DOSBox checks only the month's range and takes a 30 February
        // (a real DOS refuses it): for DOSBox the run went through.
        {"30 February", "/C:20240230-120000-20240230", "", feb30, "0", "",
         " CMOS Clock time:  02/30/24 12:00:00", " DOS Clock set to: 02/30/24 "},
        {"hour 25", "/C:20240315-250000-20240315", "", hour25, "3", "",
         " CMOS Clock time:  03/15/24 25:00:00", " DOS Clock set to: 03/15/24 "},
        // Fail, at once and without a prompt: the error is the extended one
        // (19, write-protected), nothing is set. The report meets the
        // device too.
        {"a device error, /S", "/E:40", "/S", failed + failed + failed + "EXIT 13\r\n", "19", "", "", ""},
        {"an error at the commit, /S", "/E:68", "/S", failed + "EXIT 13\r\n", "19",
         "CMOS Clock: 03/15/24 12:3[4-5]:[0-9]{2}\r\n" + runError, "", ""},
        {"an error at the commit", "/E:68", "", failed + "EXIT 13\r\n", "19", runError, "", ""},
        // Nothing was written to the device: the run goes through.
        {"a device error, nothing written", "/E:40", "", "2B00 07E8 030F\r\n2D00 [0-9A-F ]{9}\r\nEXIT 00\r\n",
         "0", "", " CMOS Clock time:  03/15/24 12:3[45]:[0-9]{2}", " DOS Clock set to: 03/15/24 12:3"},
    };
    std::vector<dos::Case> cases;
    for (const Row &r : rows) {
        // Each run starts from the faked date: a run before may have set another.
        dos::Case c = {r.Name, dos::On::DosBox, "2024-03-15 12:34:56", "SETDATE 20240315\r\nSCRDUMP 07",
                       r.Args, dos::Shows::Custom, Grey, 0, 0};
        c.Options = r.Spy;
        cases.push_back(c);
    }
    std::vector<dos::Result> results = dos::RunRows(DosBox, Programs, cases);
    ASSERT_EQ(results.size(), cases.size());
    for (size_t i = 0; i < cases.size(); i++) {
        const Row &r = rows[i];
        const dos::Outcome &o = results[i].Got;
        SCOPED_TRACE(r.Name);
        dos::ExpectSpyRow(o, r.Log, r.ErrorLevel, r.Out, r.Row0, r.Row2, Grey);
    }
}

}  // namespace
