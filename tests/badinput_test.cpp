// Bad input on the simulated PC, one case a row: a standard output that is
// full, failing or closed; huge and odd argument vectors; CMOS registers
// of a stopped or broken clock; readings past the day-number wrap.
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

// "/" and one byte, for every byte from first to last.
std::vector<std::string> EachByteSwitch(int first, int last, std::vector<std::string> more = {})
{
    std::vector<std::string> args;
    for (int b = first; b <= last; b++)
        args.push_back(std::string(1, '/') + (char)b);
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

const std::string HundredKb(100 * 1024, 'x');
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
        {"10,000 plain", Many(10000, "x"), Screen},
        {"10,000, S last", Many(9999, "x", {"/S"}), Line},
        {"10,000, help first", Many(1, "/?", Many(9999, "/S")), Help},
        {"10,000 S", Many(10000, "-s"), Line},
        {"100 KB after /S", {"/S" + HundredKb}, Line},
        {"100 KB after /?", {"/?" + HundredKb}, Help},
        {"100 KB plain", {HundredKb}, Screen},
        {"100 KB of /", {std::string(100 * 1024, '/')}, Screen},
        {"100 KB, then /S", {HundredKb, "/S"}, Line},
        // 80h-FFh hold S, H, s, h and ? with the top bit set: none is a letter.
        {"/ and 80h to FFh", EachByteSwitch(0x80, 0xFF), Screen},
        {"80h to FFh, then /s", EachByteSwitch(0x80, 0xFF, {"/s"}), Line},
        {"80h to FFh, then /h", EachByteSwitch(0x80, 0xFF, {"/h"}), Help},
        {"high bytes as switch characters", {"\xAFS", "\xADH", "\x80?"}, Screen},
        // Control characters: Ctrl-S and Ctrl-H are not S and H.
        {"/ and 00h to 1Fh, 7Fh", EachByteSwitch(0x00, 0x1F, {"/\x7F"}), Screen},
        {"NUL after the switch character", {std::string("/\0S", 3), std::string("-\0h", 3)}, Screen},
        {"NUL after the letter", {std::string("/S\0\xFF", 4)}, Line},
        {"NUL before the switch character", {std::string("\0/S", 3)}, Screen},
        {"tab before the switch", {"\t/S", "\r-?"}, Screen},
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

// Registers that are not a date and time end the run as a stopped clock
// does: status 2, one line on the console, nothing on standard output,
// nothing set and the screen as it was. Each field out of its range, and
// a nibble above 9 in each register.
TEST(BadInput, InvalidCmosReadingTable)
{
    struct {
        const char *name;
        RtcDateRegs date;
        RtcTimeRegs time;
        bool untouched = false;  // the BIOS leaves the registers as passed
    } cases[] = {
        {"century 1Ah", {0x1A, 0x24, 0x01, 0x02}, {0x00, 0x00, 0x00}},
        {"century A0h", {0xA0, 0x24, 0x01, 0x02}, {0x00, 0x00, 0x00}},
        {"year 0Ah", {0x20, 0x0A, 0x01, 0x02}, {0x00, 0x00, 0x00}},
        {"year 9Ah", {0x20, 0x9A, 0x01, 0x01}, {0x00, 0x00, 0x00}},
        {"century 0, year A0h", {0x00, 0xA0, 0x01, 0x02}, {0x00, 0x00, 0x00}},
        {"month 0", {0x20, 0x24, 0x00, 0x01}, {0x12, 0x00, 0x00}},
        {"month 13h", {0x20, 0x24, 0x13, 0x01}, {0x12, 0x00, 0x00}},
        {"month 0Ah", {0x20, 0x24, 0x0A, 0x01}, {0x00, 0x00, 0x00}},
        {"month 1Ah", {0x20, 0x24, 0x1A, 0x06}, {0x12, 0x00, 0x00}},
        {"month C8h", {0x20, 0x24, 0xC8, 0x01}, {0x12, 0x00, 0x00}},
        {"day 0", {0x20, 0x24, 0x01, 0x00}, {0x12, 0x00, 0x00}},
        {"day 32h", {0x20, 0x24, 0x01, 0x32}, {0x12, 0x00, 0x00}},
        {"day 3Ah", {0x20, 0x24, 0x01, 0x3A}, {0x00, 0x00, 0x00}},
        {"day A5h", {0x20, 0x24, 0x01, 0xA5}, {0x12, 0x00, 0x00}},
        {"31 April", {0x20, 0x24, 0x04, 0x31}, {0x12, 0x00, 0x00}},
        {"30 February", {0x20, 0x24, 0x02, 0x30}, {0x12, 0x00, 0x00}},
        {"29 February 2023", {0x20, 0x23, 0x02, 0x29}, {0x12, 0x00, 0x00}},
        {"29 February 1900", {0x19, 0x00, 0x02, 0x29}, {0x12, 0x00, 0x00}},
        {"hour 24h", {0x20, 0x24, 0x05, 0x06}, {0x24, 0x00, 0x00}},
        {"hour 25h", {0x20, 0x24, 0x05, 0x06}, {0x25, 0x00, 0x00}},
        // A 12-hour-mode clock marks the afternoon in bit 7: 81h is 1 PM.
        {"hour 81h, 12-hour mode", {0x20, 0x24, 0x05, 0x06}, {0x81, 0x00, 0x00}},
        {"hour 0Fh", {0x20, 0x24, 0x01, 0x01}, {0x0F, 0x00, 0x00}},
        {"hour A3h", {0x20, 0x24, 0x01, 0x01}, {0xA3, 0x00, 0x00}},
        {"minute 60h", {0x20, 0x24, 0x01, 0x01}, {0x12, 0x60, 0x00}},
        {"minute 5Ah", {0x20, 0x24, 0x01, 0x01}, {0x12, 0x5A, 0x00}},
        {"minute 6Fh", {0x20, 0x24, 0x01, 0x01}, {0x12, 0x6F, 0x00}},
        {"second 60h", {0x20, 0x24, 0x01, 0x01}, {0x12, 0x00, 0x60}},
        {"second 5Ah", {0x20, 0x24, 0x01, 0x01}, {0x12, 0x00, 0x5A}},
        {"second E8h", {0x20, 0x24, 0x01, 0x01}, {0x00, 0x00, 0xE8}},
        // A binary-mode clock: 2026-06-15 10:20:30 as 1Ah 06h 0Fh 0Ah 14h 1Eh.
        {"binary mode", {0x14, 0x1A, 0x06, 0x0F}, {0x0A, 0x14, 0x1E}},
        {"all FFh", {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}},
        {"all AAh", {0xAA, 0xAA, 0xAA, 0xAA}, {0xAA, 0xAA, 0xAA}},
        // What a BIOS without the clock calls leaves: the registers as passed.
        {"registers untouched", {0x20, 0x24, 0x05, 0x06}, {0x12, 0x00, 0x00}, true},
    };
    const std::string prompt = "C:\\>CLKSYNC /S";
    for (auto &c : cases) {
        for (const char *arg : {"/S", ""}) {
            SimReset();
            if (*arg)
                Sim().Args = {arg};
            for (size_t col = 0; col < prompt.size(); col++)
                Sim().Screen.Cells[0][col].Char = prompt[col];
            Sim().Screen.Row = 1;
            Sim().RtcDate = c.date;
            Sim().RtcTime = c.time;
            Sim().RtcUntouched = c.untouched;
            EXPECT_EQ(SimRun(), ExitClockUnreadable) << c.name;
            EXPECT_EQ(Sim().ConsoleMessage, "CMOS clock reading is not a valid date and time\r\n")
                << c.name;
            EXPECT_EQ(Sim().StdOut, "") << c.name;
            EXPECT_TRUE(Sim().DosRequests.empty()) << c.name;
            EXPECT_EQ(SimScreenRow(0), prompt) << c.name << ": the screen as it was";
            EXPECT_EQ(SimScreenRow(1), "") << c.name;
            EXPECT_EQ(Sim().ErrorReport, "") << c.name;
        }
    }
}

// A reading that turns invalid between the first reading and the one the
// clock is set from ends the run all the same, with nothing set.
TEST(BadInput, CmosReadingTurnsInvalidTable)
{
    struct {
        const char *name;
        std::vector<std::string> args;
        const char *stdOut;
        int screenRows;
    } cases[] = {
        {"/S", {"/S"}, "CMOS Clock: 01/01/24 00:00:00\r\n", 0},
        {"report", {}, "", 2},
    };
    for (auto &c : cases) {
        SimReset();
        Sim().Args = c.args;
        Sim().AfterRtcCall = [] {
            if (Sim().RtcCalls == 3)
                Sim().RtcDate.Month = 0x1A;
        };
        EXPECT_EQ(SimRun(), ExitClockUnreadable) << c.name;
        EXPECT_EQ(Sim().StdOut, c.stdOut) << c.name;
        EXPECT_EQ(Sim().ConsoleMessage, "CMOS clock reading is not a valid date and time\r\n")
            << c.name;
        EXPECT_TRUE(Sim().DosRequests.empty()) << c.name;
        for (int row = 0; row < 3; row++)
            EXPECT_EQ(SimScreenRow(row).empty(), row >= c.screenRows) << c.name << " row " << row;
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

// 2079-06-06 is day number 65536, kept as 0; later days follow from 1.
TEST(BadInput, DayNumberWrapTable)
{
    struct Moment {
        int year, month, day, hour, minute, second;
    };
    struct {
        Moment cmos, dos;
        const char *differential;
        const char *setDate;
    } cases[] = {
        {{2079, 6, 6, 0, 0, 0}, {2079, 6, 6, 0, 0, 0}, "00:00", "DosSetDate 2079 6 6"},
        {{2079, 6, 6, 0, 0, 0}, {2079, 6, 5, 23, 59, 30}, "-1572863:59:30", "DosSetDate 2079 6 6"},
        {{2080, 1, 1, 0, 0, 0}, {2079, 12, 31, 23, 59, 59}, "00:01", "DosSetDate 2080 1 1"},
        {{2079, 6, 7, 12, 0, 0}, {1980, 1, 1, 0, 0, 0}, "-701244:00:00", "DosSetDate 2079 6 7"},
        {{2099, 12, 31, 23, 59, 59}, {2024, 1, 1, 0, 0, 0}, "-906648:00:01", "DosSetDate 2099 12 31"},
        {{2100, 1, 1, 0, 0, 0}, {2099, 12, 31, 23, 59, 59}, "00:01", ""},
    };
    for (auto &c : cases) {
        SimReset();
        SetCmos(c.cmos.year, c.cmos.month, c.cmos.day, c.cmos.hour, c.cmos.minute, c.cmos.second);
        SetDos(c.dos.year, c.dos.month, c.dos.day, c.dos.hour, c.dos.minute, c.dos.second, 0);
        int status = SimRun();
        EXPECT_EQ(SimScreenRow(1), std::string(" CMOS/DOS Clock differential was: ") + c.differential)
            << c.setDate;
        // A date DOS cannot hold sets nothing, the time neither.
        std::vector<std::string> calls = SetCalls();
        EXPECT_EQ(calls.empty() ? "" : calls[0], c.setDate);
        EXPECT_EQ(calls.size(), calls.empty() ? 0u : 2u) << c.setDate;
        int want = calls.empty() ? c.dos.year : c.cmos.year;
        EXPECT_EQ(Sim().DosDate.Year, want) << c.setDate;
        EXPECT_EQ(status, calls.empty() ? 3 : 0) << c.setDate;
    }
}
