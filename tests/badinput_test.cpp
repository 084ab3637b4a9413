// Bad input on the simulated PC where the case table's rows cannot say
// it: standard output failing at each of its calls, arguments holding NUL
// bytes or empty, every value of every CMOS register. (Readings that are
// no date and time, the day-number wrap and huge argument vectors are rows:
// tests/cases/table_pc.cpp.)
#include <gtest/gtest.h>

#include "tests/help_text.h"
#include "tests/helpers.h"

namespace {


// n copies of filler, then the last arguments.
std::vector<std::string> Many(size_t n, const std::string &filler,
                              std::vector<std::string> last = {})
{
    std::vector<std::string> args(n, filler);
    args.insert(args.end(), last.begin(), last.end());
    return args;
}

const char *const LineOut = "CMOS Clock: 01/01/24 00:00:00\r\n";

}  // namespace

TEST(BadInput, StandardOutputTable)
{
    struct {
        const char *name;
        std::vector<std::string> args;
        SimStdFaults faults;
        int status;
        std::string stdOut;
        bool clockSet;
        int reportHandle = 0;  // where the report went: 2, the console, after any failure of standard output
    } cases[] = {
        // A full device takes what fits; the write cut short is error 101,
        // and the report goes to the console.
        {"full, nothing fits", {"/S"}, {.Room = 0}, 101, "", false, 2},
        {"full after the label", {"/S"}, {.Room = 12}, 101, "CMOS Clock: ", false, 2},
        {"full before CR LF", {"/S"}, {.Room = 29}, 101, "CMOS Clock: 01/01/24 00:00:00", false, 2},
        {"full between CR and LF", {"/S"}, {.Room = 30}, 101, "CMOS Clock: 01/01/24 00:00:00\r", false, 2},
        {"room for the line exactly", {"/S"}, {.Room = 31}, 0, LineOut, true},
        {"full, no S: nothing is written", {}, {.Room = 0}, 0, "", true},
        {"write fails", {"/S"}, {.Write = 29}, 29, "", false, 2},
        {"line end fails", {"/S"}, {.EndLine = 160}, 160, "CMOS Clock: 01/01/24 00:00:00", false, 2},
        // A closed handle: every operation on it is error 6.
        {"closed, S", {"/S"}, {.Open = 0, .Write = 6, .EndLine = 6, .Close = 6}, 6, "", false, 2},
        {"closed, no S", {}, {.Open = 0, .Write = 6, .EndLine = 6, .Close = 6}, 6, "", false, 2},
        {"cannot open", {"/S"}, {.Open = 4}, 4, "", false, 2},
        // The commit refused: a write into the same file would be taken
        // and lost with the line.
        {"commit refused, S", {"/S"}, {.Close = 19}, 19, LineOut, false, 2},
        {"commit refused, no S", {}, {.Close = 19}, 19, "", false, 2},
    };
    for (auto &c : cases) {
        SimReset();
        Sim().Args = c.args;
        Sim().StdFaults = c.faults;
        ASSERT_EQ(SimRun(), c.status) << c.name;
        EXPECT_EQ(Sim().StdOut, c.stdOut) << c.name;
        EXPECT_EQ(!SetCalls().empty(), c.clockSet) << c.name;
        EXPECT_EQ(Sim().ConsoleMessage, c.reportHandle == 2 ? Sim().ErrorReport : "") << c.name;
        char head[32];
        snprintf(head, sizeof head, "Runtime error %03d at ", c.status);
        EXPECT_EQ(Sim().ErrorReport.rfind(head, 0) == 0, c.status != 0) << c.name << ": "
                                                                          << Sim().ErrorReport;
        if (c.status != 0) {
            EXPECT_EQ(SimScreenRow(0), "") << c.name << ": no screen line after a failure";
        }
    }
}

TEST(BadInput, ArgumentTable)
{
    enum Outcome { Help, Screen, Line };
    struct {
        const char *name;
        std::vector<std::string> args;
        Outcome outcome;
    } cases[] = {
        // NUL bytes and empty arguments, which no row of the case table
        // can hold (its huge and odd vectors are rows: tests/cases/table_pc.cpp).
        {"NUL after the switch character", {std::string("/\0S", 3), std::string("-\0h", 3)}, Screen},
        {"NUL after the letter", {std::string("/S\0\xFF", 4)}, Line},
        {"NUL before the switch character", {std::string("\0/S", 3)}, Screen},
        {"/ and 00h", {std::string("/\0", 2)}, Screen},
        {"empty arguments", Many(300, "", {"/S", ""}), Line},
    };
    for (auto &c : cases) {
        SimReset();
        Sim().Args = c.args;
        int status = SimRun();
        std::vector<std::string> sets = SetCalls();
        switch (c.outcome) {
        case Help:
            EXPECT_EQ(status, 1) << c.name;
            EXPECT_TRUE(sets.empty()) << c.name;
            // The screen's row without the line's trailing blank.
            EXPECT_EQ(SimScreenRow(0), HelpText().at(0).substr(0, 58)) << c.name;
            EXPECT_EQ(Sim().StdOut, "") << c.name;
            break;
        case Screen:
            EXPECT_EQ(status, 0) << c.name;
            EXPECT_EQ(SimScreenRow(0), " CMOS Clock time:  01/01/24 00:00:00") << c.name;
            EXPECT_EQ(Sim().StdOut, "") << c.name;
            EXPECT_EQ(sets.size(), 2u) << c.name;
            break;
        case Line:
            EXPECT_EQ(status, 0) << c.name;
            EXPECT_EQ(SimScreenRow(0), "") << c.name;
            EXPECT_EQ(Sim().StdOut, LineOut) << c.name;
            EXPECT_EQ(sets.size(), 2u) << c.name;
            break;
        }
        EXPECT_EQ(Sim().ErrorReport, "") << c.name;
    }
}

namespace {

bool PackedBcd(uint8_t b)
{
    return (b & 0x0F) <= 9 && (b >> 4) <= 9;
}

int FaceValue(uint8_t b)
{
    return (b & 0x0F) + (b >> 4) * 10;
}

// The calendar's own rule from 1901 to 2099; no DOS date lies outside.
int MonthDays(int year, int month)
{
    static const int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = year % 4 == 0 && year != 1900;
    return month == 2 && leap ? 29 : days[month];
}

uint8_t *Register(int which)
{
    uint8_t *date = &Sim().RtcDate.Century;
    uint8_t *time = &Sim().RtcTime.Hours;
    return which < 4 ? date + which : time + (which - 4);
}

}  // namespace

// Every value of every register, the others those of a working clock:
// a reading that is not a date and time ends with 2 and sets nothing;
// one outside what DOS takes ends with 3 and sets nothing; any other is
// set exactly as it reads.
TEST(BadInput, EveryRegisterValueSetsOnlyTheReading)
{
    const char *names[7] = {"century", "year", "month", "day", "hours", "minutes", "seconds"};
    for (int which = 0; which < 7; which++) {
        for (int value = 0; value < 256; value++) {
            SimReset();
            SetCmos(2024, 2, 29, 12, 34, 56);
            *Register(which) = (uint8_t)value;
            const RtcDateRegs d = Sim().RtcDate;
            const RtcTimeRegs t = Sim().RtcTime;
            bool bcd = PackedBcd(d.Century) && PackedBcd(d.Year) && PackedBcd(d.Month) &&
                       PackedBcd(d.Day) && PackedBcd(t.Hours) && PackedBcd(t.Minutes) &&
                       PackedBcd(t.Seconds);
            int year = FaceValue(d.Century) * 100 + FaceValue(d.Year);
            int month = FaceValue(d.Month), day = FaceValue(d.Day);
            bool valid = bcd && month >= 1 && month <= 12 && day >= 1 &&
                         day <= MonthDays(year, month) && FaceValue(t.Hours) < 24 &&
                         FaceValue(t.Minutes) < 60 && FaceValue(t.Seconds) < 60;
            if (year < 100)
                year += year >= 80 ? 1900 : 2000;
            bool inRange = year >= 1980 && year <= 2099;
            std::string name = std::string(names[which]) + " " + std::to_string(value);
            int status = SimRun();
            EXPECT_EQ(status, !valid ? 2 : inRange ? 0 : 3) << name;
            if (status != 0) {
                EXPECT_TRUE(Sim().DosRequests.empty()) << name;
                continue;
            }
            ASSERT_EQ(Sim().DosRequests.size(), 2u) << name;
            const SimDosRequest &date = Sim().DosRequests[0], &time = Sim().DosRequests[1];
            EXPECT_TRUE(date.Date.Year == year && date.Date.Month == month && date.Date.Day == day)
                << name << ": " << SetCalls()[0];
            EXPECT_TRUE(time.Time.Hour == FaceValue(t.Hours) &&
                        time.Time.Minute == FaceValue(t.Minutes) &&
                        time.Time.Second == FaceValue(t.Seconds) && time.Time.Hundredths == 50)
                << name << ": " << SetCalls()[1];
        }
    }
}

