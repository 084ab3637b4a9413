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
    } cases[] = {
        // A full device takes what fits; the write cut short is error 101.
        {"full, nothing fits", {"/S"}, {.Room = 0}, 101, "", false},
        {"full after the label", {"/S"}, {.Room = 12}, 101, "CMOS Clock: ", false},
        {"full before CR LF", {"/S"}, {.Room = 29}, 101, "CMOS Clock: 01/01/24 00:00:00", false},
        {"full between CR and LF", {"/S"}, {.Room = 30}, 101, "CMOS Clock: 01/01/24 00:00:00\r", false},
        {"room for the line exactly", {"/S"}, {.Room = 31}, 0, LineOut, true},
        {"full, no S: nothing is written", {}, {.Room = 0}, 0, "", true},
        {"write fails", {"/S"}, {.Write = 29}, 29, "", false},
        {"line end fails", {"/S"}, {.EndLine = 160}, 160, "CMOS Clock: 01/01/24 00:00:00", false},
        // A closed handle: every operation on it is error 6.
        {"closed, S", {"/S"}, {.Open = 0, .Write = 6, .EndLine = 6, .Close = 6}, 6, "", false},
        {"closed, no S", {}, {.Open = 0, .Write = 6, .EndLine = 6, .Close = 6}, 6, "", false},
        {"cannot open", {"/S"}, {.Open = 4}, 4, "", false},
    };
    for (auto &c : cases) {
        SimReset();
        Sim().Args = c.args;
        Sim().StdFaults = c.faults;
        ASSERT_EQ(SimRun(), c.status) << c.name;
        EXPECT_EQ(Sim().StdOut, c.stdOut) << c.name;
        EXPECT_EQ(!SetCalls().empty(), c.clockSet) << c.name;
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

// What a register read at face value holds: nibbles above 9 count 10 to 15.
TEST(BadInput, BrokenCmosRegisterTable)
{
    const TransferCase cases[] = {
        {"month 0Ah is October", {0x20, 0x24, 0x0A, 0x01}, {0x00, 0x00, 0x00},
         {"DosSetDate 2024 10 1", "DosSetTime 0 0 0 50"}, " DOS Clock set to: 10/01/24 00:00:00"},
        {"hours 0Fh are 15", {0x20, 0x24, 0x01, 0x01}, {0x0F, 0x00, 0x00},
         {"DosSetDate 2024 1 1", "DosSetTime 15 0 0 50"}, " DOS Clock set to: 01/01/24 15:00:00"},
        {"century 1Ah is 20", {0x1A, 0x24, 0x01, 0x02}, {0x00, 0x00, 0x00},
         {"DosSetDate 2024 1 2", "DosSetTime 0 0 0 50"}, " DOS Clock set to: 01/02/24 00:00:00"},
        {"century 0, year 0Ah is 2010", {0x00, 0x0A, 0x01, 0x02}, {0x00, 0x00, 0x00},
         {"DosSetDate 2010 1 2", "DosSetTime 0 0 0 50"}, " DOS Clock set to: 01/02/10 00:00:00"},
        // DOS refuses what no calendar or clock holds, and keeps its own.
        {"seconds 5Ah are 60", {0x20, 0x24, 0x01, 0x01}, {0x12, 0x00, 0x5A},
         {"DosSetDate 2024 1 1", "DosSetTime 12 0 60 50 refused"}, " DOS Clock set to: 01/01/24 00:00:00"},
        {"minutes 6Fh are 75", {0x20, 0x24, 0x01, 0x01}, {0x12, 0x6F, 0x00},
         {"DosSetDate 2024 1 1", "DosSetTime 12 75 0 50 refused"}, " DOS Clock set to: 01/01/24 00:00:00"},
        {"day 3Ah is 40", {0x20, 0x24, 0x01, 0x3A}, {0x00, 0x00, 0x00},
         {"DosSetDate 2024 1 40 refused", "DosSetTime 0 0 0 50"}, " DOS Clock set to: 01/01/24 00:00:00"},
        {"year 9Ah is 2100", {0x20, 0x9A, 0x01, 0x01}, {0x00, 0x00, 0x00},
         {"DosSetDate 2100 1 1 refused", "DosSetTime 0 0 0 50"}, " DOS Clock set to: 01/01/24 00:00:00"},
        {"century 99h, year 99h", {0x99, 0x99, 0x01, 0x01}, {0x00, 0x00, 0x00},
         {"DosSetDate 9999 1 1 refused", "DosSetTime 0 0 0 50"}, " DOS Clock set to: 01/01/24 00:00:00"},
        // A year of three or five digits is no date to set.
        {"century 0, year A0h is 100", {0x00, 0xA0, 0x01, 0x02}, {0x00, 0x00, 0x00},
         {"DosSetTime 0 0 0 50"}, " DOS Clock set to: 01/01/24 00:00:00"},
        {"century 9Ah is 10000", {0x9A, 0x00, 0x01, 0x02}, {0x00, 0x00, 0x00},
         {"DosSetTime 0 0 0 50"}, " DOS Clock set to: 01/01/24 00:00:00"},
        // A field of 100 or more has two digits that name another, valid
        // field: DOS would take it. Such a date or time is not set at all.
        {"seconds E8h are 148, not 28", {0x20, 0x24, 0x01, 0x01}, {0x00, 0x00, 0xE8},
         {"DosSetDate 2024 1 1"}, " DOS Clock set to: 01/01/24 00:00:00"},
        {"hours A3h are 103, not 3", {0x20, 0x24, 0x01, 0x01}, {0xA3, 0x00, 0x00},
         {"DosSetDate 2024 1 1"}, " DOS Clock set to: 01/01/24 00:00:00"},
        {"day A5h is 105, not 5", {0x20, 0x24, 0x01, 0xA5}, {0x12, 0x00, 0x00},
         {"DosSetTime 12 0 0 50"}, " DOS Clock set to: 01/01/24 12:00:00"},
        {"month C8h is 128, not 8", {0x20, 0x24, 0xC8, 0x01}, {0x12, 0x00, 0x00},
         {"DosSetTime 12 0 0 50"}, " DOS Clock set to: 01/01/24 12:00:00"},
        {"all nibbles Ah", {0xAA, 0xAA, 0xAA, 0xAA}, {0xAA, 0xAA, 0xAA},
         {}, " DOS Clock set to: 01/01/24 00:00:00"},
    };
    ExpectTransfers(cases);
}

namespace {

int FaceValue(uint8_t b)
{
    return (b & 0x0F) + (b >> 4) * 10;
}

uint8_t *Register(int which)
{
    uint8_t *date = &Sim().RtcDate.Century;
    uint8_t *time = &Sim().RtcTime.Hours;
    return which < 4 ? date + which : time + (which - 4);
}

}  // namespace

// Every value of every register, the others those of a working clock:
// DOS takes nothing but what the registers hold.
TEST(BadInput, EveryRegisterValueSetsOnlyTheReading)
{
    const char *names[7] = {"century", "year", "month", "day", "hours", "minutes", "seconds"};
    for (int which = 0; which < 7; which++) {
        for (int value = 0; value < 256; value++) {
            SimReset();
            SetCmos(2024, 5, 6, 12, 34, 56);
            *Register(which) = (uint8_t)value;
            const RtcDateRegs &d = Sim().RtcDate;
            const RtcTimeRegs &t = Sim().RtcTime;
            int year = FaceValue(d.Century) * 100 + FaceValue(d.Year);
            if (year < 100)
                year += year >= 80 ? 1900 : 2000;
            int status = SimRun();
            int accepted = 0;
            for (const SimDosRequest &r : Sim().DosRequests) {
                if (!r.Accepted)
                    continue;
                accepted++;
                if (r.IsDate)
                    EXPECT_TRUE(r.Date.Year == year && r.Date.Month == FaceValue(d.Month) &&
                                r.Date.Day == FaceValue(d.Day))
                        << names[which] << " " << value << ": " << SetCalls()[0];
                else
                    EXPECT_TRUE(r.Time.Hour == FaceValue(t.Hours) &&
                                r.Time.Minute == FaceValue(t.Minutes) &&
                                r.Time.Second == FaceValue(t.Seconds) && r.Time.Hundredths == 50)
                        << names[which] << " " << value << ": " << SetCalls().back();
            }
            EXPECT_EQ(status, accepted == 2 ? 0 : 3) << names[which] << " " << value;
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
        {{2100, 1, 1, 0, 0, 0}, {2099, 12, 31, 23, 59, 59}, "00:01", "DosSetDate 2100 1 1 refused"},
    };
    for (auto &c : cases) {
        SimReset();
        SetCmos(c.cmos.year, c.cmos.month, c.cmos.day, c.cmos.hour, c.cmos.minute, c.cmos.second);
        SetDos(c.dos.year, c.dos.month, c.dos.day, c.dos.hour, c.dos.minute, c.dos.second, 0);
        int status = SimRun();
        EXPECT_EQ(SimScreenRow(1), std::string(" CMOS/DOS Clock differential was: ") + c.differential)
            << c.setDate;
        ASSERT_EQ(SetCalls().size(), 2u) << c.setDate;
        EXPECT_EQ(SetCalls()[0], c.setDate);
        bool accepted = Sim().DosRequests[0].Accepted;
        const DosDateRegs &now = Sim().DosDate;
        int want = accepted ? c.cmos.year : c.dos.year;
        EXPECT_EQ(now.Year, want) << c.setDate;
        EXPECT_EQ(status, accepted ? 0 : 3) << c.setDate;
    }
}
