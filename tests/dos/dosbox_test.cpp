// CLKSYNC.COM run in DOSBox. Each test starts DOSBox once, under faketime
// so that its CMOS clock reads a known time, and runs a table of cases from
// one batch file. For every case the batch keeps what the program wrote on
// standard output, its exit status as DOS's IF ERRORLEVEL sees it, the
// screen cells afterwards (SCRDUMP) and the DOS set-date and set-time calls
// it made (SETSPY), since DOSBox accepts a new time but keeps its own.
// SETDATE moves the DOS date away from the CMOS date beforehand.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dos/dosbox_run.h"

namespace fs = std::filesystem;

namespace {

// StdOutRefused runs the program with a standard output that refuses
// writes (SETSPY /R).
enum class Shows { Help, StdLine, Report, StdOutRefused };

struct Case {
    const char *Name;
    const char *Before;  // batch lines run first, or ""
    const char *Args;
    Shows What;
    uint8_t Startup;     // attribute at the cursor when the program starts
    int64_t Behind;      // seconds the DOS clock is behind the CMOS clock
    int64_t DosAhead;    // seconds the last line is ahead of the CMOS reading
    const char *Spy = "";  // more SETSPY options (a clock /C:, a disk error /E:)
};

struct Outcome {
    std::string Out, Log, ErrorLevel;
    std::string Screen;  // 80x25 character-attribute pairs, cursor row, column
};

// A faked start: the date as the program shows it, as DOS takes it, and
// the time of day in seconds.
struct Start {
    const char *FakeTime;  // for faketime -f
    const char *Date;      // MM/DD/YY
    uint16_t Year;
    int32_t Seconds;
};

// The program reads the CMOS clock a moment after DOSBox starts.
const int32_t StartWindow = 60;

std::string ReadFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string BatchFor(const std::vector<Case> &cases)
{
    std::ostringstream bat;
    bat << "@ECHO OFF\r\n";
    for (size_t i = 0; i < cases.size(); i++) {
        std::string c = "C" + std::to_string(i);
        if (*cases[i].Before)
            bat << cases[i].Before << "\r\n";
        bat << "SETSPY " << (cases[i].What == Shows::StdOutRefused ? "/R " : "");
        if (*cases[i].Spy)
            bat << cases[i].Spy << " ";
        bat << c
            << ".LOG CLKSYNC.COM " << cases[i].Args << " > "
            << c << ".OUT\r\n";
        // A redirection happens even when the IF fails, hence >> and not >.
        for (int level = 0; level < 32; level++)
            bat << "IF ERRORLEVEL " << level << " IF NOT ERRORLEVEL "
                << level + 1 << " ECHO " << level << ">>" << c << ".EL\r\n";
        bat << "IF ERRORLEVEL 32 ECHO 32+>>" << c << ".EL\r\n";
        bat << "SCRDUMP > " << c << ".SCR\r\n";
    }
    return bat.str();
}

std::vector<Outcome> RunInDosBox(const Start &start, const std::vector<Case> &cases)
{
    std::string folder = DosBoxFolder("clksync-dos-");
    if (folder.empty())
        return {};
    fs::path dir(folder);
    for (const char *com : {CLKSYNC_COM, SETSPY_COM, SCRDUMP_COM, SETDATE_COM, TICKWAIT_COM})
        fs::copy_file(com, dir / fs::path(com).filename());
    WriteFile(dir / "RUN.BAT", BatchFor(cases));
    DosBoxRun run;
    run.Commands = "call RUN.BAT\n";
    run.FakeTime = start.FakeTime;
    EXPECT_EQ(RunDosBox(folder, run), 0) << "DOSBox in " << folder;
    std::vector<Outcome> outcomes;
    for (size_t i = 0; i < cases.size(); i++) {
        std::string c = "C" + std::to_string(i);
        outcomes.push_back({ReadFile(dir / (c + ".OUT")), ReadFile(dir / (c + ".LOG")),
                            ReadFile(dir / (c + ".EL")), ReadFile(dir / (c + ".SCR"))});
    }
    if (!getenv("CLKSYNC_KEEP_DOSBOX"))
        fs::remove_all(dir);
    return outcomes;
}

// Screen access.
const int Columns = 80, Rows = 25;

std::string RowText(const Outcome &o, int row)
{
    std::string text;
    for (int col = 0; col < Columns; col++)
        text += o.Screen[(row * Columns + col) * 2];
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

uint8_t Attribute(const Outcome &o, int row, int col)
{
    return (uint8_t)o.Screen[(row * Columns + col) * 2 + 1];
}

// The row shows text in attribute, and blanks in the startup attribute
// after it.
void ExpectRow(const Outcome &o, int row, const std::string &text,
               uint8_t attribute, uint8_t startup)
{
    EXPECT_EQ(RowText(o, row), text) << "row " << row;
    for (int col = 0; col < Columns; col++) {
        uint8_t expected = col < (int)text.size() ? attribute : startup;
        ASSERT_EQ(Attribute(o, row, col), expected) << "row " << row << " col " << col;
    }
}

void ExpectBlankFrom(const Outcome &o, int firstRow, uint8_t startup)
{
    for (int row = firstRow; row < Rows; row++)
        ExpectRow(o, row, "", 0, startup);
}

void ExpectCursor(const Outcome &o, int row, int col)
{
    ASSERT_EQ(o.Screen.size(), 4002u);
    EXPECT_EQ((int)(uint8_t)o.Screen[4000], row);
    EXPECT_EQ((int)(uint8_t)o.Screen[4001], col);
}

// "HH:MM:SS" as seconds of the day.
int32_t SecondsOf(const std::string &hms)
{
    return std::stoi(hms.substr(0, 2)) * 3600 + std::stoi(hms.substr(3, 2)) * 60 +
           std::stoi(hms.substr(6, 2));
}

// "[-][H:]MM:SS" as signed seconds.
int64_t ElapsedSeconds(const std::string &text)
{
    std::smatch m;
    if (!std::regex_match(text, m, std::regex("(-?)(?:([1-9][0-9]*):)?([0-5][0-9]):([0-5][0-9])")))
        return INT64_MIN;
    int64_t s = (m[2].matched ? std::stoll(m[2]) * 3600 : 0) + std::stoi(m[3]) * 60 +
                std::stoi(m[4]);
    return m[1].length() ? -s : s;
}

std::string Hex4(unsigned value)
{
    char text[12];
    snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

// The date and time that the program read from the CMOS clock must be the
// faked ones, and DOS must have been asked for the CMOS clock as it read
// just before the set: the shown date, and the shown time or a moment
// later.
void ExpectCmosReading(const Start &start, const std::string &date,
                       const std::string &time, const Outcome &o)
{
    EXPECT_EQ(date, start.Date);
    int32_t seconds = SecondsOf(time);
    EXPECT_GE(seconds, start.Seconds) << time;
    EXPECT_LE(seconds, start.Seconds + StartWindow) << time;
    unsigned month = std::stoi(date.substr(0, 2)), day = std::stoi(date.substr(3, 2));
    std::smatch m;
    ASSERT_TRUE(std::regex_match(o.Log, m, std::regex("2B00 " + Hex4(start.Year) + " " +
                                                      Hex4(month << 8 | day) +
                                                      "\r\n2D00 ([0-9A-F]{4}) ([0-9A-F]{2})32"
                                                      "\r\nEXIT 00\r\n")))
        << o.Log;
    unsigned hourMinute = std::stoi(m[1], nullptr, 16), second = std::stoi(m[2], nullptr, 16);
    int32_t set = (int32_t)((hourMinute >> 8) * 3600 + (hourMinute & 0xFF) * 60 + second);
    EXPECT_GE(set, seconds) << o.Log;
    EXPECT_LE(set, seconds + 2) << o.Log;
}

const char *const HelpLines[3] = {
    " Most IBM computers have two clocks. A hardware CMOS clock ",
    " and a DOS software clock.  The purpose of this utility is ",
    " to synchronize the DOS clock with the CMOS clock.         ",
};

void ExpectHelp(const Case &c, const Outcome &o)
{
    uint8_t brown = (uint8_t)((c.Startup & 0xF0) | 0x06);
    for (int row = 0; row < 3; row++) {
        // The trailing blanks are written too, in brown.
        std::string line = HelpLines[row];
        EXPECT_EQ(RowText(o, row), line.substr(0, line.find_last_not_of(' ') + 1));
        for (int col = 0; col < Columns; col++)
            ASSERT_EQ(Attribute(o, row, col), col < 59 ? brown : c.Startup)
                << "row " << row << " col " << col;
    }
    ExpectBlankFrom(o, 3, c.Startup);
    ExpectCursor(o, 3, 0);
    EXPECT_EQ(o.Out, "");
    EXPECT_EQ(o.ErrorLevel, "1\r\n");
    EXPECT_EQ(o.Log, "EXIT 01\r\n");  // nothing set
}

void ExpectStdLine(const Start &start, const Case &c, const Outcome &o)
{
    std::smatch m;
    ASSERT_TRUE(std::regex_match(o.Out, m, std::regex("CMOS Clock: ([0-9/]{8}) "
                                                      "([0-9:]{8})\r\n")))
        << o.Out;
    ExpectCmosReading(start, m[1], m[2], o);
    ExpectBlankFrom(o, 0, c.Startup);
    ExpectCursor(o, 0, 0);
    EXPECT_EQ(o.ErrorLevel, "0\r\n");
}

void ExpectReport(const Start &start, const Case &c, const Outcome &o)
{
    uint8_t background = c.Startup & 0xF0;
    std::smatch cmos, diff, dos;
    std::string row0 = RowText(o, 0), row1 = RowText(o, 1), row2 = RowText(o, 2);
    ASSERT_TRUE(std::regex_match(row0, cmos, std::regex(" CMOS Clock time:  (\\S{8}) (\\S{8})")))
        << row0;
    ASSERT_TRUE(std::regex_match(row1, diff, std::regex(" CMOS/DOS Clock differential was: (\\S+)")))
        << row1;
    ASSERT_TRUE(std::regex_match(row2, dos, std::regex(" DOS Clock set to: (\\S{8}) (\\S{8})")))
        << row2;
    ExpectRow(o, 0, row0, background | 0x0E, c.Startup);
    ExpectRow(o, 1, row1, background | 0x0C, c.Startup);
    ExpectRow(o, 2, row2, background | 0x0A, c.Startup);
    ExpectBlankFrom(o, 3, c.Startup);
    ExpectCursor(o, 3, 0);
    ExpectCmosReading(start, cmos[1], cmos[2], o);

    // The clocks tick between the readings and the DOS clock has
    // hundredths: a second or two either way.
    int64_t shown = ElapsedSeconds(diff[1]);
    EXPECT_NEAR(shown, c.Behind, 2) << diff[1];
    // DOSBox honours the new date; its time stays its own, near the CMOS.
    EXPECT_EQ(dos[1], cmos[1]);
    EXPECT_NEAR(SecondsOf(dos[2]) - SecondsOf(cmos[2]), c.DosAhead, 2) << dos[2];
    EXPECT_EQ(o.Out, "");
    EXPECT_EQ(o.ErrorLevel, "0\r\n");
}

// DOS refuses the write with error 5 (access denied): the program ends at
// once with that status, before setting anything.
void ExpectStdOutRefused(const Case &c, const Outcome &o)
{
    ExpectBlankFrom(o, 0, c.Startup);
    ExpectCursor(o, 0, 0);
    EXPECT_EQ(o.ErrorLevel, "5\r\n");
    EXPECT_EQ(o.Log, "EXIT 05\r\n");
}

void RunCases(const Start &start, const std::vector<Case> &cases)
{
    std::vector<Outcome> outcomes = RunInDosBox(start, cases);
    ASSERT_EQ(outcomes.size(), cases.size());
    for (size_t i = 0; i < cases.size(); i++) {
        const Case &c = cases[i];
        const Outcome &o = outcomes[i];
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(o.Screen.size(), 4002u) << "no screen dump";
        switch (c.What) {
        case Shows::Help: ExpectHelp(c, o); break;
        case Shows::StdLine: ExpectStdLine(start, c, o); break;
        case Shows::Report: ExpectReport(start, c, o); break;
        case Shows::StdOutRefused: ExpectStdOutRefused(c, o); break;
        }
    }
}

// DOSBox's screen starts light grey on black.
const uint8_t Grey = 0x07, WhiteOnBlue = 0x1F, BlinkOnCyan = 0xBE;

TEST(DosBox, ProgramOnAnOrdinaryDay)
{
    const Start start = {"2024-03-15 12:34:56", "03/15/24", 2024, 12 * 3600 + 34 * 60 + 56};
    const int64_t day = 86400;
    RunCases(start, {
        // name                     before                  args       shows           startup      behind, ahead
        {"help /?",                 "",                     "/?",      Shows::Help,    Grey,        0, 0},
        {"help /H on blue",         "SCRDUMP 1F",           "/H",      Shows::Help,    WhiteOnBlue, 0, 0},
        {"help wins over /S",       "",                     "/S /?",   Shows::Help,    WhiteOnBlue, 0, 0},
        {"one line with /S",        "SCRDUMP 07",           "/S",      Shows::StdLine, Grey,        0, 0},
        {"/S on blue",              "SCRDUMP 1F",           "-s",      Shows::StdLine, WhiteOnBlue, 0, 0},
        {"/S, output refused",      "SCRDUMP 07",           "/S",      Shows::StdOutRefused, Grey,  0, 0},
        {"report",                  "SCRDUMP 07",           "",        Shows::Report,  Grey,        0, 0},
        {"report on blue",          "SCRDUMP 1F",           "x /Q",    Shows::Report,  WhiteOnBlue, 0, 0},
        {"report, blinking start",  "SCRDUMP BE",           "",        Shows::Report,  BlinkOnCyan, 0, 0},
        // The last line shows the CMOS date, back from the date SETDATE set.
        {"DOS a day behind",        "SETDATE 20240314",     "",        Shows::Report,  BlinkOnCyan, day, 0},
        {"DOS two days ahead",      "SETDATE 20240317",     "",        Shows::Report,  BlinkOnCyan, -2 * day, 0},
        {"DOS in 1980",             "SETDATE 19800101",     "",        Shows::Report,  BlinkOnCyan, 16145 * day, 0},
        // Day numbers count from 1900 in 16 bits: 2099's has wrapped, and the
        // difference is 65536 - 27684 days, beyond 2^31 seconds.
        {"DOS in 2099",             "SETDATE 20991231",     "",        Shows::Report,  BlinkOnCyan, 37852 * day, 0},
    });
}

TEST(DosBox, CmosYear1999)
{
    RunCases({"1999-12-31 12:00:00", "12/31/99", 1999, 12 * 3600},
             {{"/S in 1999", "", "/S", Shows::StdLine, Grey, 0, 0},
              {"report in 1999", "", "", Shows::Report, Grey, 0, 0}});
}

TEST(DosBox, CmosYear2000)
{
    RunCases({"2000-01-01 12:00:00", "01/01/00", 2000, 12 * 3600},
             {{"/S in 2000", "", "/S", Shows::StdLine, Grey, 0, 0},
              {"report in 2000", "", "", Shows::Report, Grey, 0, 0}});
}

// For a while after midnight DOSBox's DOS clock reads hour 24 of the day
// before, and it keeps a date it was given through such a midnight: once a
// run has set the new date, the DOS clock reads a day ahead, 24:00:00 and
// on. The program must take that reading as it is: report a day's
// difference and still hand DOS the CMOS date and time.
TEST(DosBox, DosClockReadingHour24)
{
    const int64_t day = 86400;
    // DOSBox starts two seconds before midnight; TICKWAIT lets the clocks
    // pass it, and one run gives the DOS clock the new date.
    const char *pastMidnight = "TICKWAIT 40\r\nCLKSYNC > NUL";
    RunCases({"2024-03-15 23:59:58", "03/16/24", 2024, 0},
             {{"day ahead at hour 24", pastMidnight, "",   Shows::Report,  Grey, -day, day},
              {"/S at hour 24",        "",           "/S", Shows::StdLine, Grey, 0, 0},
              {"a second later",       "TICKWAIT 18", "",  Shows::Report,  Grey, -day, day}});
}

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
    const Start start = {"2024-03-15 12:34:56", "03/15/24", 2024, 12 * 3600 + 34 * 60 + 56};
    // One reading: date, time, date; a second date that differs asks the
    // time again.
    auto reading = [](const char *date, const char *time, const char *again) {
        std::string text = std::string("0400 ") + date + "\r\n0200 " + time + "\r\n0400 " + again +
                           "\r\n";
        return strcmp(date, again) ? text + "0200 " + time + "\r\n" : text;
    };
    const std::string stopped = "0400 0000 0000\r\nEXIT 02\r\n";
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
    std::vector<Case> cases;
    for (const Row &r : rows) {
        // Each run starts from the faked date: a run before may have set another.
        Case c = {r.Name, "SETDATE 20240315\r\nSCRDUMP 07", r.Args, Shows::Report, Grey, 0, 0};
        c.Spy = r.Spy;
        cases.push_back(c);
    }
    std::vector<Outcome> outcomes = RunInDosBox(start, cases);
    ASSERT_EQ(outcomes.size(), cases.size());
    for (size_t i = 0; i < cases.size(); i++) {
        const Row &r = rows[i];
        const Outcome &o = outcomes[i];
        SCOPED_TRACE(r.Name);
        ASSERT_EQ(o.Screen.size(), 4002u) << "no screen dump";
        EXPECT_TRUE(std::regex_match(o.Log, std::regex(r.Log))) << o.Log;
        EXPECT_EQ(o.ErrorLevel, std::string(r.ErrorLevel) + "\r\n");
        EXPECT_TRUE(std::regex_match(o.Out, std::regex(r.Out))) << o.Out;
        EXPECT_TRUE(std::regex_match(RowText(o, 0), std::regex(r.Row0))) << RowText(o, 0);
        EXPECT_EQ(RowText(o, 2).rfind(r.Row2, 0), 0u) << RowText(o, 2);
        if (!*r.Row2)
            ExpectBlankFrom(o, 1, Grey);
    }
}

}  // namespace
