// CLKSYNC.COM run in DOSBox: the rows of the DOS case table (dos_table.cpp)
// for DOSBox, one DOSBox start for each CMOS clock. DOSBox's CMOS clock is
// the host's as faketime fakes it from the row's CMOS time on; the host's
// clock is only read.
#include <gtest/gtest.h>

#include <regex>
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
    const char *const runError = "Runtime error 019 at [0-9A-F]{4}:[0-9A-F]{4}\\.";
    // DOSBox ignores the time set: the DOS clock read back does not hold
    // it, so the program sets it once more from a new reading, and ends
    // with 3.
    const std::string newYear = "2B00 07D0 0101\r\n2D00 0000 0032\r\n";
    const std::string midnight = reading("1999 1231", "0000 0000", "2000 0101") +
                                 reading("2000 0101", "0000 0000", "2000 0101") + newYear +
                                 reading("2000 0101", "0000 0000", "2000 0101") + newYear +
                                 "EXIT 03\r\n";
    // No date and time: the run ends as for a stopped clock.
    const std::string feb30 = reading("2024 0230", "1200 0000", "2024 0230") + "EXIT 02\r\n";
    const std::string year1979 = reading("1979 1231", "1200 0000", "1979 1231") +
                                 reading("1979 1231", "1200 0000", "1979 1231") + "EXIT 03\r\n";
    const std::string hour25 = reading("2024 0315", "2500 0000", "2024 0315") + "EXIT 02\r\n";
    const std::string set = "2B00 07E8 030F\r\n2D00 [0-9A-F ]{9}\r\n";
    const char *const notValid = "CMOS clock reading is not a valid date and time";
    const char *const line = "CMOS Clock: 03/15/24 12:3[4-5]:[0-9]{2}\r\n";
    const char *const shown = " CMOS Clock time:  03/15/24 12:3[45]:[0-9]{2}";
    struct Row {
        const char *Name;
        const char *Spy;
        const char *Args;
        std::string Log;
        const char *ErrorLevel;
        std::string Out;
        const char *Row0;  // the first screen row, as a regular expression
        const char *Row2;  // the start of the third, or ""
        const char *Then = "";  // batch lines after the common ones
        // The whole screen's text rows, a regular expression, in place of
        // Row0 and Row2 (nullptr: those two).
        const char *Screen = nullptr;
    } rows[] = {
        // The message is on the console (handle 2), not in the output file.
        {"stopped, /S", "/C:STOP", "/S", stopped, "2", "", "CMOS clock not running", ""},
        {"stopped, report", "/C:STOP", "", stopped, "2", "", "CMOS clock not running", ""},
        {"midnight between the calls, /S", "/C:19991231-000000-20000101", "/S", midnight,
         "3", "CMOS Clock: 01/01/00 00:00:00\r\n", "", ""},
        {"midnight between the calls", "/C:19991231-000000-20000101", "", midnight, "3",
         "", " CMOS Clock time:  01/01/00 00:00:00", " DOS Clock set to: 01/01/00 "},
        // A date out of DOS's range: nothing is set, the run ends with 3;
        // the last line shows the DOS clock as it is.
        {"1979", "/C:19791231-120000-19791231", "", year1979, "3", "",
         " CMOS Clock time:  12/31/79 12:00:00", " DOS Clock set to: 03/15/24 "},
        {"into 2100 during the run", "/C:20991231-235959-21000101-000000", "",
         reading("2099 1231", "2359 5900", "2099 1231") + reading("2100 0101", "0000 0000", "2100 0101") +
             "EXIT 03\r\n",
         "3", "", " CMOS Clock time:  12/31/99 23:59:59", " DOS Clock set to: 03/15/24 "},
        // DOSBox would take a 30 February (it checks only the month's
        // range); the program no longer hands it one.
        {"30 February", "/C:20240230-120000-20240230", "", feb30, "2", "", notValid, ""},
        {"hour 25", "/C:20240315-250000-20240315", "", hour25, "2", "", notValid, ""},
        // DOS refuses the date (SETSPY /F:2B): the time is not set either.
        {"DOS refuses the date", "/F:2B", "", "2B00 07E8 030F\r\nEXIT 03\r\n", "3", "", shown,
         " DOS Clock set to: 03/15/24 12:3"},
        // DOS refuses the time after taking the date (/F:2D): 3, no second try.
        {"DOS refuses the time", "/F:2D", "", set + "EXIT 03\r\n", "3", "", shown,
         " DOS Clock set to: 03/15/24 12:3"},
        // DOSBox never sets the carry itself: SETSPY's pass-through plays a
        // BIOS that sets it once while the clock updates, one that keeps
        // setting it from the second reading on, one that leaves the
        // caller's carry, and one without the calls.
        {"carry on the first date call, /S", "/K:1", "/S",
         dos::SpyCarry("04") + dos::SpyPassed(6) + set + "EXIT 00\r\n", "0", line, "", ""},
        {"carry at the second reading, /S", "/K:4", "/S",
         dos::SpyPassed(3) + dos::SpyCarry("04") + dos::SpyPassed(3) + set + "EXIT 00\r\n", "0", line, "", ""},
        {"carry from the second reading on, /S", "/K:4+", "/S",
         dos::SpyPassed(3) + "(" + dos::SpyCarry("04") + ")+EXIT 02\r\n", "2", line, "CMOS clock not running", ""},
        {"a BIOS that keeps the caller's carry", "/L", "", dos::SpyPassed(6) + set + "EXIT 00\r\n", "0", "",
         shown, " DOS Clock set to: 03/15/24 12:3"},
        {"a BIOS without the calls, /S", "/U", "/S",
         "0400 0000 0000\r\n0200 0000 0000\r\n0400 0000 0000\r\nEXIT 02\r\n", "2", "", notValid, ""},
        // The runtime error report goes to the console when standard output
        // is what failed.
        {"report, handle 1 closed", "/X", "", "EXIT 06\r\n", "6", "",
         "Runtime error 006 at [0-9A-F]{4}:[0-9A-F]{4}\\.", ""},
        // A run that cannot read the clock leaves the screen as it was.
        {"stopped, screen kept", "/C:STOP", "", stopped, "2", "", "", "", "ECHO kept above",
         "kept above\nCMOS clock not running\n"},
        {"month 13, screen kept", "/C:20241315-120000-20241315", "",
         reading("2024 1315", "1200 0000", "2024 1315") + "EXIT 02\r\n", "2", "", "", "", "ECHO kept above",
         "kept above\nCMOS clock reading is not a valid date and time\n"},
        // Fail, at once and without a prompt: the error is the extended one
        // (19, write-protected), nothing is set. The runtime error report
        // goes to the console, as standard output is what failed.
        {"a device error, /S", "/E:40", "/S", failed + "EXIT 13\r\n", "19", "", runError, ""},
        {"an error at the commit, /S", "/E:68", "/S", failed + "EXIT 13\r\n", "19",
         "CMOS Clock: 03/15/24 12:3[4-5]:[0-9]{2}\r\n", runError, ""},
        {"an error at the commit", "/E:68", "", failed + "EXIT 13\r\n", "19", "", runError, ""},
        // Nothing was written to the device: the run goes through.
        {"a device error, nothing written", "/E:40", "", "2B00 07E8 030F\r\n2D00 [0-9A-F ]{9}\r\nEXIT 00\r\n",
         "0", "", " CMOS Clock time:  03/15/24 12:3[45]:[0-9]{2}", " DOS Clock set to: 03/15/24 12:3"},
        // DOSBox's CMOS clock honours the binary mode of register B (not the
        // 12-hour one, nor writes of the time): its registers are then no
        // packed BCD, and nothing is set. The last row: the clock stays in
        // binary mode.
        {"binary mode, /S", "", "/S", "EXIT 02\r\n", "2", "", notValid, "", "CLKREGS B 240315123456"},
    };
    std::vector<dos::Case> cases;
    std::vector<std::string> befores;
    befores.reserve(sizeof rows / sizeof rows[0]);
    for (const Row &r : rows) {
        // Each run starts from the faked date: a run before may have set
        // another. DOSBox's own time of day falls behind its CMOS clock (the
        // host's) by a second or so while it runs; a set it ignores holds
        // only when the DOS clock already agrees with the reading, so the
        // DOS clock is put on the CMOS clock first (CLKREGS T 0).
        befores.push_back(std::string("SETDATE 20240315\r\nSCRDUMP 07\r\nCLKREGS T 0") +
                          (*r.Then ? "\r\n" : "") + r.Then);
        dos::Case c = {r.Name, dos::On::DosBox, "2024-03-15 12:34:56", "", r.Args, dos::Shows::Custom, Grey, 0, 0};
        c.Options = r.Spy;
        cases.push_back(c);
    }
    for (size_t i = 0; i < cases.size(); i++)
        cases[i].Before = befores[i].c_str();
    std::vector<dos::Result> results = dos::RunRows(DosBox, Programs, cases);
    ASSERT_EQ(results.size(), cases.size());
    for (size_t i = 0; i < cases.size(); i++) {
        const Row &r = rows[i];
        const dos::Outcome &o = results[i].Got;
        SCOPED_TRACE(r.Name);
        if (r.Screen)
            dos::ExpectSpyScreen(o, r.Log, r.ErrorLevel, r.Out, r.Screen);
        else
            dos::ExpectSpyRow(o, r.Log, r.ErrorLevel, r.Out, r.Row0, r.Row2, Grey);
    }
}

}  // namespace
