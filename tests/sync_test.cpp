// The synchronisation run on the simulated PC: what it shows, what it sets
// and how it fails.
#include <regex>

#include <gtest/gtest.h>

#include "tests/helpers.h"

namespace {

struct Moment {
    int year, month, day, hour, minute, second, hundredths;
};

void Prepare(const Moment &cmos, const Moment &dos, std::vector<std::string> args = {})
{
    SimReset();
    Sim().Args = args;
    SetCmos(cmos.year, cmos.month, cmos.day, cmos.hour, cmos.minute, cmos.second);
    SetDos(dos.year, dos.month, dos.day, dos.hour, dos.minute, dos.second, dos.hundredths);
}

std::string Differential()
{
    const std::string label = " CMOS/DOS Clock differential was: ";
    std::string row = SimScreenRow(1);
    return row.rfind(label, 0) == 0 ? row.substr(label.size()) : "(no line: " + row + ")";
}


}  // namespace

TEST(Sync, DifferentialTable)
{
    struct { Moment cmos, dos; const char *shown; } cases[] = {
        {{2024, 5, 6, 12, 0, 0, 0}, {2024, 5, 6, 12, 0, 0, 40}, "-00:00"},
        {{2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 12, 0, 0, 0}, "00:30"},
        {{2024, 5, 6, 12, 0, 0, 0}, {2024, 5, 6, 12, 0, 30, 0}, "-00:30"},
        {{2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 12, 0, 0, 50}, "00:29"},
        {{2024, 5, 7, 12, 0, 0, 0}, {2024, 5, 6, 12, 0, 0, 0}, "24:00:00"},
        {{2024, 5, 6, 13, 2, 5, 0}, {2024, 5, 6, 12, 0, 0, 0}, "1:02:05"},
        {{2024, 5, 6, 12, 0, 0, 0}, {2024, 5, 6, 13, 2, 5, 50}, "-1:02:05"},
        {{2024, 1, 1, 0, 0, 1, 0}, {2023, 12, 31, 23, 59, 59, 0}, "00:02"},
        {{2024, 5, 6, 12, 0, 0, 0}, {2024, 5, 6, 12, 0, 0, 0}, "00:00"},
        // 2079-06-06 has day number 0: the CMOS clock seems 65535 days behind.
        {{2079, 6, 6, 0, 0, 0, 0}, {2079, 6, 5, 0, 0, 0, 0}, "-1572840:00:00"},
        {{2079, 6, 5, 0, 0, 0, 0}, {1980, 1, 1, 0, 0, 0, 0}, "871560:00:00"},
        // DOS reads hour 24 for a while after midnight on some machines.
        {{2024, 5, 7, 0, 0, 5, 0}, {2024, 5, 6, 24, 0, 0, 0}, "00:05"},
    };
    for (auto &c : cases) {
        Prepare(c.cmos, c.dos);
        ASSERT_EQ(SimRun(), 0);
        EXPECT_EQ(Differential(), c.shown) << "CMOS " << c.cmos.hour << ":" << c.cmos.minute
                                           << ":" << c.cmos.second;
    }
}

TEST(Sync, TransferTable)
{
    const TransferCase cases[] = {
        {"plain", {0x20, 0x24, 0x05, 0x06}, {0x12, 0x34, 0x56},
         {"DosSetDate 2024 5 6", "DosSetTime 12 34 56 50"}, " DOS Clock set to: 05/06/24 12:34:56"},
        {"1999", {0x19, 0x99, 0x12, 0x31}, {0x23, 0x59, 0x59},
         {"DosSetDate 1999 12 31", "DosSetTime 23 59 59 50"}, " DOS Clock set to: 12/31/99 23:59:59"},
        {"2000", {0x20, 0x00, 0x01, 0x01}, {0x00, 0x00, 0x00},
         {"DosSetDate 2000 1 1", "DosSetTime 0 0 0 50"}, " DOS Clock set to: 01/01/00 00:00:00"},
        {"century 00, year 95", {0x00, 0x95, 0x06, 0x15}, {0x08, 0x00, 0x01},
         {"DosSetDate 1995 6 15", "DosSetTime 8 0 1 50"}, " DOS Clock set to: 06/15/95 08:00:01"},
        {"century 00, year 05", {0x00, 0x05, 0x06, 0x15}, {0x08, 0x00, 0x01},
         {"DosSetDate 2005 6 15", "DosSetTime 8 0 1 50"}, " DOS Clock set to: 06/15/05 08:00:01"},
        {"century 00, year 80", {0x00, 0x80, 0x01, 0x02}, {0x08, 0x00, 0x01},
         {"DosSetDate 1980 1 2", "DosSetTime 8 0 1 50"}, " DOS Clock set to: 01/02/80 08:00:01"},
        {"century 00, year 79", {0x00, 0x79, 0x01, 0x02}, {0x08, 0x00, 0x01},
         {"DosSetDate 2079 1 2", "DosSetTime 8 0 1 50"}, " DOS Clock set to: 01/02/79 08:00:01"},
        // A three-digit or five-digit year is no date to set; the time
        // still is.
        {"century 01", {0x01, 0x95, 0x06, 0x15}, {0x08, 0x00, 0x01},
         {"DosSetTime 8 0 1 50"}, " DOS Clock set to: 01/01/24 08:00:01"},
        {"century FF", {0xFF, 0x95, 0x06, 0x15}, {0x08, 0x00, 0x01},
         {"DosSetTime 8 0 1 50"}, " DOS Clock set to: 01/01/24 08:00:01"},
        // DOS refuses what no calendar holds and keeps its clock.
        {"month 1Ah", {0x20, 0x24, 0x1A, 0x06}, {0x12, 0x00, 0x00},
         {"DosSetDate 2024 20 6 refused", "DosSetTime 12 0 0 50"}, " DOS Clock set to: 01/01/24 12:00:00"},
        {"30 February", {0x20, 0x24, 0x02, 0x30}, {0x12, 0x00, 0x00},
         {"DosSetDate 2024 2 30 refused", "DosSetTime 12 0 0 50"}, " DOS Clock set to: 01/01/24 12:00:00"},
        {"hour 25h", {0x20, 0x24, 0x05, 0x06}, {0x25, 0x00, 0x00},
         {"DosSetDate 2024 5 6", "DosSetTime 25 0 0 50 refused"}, " DOS Clock set to: 05/06/24 00:00:00"},
        {"stopped clock", {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF},
         {}, " DOS Clock set to: 01/01/24 00:00:00"},
    };
    ExpectTransfers(cases);
}

// The clocks tick while the run goes on: each reading is of one instant,
// and the clock is set from the CMOS clock as it reads at the moment of
// setting, however long the lines before took to write.
TEST(Sync, ClocksMovingDuringTheRunTable)
{
    struct {
        const char *name;
        std::vector<std::string> args;
        Moment cmos, dos;
        void (*moves)();
        const char *firstLine;  // screen row 0, or the line on standard output
        const char *differential;
        std::vector<std::string> calls;
    } cases[] = {
        {"midnight between the CMOS calls", {}, {1999, 12, 31, 23, 59, 59, 0}, {1999, 12, 31, 23, 59, 59, 0},
         [] { Sim().AfterRtcCall = [] { if (Sim().RtcCalls == 1) SetCmos(2000, 1, 1, 0, 0, 0); }; },
         " CMOS Clock time:  01/01/00 00:00:00", "00:01",
         {"DosSetDate 2000 1 1", "DosSetTime 0 0 0 50"}},
        // Clocks that agree, read at midnight: no day between them.
        {"midnight between the DOS calls", {}, {2000, 1, 1, 0, 0, 0, 0}, {1999, 12, 31, 23, 59, 59, 99},
         [] { Sim().AfterDosGetCall = [] { if (Sim().DosGetCalls == 1) SetDos(2000, 1, 1, 0, 0, 0, 0); }; },
         " CMOS Clock time:  01/01/00 00:00:00", "00:00",
         {"DosSetDate 2000 1 1", "DosSetTime 0 0 0 50"}},
        // Standard output takes 20 seconds: the line shows the first
        // reading, the clock is set from the second.
        {"slow standard output", {"/S"}, {2024, 5, 6, 12, 0, 0, 0}, {2024, 5, 6, 12, 0, 0, 0},
         [] { Sim().SlowOutput = [] { SetCmos(2024, 5, 6, 12, 0, 20); }; },
         "CMOS Clock: 05/06/24 12:00:00\r\n", nullptr,
         {"DosSetDate 2024 5 6", "DosSetTime 12 0 20 50"}},
        {"slow screen", {}, {2024, 5, 6, 12, 0, 0, 0}, {2024, 5, 6, 11, 59, 0, 0},
         [] { Sim().SlowOutput = [] { SetCmos(2024, 5, 6, 12, 0, 20); }; },
         " CMOS Clock time:  05/06/24 12:00:00", "01:00",
         {"DosSetDate 2024 5 6", "DosSetTime 12 0 20 50"}},
        {"midnight while the line is written", {"/S"}, {1999, 12, 31, 23, 59, 59, 0},
         {1999, 12, 31, 23, 59, 59, 0},
         [] { Sim().SlowOutput = [] { SetCmos(2000, 1, 1, 0, 0, 1); }; },
         "CMOS Clock: 12/31/99 23:59:59\r\n", nullptr,
         {"DosSetDate 2000 1 1", "DosSetTime 0 0 1 50"}},
    };
    for (auto &c : cases) {
        Prepare(c.cmos, c.dos, c.args);
        c.moves();
        ASSERT_EQ(SimRun(), 0) << c.name;
        if (c.differential) {
            EXPECT_EQ(SimScreenRow(0), c.firstLine) << c.name;
            EXPECT_EQ(Differential(), c.differential) << c.name;
        } else {
            EXPECT_EQ(Sim().StdOut, c.firstLine) << c.name;
        }
        EXPECT_EQ(SetCalls(), c.calls) << c.name;
    }
}

// A CMOS clock that is not running (the BIOS sets the carry) ends the run
// with status 2 and its one-line message: nothing on standard output when
// the first reading fails, nothing set whichever reading fails.
TEST(Sync, StoppedCmosClockTable)
{
    struct {
        const char *name;
        std::vector<std::string> args;
        int stopsAt;  // the BIOS call that reports the carry
        const char *stdOut;
        int screenLines;
    } cases[] = {
        {"at the first call, /S", {"/S"}, 1, "", 0},
        {"at the first call, report", {}, 1, "", 0},
        {"at the time call", {"/S"}, 2, "", 0},
        {"at the second date call", {}, 3, "", 0},
        // It stopped after the lines were written: still nothing is set.
        {"before the transfer, /S", {"/S"}, 4, "CMOS Clock: 01/01/24 00:00:00\r\n", 0},
        {"before the transfer, report", {}, 4, "", 2},
        {"at the transfer's time call", {}, 5, "", 2},
    };
    for (auto &c : cases) {
        SimReset();
        Sim().Args = c.args;
        Sim().RtcStopsAt = c.stopsAt;
        EXPECT_EQ(SimRun(), ExitClockUnreadable) << c.name;
        EXPECT_EQ(Sim().StdOut, c.stdOut) << c.name;
        EXPECT_TRUE(SetCalls().empty()) << c.name;
        EXPECT_EQ(Sim().ConsoleMessage, "CMOS clock not running\r\n") << c.name;
        EXPECT_EQ(Sim().ErrorReport, "") << c.name;
        for (int row = 0; row < SimRows; row++)
            EXPECT_EQ(SimScreenRow(row).empty(), row >= c.screenLines) << c.name << " row " << row;
        EXPECT_EQ(Sim().Log.back(), "Exit 2") << c.name;
    }
}

TEST(Sync, FailureTable)
{
    struct {
        const char *name;
        std::vector<std::string> args;
        void (*fault)();
        int status;
        const char *lastCall;  // nothing after it happens
        bool clockSet;
    } cases[] = {
        {"open fails", {"/S"}, [] { Sim().StdFaults.Open = 2; }, 2, "StdOpen", false},
        {"open fails, no S", {}, [] { Sim().StdFaults.Open = 5; }, 5, "StdOpen", false},
        {"S line write fails", {"/S"}, [] { Sim().StdFaults.Write = 105; }, 105,
         "StdWrite CMOS Clock: 01/01/24 00:00:00", false},
        {"S line end fails", {"/S"}, [] { Sim().StdFaults.EndLine = 29; }, 29, "StdEndLine", false},
        {"partial write", {"/S"}, [] { Sim().StdFaults.Room = 10; }, 101,
         "StdWrite CMOS Clock: 01/01/24 00:00:00", false},
        {"full before the line end", {"/S"}, [] { Sim().StdFaults.Room = 30; }, 101, "StdEndLine", false},
        {"close fails", {"/S"}, [] { Sim().StdFaults.Close = 103; }, 103, "StdClose", false},
        {"close fails, no S", {}, [] { Sim().StdFaults.Close = 6; }, 6, "StdClose", false},
        {"first screen line", {}, [] { Sim().ScreenFailAt = 1, Sim().ScreenFailError = 101; }, 101,
         "ScreenWrite  CMOS Clock time:  01/01/24 00:00:00", false},
        {"differential line end", {}, [] { Sim().ScreenFailAt = 4, Sim().ScreenFailError = 160; }, 160,
         "ScreenEndLine", false},
        {"last screen line", {}, [] { Sim().ScreenFailAt = 5, Sim().ScreenFailError = 101; }, 101,
         "ScreenWrite  DOS Clock set to: 01/01/24 00:00:00", true},
        {"help line", {"/?"}, [] { Sim().ScreenFailAt = 3, Sim().ScreenFailError = 101; }, 101,
         "ScreenWrite  and a DOS software clock.  The purpose of this utility is ", false},
    };
    const std::regex report("Runtime error [0-9]{3} at [0-9A-F]{4}:[0-9A-F]{4,8}\\.\r\n");
    std::vector<std::string> locations;
    for (auto &c : cases) {
        SimReset();
        Sim().Args = c.args;
        c.fault();
        ASSERT_EQ(SimRun(), c.status) << c.name;
        const std::vector<std::string> &log = Sim().Log;
        ASSERT_GE(log.size(), 3u) << c.name;
        EXPECT_EQ(log[log.size() - 3], c.lastCall) << c.name;
        EXPECT_EQ(log[log.size() - 2].rfind("ErrorReport Runtime error ", 0), 0u) << c.name;
        EXPECT_EQ(log.back(), "Exit " + std::to_string(c.status)) << c.name;
        char number[8];
        snprintf(number, sizeof number, "%03d", c.status);
        EXPECT_TRUE(std::regex_match(Sim().ErrorReport, report)) << c.name << ": " << Sim().ErrorReport;
        EXPECT_EQ(Sim().ErrorReport.substr(14, 3), number) << c.name;
        EXPECT_EQ(!SetCalls().empty(), c.clockSet) << c.name;
        locations.push_back(Sim().ErrorReport.substr(21));
    }
    // The location names the failing operation: open, write, end of line,
    // close and each screen line each have their own.
    EXPECT_NE(locations[0], locations[2]);
    EXPECT_NE(locations[2], locations[6]);
    EXPECT_NE(locations[0], locations[6]);
    EXPECT_NE(locations[8], locations[10]);
    EXPECT_EQ(locations[0], locations[1]);
}
