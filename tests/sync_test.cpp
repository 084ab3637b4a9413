// The synchronisation run on the simulated PC: what it shows, what it sets
// and how it fails.
#include <cstring>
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

// The DOS clock read back after the set must hold what it was set to,
// from the start of the CMOS second (50 hundredths before) to a second
// after (the run's own time), compared as instants. When it does not, the clock
// is set once more from a new CMOS reading; a second miss ends the run
// with status 3, the last line showing what the DOS clock holds.
TEST(Sync, ReadBackTable)
{
    const std::vector<std::string> once = {"DosSetDate 2024 5 6", "DosSetTime 12 0 30 50"};
    const std::vector<std::string> twice = {"DosSetDate 2024 5 6", "DosSetTime 12 0 30 50",
                                            "DosSetDate 2024 5 6", "DosSetTime 12 0 30 50"};
    struct {
        const char *name;
        Moment cmos, dos;
        void (*machine)();
        int status;
        std::vector<std::string> calls;
        const char *lastLine;
    } cases[] = {
        // The clock moves on by a set amount after every set-time call.
        {"the start of the CMOS second", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 11, 0, 0, 0},
         [] { Sim().AfterDosSet = [] { if (!Sim().DosRequests.back().IsDate) Sim().DosTime.Hundredths = 0; }; },
         0, once, " DOS Clock set to: 05/06/24 12:00:30"},
        {"a hundredth before it", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 11, 0, 0, 0},
         [] { Sim().AfterDosSet = [] { if (!Sim().DosRequests.back().IsDate) SetDos(2024, 5, 6, 12, 0, 29, 99); }; },
         3, twice, " DOS Clock set to: 05/06/24 12:00:29"},
        {"a second on", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 11, 0, 0, 0},
         [] { Sim().AfterDosSet = [] { if (!Sim().DosRequests.back().IsDate) SetDos(2024, 5, 6, 12, 0, 31, 50); }; },
         0, once, " DOS Clock set to: 05/06/24 12:00:31"},
        {"a second and a hundredth on", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 11, 0, 0, 0},
         [] { Sim().AfterDosSet = [] { if (!Sim().DosRequests.back().IsDate) SetDos(2024, 5, 6, 12, 0, 31, 51); }; },
         3, twice, " DOS Clock set to: 05/06/24 12:00:31"},
        // An emulator that takes the set time and keeps its clock: the
        // truth is that the clock was not set, unless it already held
        // the reading.
        {"set time ignored, DOS behind", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 12, 0, 0, 0},
         [] { Sim().DosIgnoresSetTime = true; }, 3, twice, " DOS Clock set to: 05/06/24 12:00:00"},
        {"set time ignored, DOS ahead", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 12, 0, 32, 0},
         [] { Sim().DosIgnoresSetTime = true; }, 3, twice, " DOS Clock set to: 05/06/24 12:00:32"},
        {"set time ignored, DOS right", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 12, 0, 30, 20},
         [] { Sim().DosIgnoresSetTime = true; }, 0, once, " DOS Clock set to: 05/06/24 12:00:30"},
        {"set time ignored, DOS a hundredth behind", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 12, 0, 29, 99},
         [] { Sim().DosIgnoresSetTime = true; }, 3, twice, " DOS Clock set to: 05/06/24 12:00:29"},
        // The CMOS clock stops after a set that did not hold: the clock
        // was set, so the run ends as one whose clock does not hold it.
        {"set time ignored, then the clock stops", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 12, 0, 0, 0},
         [] { Sim().DosIgnoresSetTime = true; Sim().RtcStopsAt = 7; }, 3, once,
         " DOS Clock set to: 05/06/24 12:00:00"},
        // A resident program moves the DOS clock at the first set while
        // the CMOS clock goes on: a new reading as far on as a set can
        // take is set from; one further on may be a failed set's write
        // into the CMOS clock, as is one that went back, so the reading
        // just set is set again.
        {"new reading 3 s on", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 11, 0, 0, 0},
         [] { Sim().AfterDosSet = [] { if (Sim().DosRequests.size() == 2) {
             SetDos(2024, 5, 6, 11, 0, 0, 0); SetCmos(2024, 5, 6, 12, 0, 33); } }; },
         0, {"DosSetDate 2024 5 6", "DosSetTime 12 0 30 50", "DosSetDate 2024 5 6", "DosSetTime 12 0 33 50"},
         " DOS Clock set to: 05/06/24 12:00:33"},
        {"new reading 4 s on", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 11, 0, 0, 0},
         [] { Sim().AfterDosSet = [] { if (Sim().DosRequests.size() == 2) {
             SetDos(2024, 5, 6, 11, 0, 0, 0); SetCmos(2024, 5, 6, 12, 0, 34); } }; },
         0, twice, " DOS Clock set to: 05/06/24 12:00:30"},
        {"new reading a second back", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 11, 0, 0, 0},
         [] { Sim().AfterDosSet = [] { if (Sim().DosRequests.size() == 2) {
             SetDos(2024, 5, 6, 11, 0, 0, 0); SetCmos(2024, 5, 6, 12, 0, 29); } }; },
         0, twice, " DOS Clock set to: 05/06/24 12:00:30"},
        // A DOS that ignores the set time and writes every set through:
        // the date set writes DOS's own time, 2.5 s ahead, into the CMOS
        // clock, and a new reading of it is DOS's clock again, not one to
        // set from.
        {"set time ignored, DOS 2.5 s ahead, written through", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 12, 0, 32, 50},
         [] { Sim().DosIgnoresSetTime = true; Sim().DosWritesCmos = true; }, 3, twice,
         " DOS Clock set to: 05/06/24 12:00:32"},
        // The same DOS, 2 s ahead, on a machine whose clocks run on 1.3 s
        // between the first set's write-through (DOS's 12:00:31, .99 lost)
        // and its read-back: the new reading is still DOS's clock written
        // back, 0.8 s from it.
        {"set time ignored, written through, 1.3 s to the read-back", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 12, 0, 31, 99},
         [] { Sim().DosIgnoresSetTime = true; Sim().DosWritesCmos = true;
              Sim().AfterDosSet = [] { if (Sim().DosRequests.size() == 2) {
                  SetDos(2024, 5, 6, 12, 0, 33, 29); SetCmos(2024, 5, 6, 12, 0, 32); } }; },
         3, twice, " DOS Clock set to: 05/06/24 12:00:33"},
        // A read-back at hour 24 of the day before (as DOSBox shows the
        // first moments of a day) is the same instant, also where the
        // 16-bit day number wraps, from 2079-06-05 to 2079-06-06.
        {"hour 24 of the day before", {2024, 5, 7, 0, 0, 0, 0}, {2024, 5, 6, 11, 0, 0, 0},
         [] { Sim().AfterDosSet = [] { if (!Sim().DosRequests.back().IsDate) SetDos(2024, 5, 6, 24, 0, 0, 60); }; },
         0, {"DosSetDate 2024 5 7", "DosSetTime 0 0 0 50"}, " DOS Clock set to: 05/06/24 24:00:00"},
        {"hour 24 across the day-number wrap", {2079, 6, 6, 0, 0, 0, 0}, {2079, 6, 5, 11, 0, 0, 0},
         [] { Sim().AfterDosSet = [] { if (!Sim().DosRequests.back().IsDate) SetDos(2079, 6, 5, 24, 0, 0, 60); }; },
         0, {"DosSetDate 2079 6 6", "DosSetTime 0 0 0 50"}, " DOS Clock set to: 06/05/79 24:00:00"},
        // A DOS that still refuses the date: the time is not set either.
        {"date refused by DOS", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 11, 0, 0, 0},
         [] { Sim().DosRefusesDates = true; }, 3, {"DosSetDate 2024 5 6 refused"},
         " DOS Clock set to: 05/06/24 11:00:00"},
    };
    for (auto &c : cases) {
        Prepare(c.cmos, c.dos);
        c.machine();
        EXPECT_EQ(SimRun(), c.status) << c.name;
        EXPECT_EQ(SetCalls(), c.calls) << c.name;
        EXPECT_EQ(SimScreenRow(2), c.lastLine) << c.name;
        EXPECT_EQ(Sim().ConsoleMessage, Sim().RtcStopsAt ? "CMOS clock not running\r\n" : "") << c.name;
    }
}

// Midnight passing at the set: between the set-date and the set-time
// calls the DOS clock would end a day ahead, which the read-back sees and
// a second set from a new reading mends; right after the set it is no
// mismatch, as instants are compared, not fields.
TEST(Sync, MidnightAtTheSetTable)
{
    struct {
        const char *name;
        void (*moves)();
        std::vector<std::string> calls;
        const char *lastLine;
        DosDateRegs date;
    } cases[] = {
        {"between the set calls",
         [] { Sim().AfterDosSet = [] {
             if (Sim().DosRequests.size() == 1) {
                 SetDos(2000, 1, 1, 0, 0, 0, 0);
                 SetCmos(2000, 1, 1, 0, 0, 0);
             } }; },
         {"DosSetDate 1999 12 31", "DosSetTime 23 59 59 50", "DosSetDate 2000 1 1",
          "DosSetTime 0 0 0 50"}, " DOS Clock set to: 01/01/00 00:00:00", {2000, 1, 1}},
        {"right after the set",
         [] { Sim().AfterDosSet = [] {
             if (Sim().DosRequests.size() == 2)
                 SetDos(2000, 1, 1, 0, 0, 0, 40);
         }; },
         {"DosSetDate 1999 12 31", "DosSetTime 23 59 59 50"}, " DOS Clock set to: 01/01/00 00:00:00",
         {2000, 1, 1}},
        {"right after the set, DOS at hour 24",
         [] { Sim().AfterDosSet = [] {
             if (Sim().DosRequests.size() == 2)
                 SetDos(1999, 12, 31, 24, 0, 0, 40);
         }; },
         {"DosSetDate 1999 12 31", "DosSetTime 23 59 59 50"}, " DOS Clock set to: 12/31/99 24:00:00",
         {1999, 12, 31}},
    };
    for (auto &c : cases) {
        Prepare({1999, 12, 31, 23, 59, 59, 0}, {1999, 12, 31, 23, 59, 59, 95});
        c.moves();
        EXPECT_EQ(SimRun(), 0) << c.name;
        EXPECT_EQ(SetCalls(), c.calls) << c.name;
        EXPECT_EQ(SimScreenRow(2), c.lastLine) << c.name;
        EXPECT_EQ(Sim().DosDate.Year, c.date.Year) << c.name;
        EXPECT_EQ(Sim().DosDate.Day, c.date.Day) << c.name;
    }
}

// A DOS on an AT writes every set it takes into the CMOS clock, so a set
// that did not hold has written the CMOS clock too. The second set never
// takes that write for the CMOS clock's reading: it sets again from the
// reading just set, which puts the CMOS clock back as well, or ends with
// status 3 when the DOS clock still does not hold it.
TEST(Sync, WriteThroughTable)
{
    const std::vector<std::string> midnight = {"DosSetDate 1999 12 31", "DosSetTime 23 59 59 50",
                                               "DosSetDate 1999 12 31", "DosSetTime 23 59 59 50"};
    const std::vector<std::string> ignored = {"DosSetDate 2024 5 6", "DosSetTime 12 0 30 50",
                                              "DosSetDate 2024 5 6", "DosSetTime 12 0 30 50"};
    struct {
        const char *name;
        Moment cmos, dos;
        void (*machine)();
        int status;
        std::vector<std::string> calls;
        Moment cmosAfter;  // the CMOS registers after the run (hundredths unused)
        const char *lastLine;
    } cases[] = {
        // The time set writes DOS's next day into the CMOS clock.
        {"midnight between the set calls", {1999, 12, 31, 23, 59, 59, 0}, {1999, 12, 31, 23, 59, 59, 95},
         [] { Sim().AfterDosSet = [] { if (Sim().DosRequests.size() == 1) {
             SetDos(2000, 1, 1, 0, 0, 0, 0); SetCmos(2000, 1, 1, 0, 0, 0); } }; },
         0, midnight, {1999, 12, 31, 23, 59, 59, 0}, " DOS Clock set to: 12/31/99 23:59:59"},
        {"only DOS passes midnight between them", {1999, 12, 31, 23, 59, 59, 0},
         {1999, 12, 31, 23, 59, 59, 95},
         [] { Sim().AfterDosSet = [] { if (Sim().DosRequests.size() == 1) SetDos(2000, 1, 1, 0, 0, 0, 0); }; },
         0, midnight, {1999, 12, 31, 23, 59, 59, 0}, " DOS Clock set to: 12/31/99 23:59:59"},
        // The date set writes DOS's own time, which the ignored time set
        // leaves: that is all DOS lets the program do to the CMOS clock,
        // and the run says the clock was not set.
        {"set time ignored, DOS 30 s behind", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 12, 0, 0, 0},
         [] { Sim().DosIgnoresSetTime = true; }, 3, ignored, {2024, 5, 6, 12, 0, 0, 0},
         " DOS Clock set to: 05/06/24 12:00:00"},
        {"set time ignored, DOS 2 s ahead", {2024, 5, 6, 12, 0, 30, 0}, {2024, 5, 6, 12, 0, 32, 0},
         [] { Sim().DosIgnoresSetTime = true; }, 3, ignored, {2024, 5, 6, 12, 0, 32, 0},
         " DOS Clock set to: 05/06/24 12:00:32"},
    };
    for (auto &c : cases) {
        Prepare(c.cmos, c.dos);
        Sim().DosWritesCmos = true;
        c.machine();
        EXPECT_EQ(SimRun(), c.status) << c.name;
        EXPECT_EQ(SetCalls(), c.calls) << c.name;
        EXPECT_EQ(SimScreenRow(2), c.lastLine) << c.name;
        const Moment &m = c.cmosAfter;
        const RtcDateRegs date = {Bcd(m.year / 100), Bcd(m.year % 100), Bcd(m.month), Bcd(m.day)};
        const RtcTimeRegs time = {Bcd(m.hour), Bcd(m.minute), Bcd(m.second)};
        EXPECT_EQ(std::memcmp(&Sim().RtcDate, &date, sizeof date), 0) << c.name << ": CMOS date";
        EXPECT_EQ(std::memcmp(&Sim().RtcTime, &time, sizeof time), 0) << c.name << ": CMOS time";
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
        int reportHandle;  // 2: the console, as after any failure of standard output
    } cases[] = {
        {"open fails", {"/S"}, [] { Sim().StdFaults.Open = 2; }, 2, "StdOpen", false, 2},
        {"open fails, no S", {}, [] { Sim().StdFaults.Open = 5; }, 5, "StdOpen", false, 2},
        {"S line write fails", {"/S"}, [] { Sim().StdFaults.Write = 105; }, 105,
         "StdWrite CMOS Clock: 01/01/24 00:00:00", false, 2},
        {"S line end fails", {"/S"}, [] { Sim().StdFaults.EndLine = 29; }, 29, "StdEndLine", false, 2},
        {"partial write", {"/S"}, [] { Sim().StdFaults.Room = 10; }, 101,
         "StdWrite CMOS Clock: 01/01/24 00:00:00", false, 2},
        {"full before the line end", {"/S"}, [] { Sim().StdFaults.Room = 30; }, 101, "StdEndLine", false, 2},
        // The commit refused (a write-protected diskette): standard output
        // would take the report into the file and lose it.
        {"close fails", {"/S"}, [] { Sim().StdFaults.Close = 103; }, 103, "StdClose", false, 2},
        {"close fails, no S", {}, [] { Sim().StdFaults.Close = 6; }, 6, "StdClose", false, 2},
        {"first screen line", {}, [] { Sim().ScreenFailAt = 1, Sim().ScreenFailError = 101; }, 101,
         "ScreenWrite  CMOS Clock time:  01/01/24 00:00:00", false, 1},
        {"differential line end", {}, [] { Sim().ScreenFailAt = 4, Sim().ScreenFailError = 160; }, 160,
         "ScreenEndLine", false, 1},
        {"last screen line", {}, [] { Sim().ScreenFailAt = 5, Sim().ScreenFailError = 101; }, 101,
         "ScreenWrite  DOS Clock set to: 01/01/24 00:00:00", true, 1},
        {"help line", {"/?"}, [] { Sim().ScreenFailAt = 3, Sim().ScreenFailError = 101; }, 101,
         "ScreenWrite  and a DOS software clock.  The purpose of this utility is ", false, 1},
        // A screen write fails, and standard output does not take the
        // report either: it goes to the console.
        {"first screen line, standard output refusing writes", {},
         [] { Sim().ScreenFailAt = 1, Sim().ScreenFailError = 101; Sim().StdFaults.Write = 6; }, 101,
         "ScreenWrite  CMOS Clock time:  01/01/24 00:00:00", false, 2},
    };
    const std::regex report("Runtime error [0-9]{3} at [0-9A-F]{4}:[0-9A-F]{4,8}\\.\r\n");
    std::vector<std::string> locations;
    for (auto &c : cases) {
        SimReset();
        Sim().Args = c.args;
        c.fault();
        ASSERT_EQ(SimRun(), c.status) << c.name;
        // The failing call, the report, on the console once more when
        // standard output did not take it, and the exit.
        std::vector<std::string> log = Sim().Log;
        if (log.size() >= 4 && log[log.size() - 2].rfind("ConsoleLine ", 0) == 0) {
            EXPECT_EQ(log[log.size() - 2], "ConsoleLine " + Sim().ErrorReport.substr(0, Sim().ErrorReport.size() - 2))
                << c.name;
            log.erase(log.end() - 2);
        }
        ASSERT_GE(log.size(), 3u) << c.name;
        EXPECT_EQ(log[log.size() - 3], c.lastCall) << c.name;
        EXPECT_EQ(log[log.size() - 2].rfind("ErrorReport Runtime error ", 0), 0u) << c.name;
        EXPECT_EQ(log.back(), "Exit " + std::to_string(c.status)) << c.name;
        char number[8];
        snprintf(number, sizeof number, "%03d", c.status);
        EXPECT_TRUE(std::regex_match(Sim().ErrorReport, report)) << c.name << ": " << Sim().ErrorReport;
        EXPECT_EQ(Sim().ErrorReport.substr(14, 3), number) << c.name;
        EXPECT_EQ(!SetCalls().empty(), c.clockSet) << c.name;
        EXPECT_EQ(Sim().ConsoleMessage, c.reportHandle == 2 ? Sim().ErrorReport : "") << c.name;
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
