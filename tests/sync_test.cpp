// The synchronisation run on the simulated PC where the case table's rows
// cannot say it: the failing service call and its location in a runtime
// error report. (The differential, the registers as they come, the carry,
// clocks moving during the run, the read-back and the write-through are
// rows: tests/cases/table_pc.cpp.)

#include <gtest/gtest.h>

#include "tests/cases/kit.h"
#include "tests/helpers.h"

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
    const char *const report = "Runtime error [0-9]{3} at [0-9A-F]{4}:[0-9A-F]{4,8}\\.\r\n";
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
        EXPECT_TRUE(cases::Matches(Sim().ErrorReport, report)) << c.name << ": " << Sim().ErrorReport;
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
