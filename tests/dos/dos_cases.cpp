#include "tests/dos/dos_cases.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/dos/dosbox_run.h"
#include "tests/dos/fat_image.h"
#include "tests/help_text.h"

namespace fs = std::filesystem;

namespace dos {

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string &path, const std::string &text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// The text rows of a screen, one "\n" after each but the blank ones.
std::string ScreenText(const std::string &screen)
{
    std::string text;
    for (size_t row = 0; row < 25 && screen.size() >= 4000; row++) {
        std::string line;
        for (size_t col = 0; col < 80; col++)
            line += screen[(row * 80 + col) * 2];
        line.erase(line.find_last_not_of(' ') + 1);
        if (!line.empty())
            text += line + "\n";
    }
    return text;
}

namespace {

// The batch that a row with FromBatch calls: the row's name, then the
// program's arguments.
const char *const SyncBat = "@ECHO OFF\r\nSETSPY %1.LOG CLKSYNC.COM %2 %3 %4 %5 > %1.OUT\r\n";

// Every ERRORLEVEL falls in exactly one of these ranges, written as "n" or
// "n-m": each on its own the ones the program gives, the rest in between.
const int LevelRanges[][2] = {
    {0, 0},   {1, 1},   {2, 2},   {3, 3},     {4, 4},     {5, 5},     {6, 6},     {7, 7},
    {8, 8},   {9, 9},   {10, 10}, {11, 11},   {12, 12},   {13, 13},   {14, 14},   {15, 15},
    {16, 16}, {17, 17}, {18, 18}, {19, 19},   {20, 20},   {21, 21},   {22, 22},   {23, 23},
    {24, 24}, {25, 25}, {26, 26}, {27, 27},   {28, 28},   {29, 29},   {30, 30},   {31, 31},
    {32, 100}, {101, 101}, {102, 253}, {254, 254}, {255, 255},
};

// A row's files on DOS, in the folder of the rows: the root directory of a
// diskette holds only 224 entries, and a boot of many rows writes six
// files a row.
std::string RowName(size_t row) { return std::string("\\") + RowFolder + "\\C" + std::to_string(row); }

std::string DosRowFile(size_t row, const char *extension)
{
    return RowName(row) + "." + extension;
}

std::string Lines(const char *text)
{
    return *text ? std::string(text) + "\r\n" : std::string();
}

// A moment as days since 1 March of year 0 and seconds of the day.
struct Moment {
    int64_t Days;
    int64_t Seconds;
    int64_t Total() const { return Days * 86400 + Seconds; }
};

int64_t DayNumber(int64_t year, int64_t month, int64_t day)
{
    if (month < 3) {
        year--;
        month += 12;
    }
    return 365 * year + year / 4 - year / 100 + year / 400 + (153 * (month - 3) + 2) / 5 + day;
}

Moment ParseCmos(const std::string &text)
{
    int y, mo, d, h, mi, s;
    if (sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6)
        return {0, -1};
    return {DayNumber(y, mo, d), h * 3600 + mi * 60 + s};
}

// A year as the program shows it (two digits) as the full year nearest
// to nearYear.
int FullYear(int twoDigits, int nearYear)
{
    int year = nearYear - nearYear % 100 + twoDigits;
    if (year > nearYear + 50)
        return year - 100;
    return year < nearYear - 50 ? year + 100 : year;
}

// A date and time as the program shows them, MM/DD/YY and HH:MM:SS.
Moment ShownMoment(const std::string &date, const std::string &time, int nearYear)
{
    int mo = std::stoi(date.substr(0, 2)), d = std::stoi(date.substr(3, 2));
    int year = FullYear(std::stoi(date.substr(6, 2)), nearYear);
    int64_t seconds = std::stoi(time.substr(0, 2)) * 3600 + std::stoi(time.substr(3, 2)) * 60 +
                      std::stoi(time.substr(6, 2));
    return {DayNumber(year, mo, d), seconds};
}

int YearOf(const char *cmos) { return atoi(cmos); }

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


// Screen access.
const int Columns = 80, Rows = 25;

std::string ScreenRow(const Outcome &o, int row)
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
void ExpectRow(const Outcome &o, int row, const std::string &text, uint8_t attribute,
               uint8_t startup)
{
    EXPECT_EQ(ScreenRow(o, row), text) << "row " << row;
    for (int col = 0; col < Columns; col++) {
        uint8_t expected = col < (int)text.size() ? attribute : startup;
        ASSERT_EQ(Attribute(o, row, col), expected) << "row " << row << " col " << col;
    }
}

void ExpectBlank(const Outcome &o, int firstRow, uint8_t startup)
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

bool Held(const Case &c)
{
    return c.What != Shows::StdLineNotHeld && c.What != Shows::ReportNotHeld &&
           c.What != Shows::LineLostNotHeld;
}

// The log of the set: one date and time, or, when the set did not hold,
// two, the second from a newer reading.
std::string SetLog(const Case &c)
{
    return Held(c) ? "2B00 .{9}\r\n2D00 .{7}32\r\nEXIT 00\r\n"
                   : "(2B00 .{9}\r\n2D00 .{7}32\r\n){2}EXIT 03\r\n";
}

const char *SetLevel(const Case &c) { return Held(c) ? "0\r\n" : "3\r\n"; }

// The date and time that the program read from the CMOS clock must lie
// after the start (or the row's set), within the machine's window after the
// row began, and DOS must have been asked for the CMOS clock as it read
// again just before the set: the shown moment or one a second or two later.
void ExpectCmosReading(const Machine &m, const Case &c, const std::string &date,
                       const std::string &time, const Outcome &o)
{
    Moment start = ParseCmos(*c.SetAt ? c.SetAt : c.Cmos);
    Moment read = ShownMoment(date, time, YearOf(c.Cmos));
    EXPECT_GE(read.Total(), start.Total()) << date << " " << time;
    ClockLine begin;
    ASSERT_TRUE(ReadClockLine(o.Begin, &begin)) << "clocks at the beginning: " << o.Begin;
    EXPECT_LE(read.Total(), begin.CmosTime + m.RowWindow)
        << date << " " << time << ", the row began at " << begin.CmosDate << " "
        << begin.CmosTime % 86400 << " s";
    unsigned year, monthDay, hourMinute, secondHundredths;
    ASSERT_EQ(sscanf(o.Log.c_str(), "2B00 %4x %4x\r\n2D00 %4x %4x\r\n", &year, &monthDay,
                     &hourMinute, &secondHundredths),
              4)
        << o.Log;
    EXPECT_TRUE(std::regex_match(o.Log, std::regex(SetLog(c)))) << o.Log;
    Moment set = {DayNumber(year, monthDay >> 8, monthDay & 0xFF),
                  (hourMinute >> 8) * 3600 + (hourMinute & 0xFF) * 60 + (secondHundredths >> 8)};
    EXPECT_GE(set.Total(), read.Total()) << o.Log;
    EXPECT_LE(set.Total(), read.Total() + 2) << o.Log;
}

unsigned FromBcd(unsigned bcd) { return (bcd >> 4) * 10 + (bcd & 15); }

// CLKREGS's line: the DOS date as read, the DOS time of day (hundredths)
// and how far the DOS clock is ahead of the CMOS clock (hundredths).
struct Clocks {
    std::string DosDate;  // YYYY-MM-DD
    int64_t DosTime;
    int64_t DosAhead;
};

bool ReadClocks(const std::string &line, Clocks *clocks)
{
    ClockLine read;
    if (!ReadClockLine(line, &read))
        return false;
    // A stopped clock would make the comparison meaningless.
    EXPECT_FALSE(read.CmosCarry) << line;
    clocks->DosDate = read.DosDate;
    clocks->DosTime = read.DosTime - ParseCmos(read.DosDate + " 00:00:00").Days * 8640000;
    clocks->DosAhead = read.DosTime - read.CmosTime * 100;
    return true;
}

// After the run the DOS clock is DosAfter seconds ahead of the CMOS clock,
// up to the second the CMOS reading leaves out, the half second the set
// leaves in (the hundredths are set at 50) and the BIOS tick (55 ms) that
// DOS counts its time in (1.51 s was seen after a set on FreeDOS), and
// reads the date the row says.
void ExpectClocksAfter(const Machine &m, const Case &c, const Outcome &o)
{
    Clocks clocks;
    ASSERT_TRUE(ReadClocks(o.Clocks, &clocks)) << "clocks: " << o.Clocks;
    int64_t slack = 160 + m.LastLineSlack * 100;
    EXPECT_GT(clocks.DosAhead, c.DosAfter * 100 - slack) << o.Clocks;
    EXPECT_LT(clocks.DosAhead, c.DosAfter * 100 + slack) << o.Clocks;
    if (*c.DosDateAfter)
        EXPECT_EQ(clocks.DosDate, c.DosDateAfter) << o.Clocks;
    else
        EXPECT_LT(clocks.DosTime, 8640000) << "hour 24: " << o.Clocks;
}

void ExpectHelp(const Case &c, const Outcome &o)
{
    uint8_t brown = (uint8_t)((c.Startup & 0xF0) | 0x06);
    ASSERT_EQ(HelpText().size(), 3u);
    for (int row = 0; row < 3; row++) {
        // The trailing blanks are written too, in brown.
        std::string line = HelpText()[row];
        EXPECT_EQ(ScreenRow(o, row), line.substr(0, line.find_last_not_of(' ') + 1));
        for (int col = 0; col < Columns; col++)
            ASSERT_EQ(Attribute(o, row, col), col < 59 ? brown : c.Startup)
                << "row " << row << " col " << col;
    }
    ExpectBlank(o, 3, c.Startup);
    ExpectCursor(o, 3, 0);
    EXPECT_EQ(o.Out, "");
    EXPECT_EQ(o.ErrorLevel, "1\r\n");
    EXPECT_EQ(o.Log, "EXIT 01\r\n");  // nothing set
}

void ExpectStdLine(const Machine &m, const Case &c, const Outcome &o)
{
    std::smatch match;
    ASSERT_TRUE(std::regex_match(o.Out, match,
                                 std::regex("CMOS Clock: ([0-9/]{8}) ([0-9:]{8})\r\n")))
        << o.Out;
    ExpectCmosReading(m, c, match[1], match[2], o);
    ExpectBlank(o, 0, c.Startup);
    ExpectCursor(o, 0, 0);
    EXPECT_EQ(o.ErrorLevel, SetLevel(c));
}

void ExpectReport(const Machine &m, const Case &c, const Outcome &o)
{
    uint8_t background = c.Startup & 0xF0;
    std::smatch cmos, diff, dos;
    std::string row0 = ScreenRow(o, 0), row1 = ScreenRow(o, 1), row2 = ScreenRow(o, 2);
    ASSERT_TRUE(std::regex_match(row0, cmos, std::regex(" CMOS Clock time:  (\\S{8}) (\\S{8})")))
        << row0;
    ASSERT_TRUE(
        std::regex_match(row1, diff, std::regex(" CMOS/DOS Clock differential was: (\\S+)")))
        << row1;
    ASSERT_TRUE(std::regex_match(row2, dos, std::regex(" DOS Clock set to: (\\S{8}) (\\S{8})")))
        << row2;
    ExpectRow(o, 0, row0, background | 0x0E, c.Startup);
    ExpectRow(o, 1, row1, background | 0x0C, c.Startup);
    ExpectRow(o, 2, row2, background | 0x0A, c.Startup);
    ExpectBlank(o, 3, c.Startup);
    ExpectCursor(o, 3, 0);
    ExpectCmosReading(m, c, cmos[1], cmos[2], o);

    // The clocks tick between the readings and the DOS clock has
    // hundredths.
    int64_t shown = ElapsedSeconds(diff[1]);
    EXPECT_NEAR(shown, c.Behind, m.DiffSlack) << diff[1];
    // The last line is the DOS clock read back at once: as it is at the
    // end, unless the row's lines after let time pass (midnight); then it
    // is the CMOS reading's.
    int year = YearOf(c.Cmos);
    int64_t lastAhead = ShownMoment(dos[1], dos[2], year).Total() -
                        ShownMoment(cmos[1], cmos[2], year).Total();
    EXPECT_NEAR(lastAhead, *c.After ? 0 : c.DosAfter, m.LastLineSlack) << row2;
    EXPECT_EQ(o.Out, "");
    EXPECT_EQ(o.ErrorLevel, SetLevel(c));
}

// The runtime error report, on the console when standard output is what
// failed: the first screen row after the clearing, the rest blank.
void ExpectReportOnConsole(const Case &c, const Outcome &o, const char *error)
{
    std::string row0 = ScreenRow(o, 0);
    EXPECT_TRUE(std::regex_match(
        row0, std::regex(std::string("Runtime error ") + error + " at [0-9A-F]{4}:[0-9A-F]{4}\\.")))
        << row0;
    ExpectBlank(o, 1, c.Startup);
    ExpectCursor(o, 1, 0);
}

// DOS refuses the write with error 5 (access denied): the program ends at
// once with that status, before setting anything.
void ExpectStdOutRefused(const Case &c, const Outcome &o)
{
    ExpectReportOnConsole(c, o, "005");
    EXPECT_EQ(o.ErrorLevel, "5\r\n");
    EXPECT_EQ(o.Log, "EXIT 05\r\n");
}

// The first write is done in part: the program ends at once with 101,
// nothing set; the screen was cleared first. What reached the file is the
// caller's to check.
void ExpectPartWritten(const Case &c, const Outcome &o)
{
    ExpectReportOnConsole(c, o, "101");
    EXPECT_EQ(o.ErrorLevel, "101\r\n");
    EXPECT_EQ(o.Log, "EXIT 65\r\n");
}

// The unpacker finds too small a memory block: its message on standard
// output, 255, and the program never ran (the screen is not even cleared).
void ExpectNoMemory(const Case &c, const Outcome &o)
{
    EXPECT_EQ(o.Out, "Not enough memory\r\n");
    ExpectBlank(o, 0, c.Startup);
    EXPECT_EQ(o.ErrorLevel, "255\r\n");
    EXPECT_EQ(o.Log, "EXIT FF\r\n");
}

// DOS said the line was written, but it never reached the file: the run
// went on and set the clock.
void ExpectLineLost(const Case &c, const Outcome &o)
{
    EXPECT_EQ(o.Out, "");
    ExpectBlank(o, 0, c.Startup);
    ExpectCursor(o, 0, 0);
    EXPECT_EQ(o.ErrorLevel, SetLevel(c));
    EXPECT_TRUE(std::regex_match(o.Log, std::regex(SetLog(c)))) << o.Log;
}

void ExpectOutcome(const Machine &m, const Case &c, const Outcome &o)
{
    SCOPED_TRACE(std::string(m.Name) + ": " + c.Name);
    ASSERT_EQ(o.Screen.size(), 4002u) << "no screen dump";
    switch (c.What) {
    case Shows::Help: ExpectHelp(c, o); break;
    case Shows::StdLine:
    case Shows::StdLineNotHeld: ExpectStdLine(m, c, o); break;
    case Shows::Report:
    case Shows::ReportNotHeld: ExpectReport(m, c, o); break;
    case Shows::StdOutRefused: ExpectStdOutRefused(c, o); break;
    case Shows::PartWritten: ExpectPartWritten(c, o); break;
    case Shows::NoMemory: ExpectNoMemory(c, o); break;
    case Shows::NotRun: EXPECT_EQ(o.Log, ""); break;
    case Shows::LineLost:
    case Shows::LineLostNotHeld: ExpectLineLost(c, o); break;
    case Shows::Custom: break;
    }
    if (c.What != Shows::Custom)
        ExpectClocksAfter(m, c, o);
}

std::string OutputFile(const std::string &folder, const Case &c, size_t row)
{
    if (!*c.Output)
        return RowFile(folder, row, "OUT");
    std::string name = c.Output;
    name = name.substr(name.find_last_of(" >") + 1);
    if (name.size() > 2 && (name[0] | 0x20) == 'b' && name[1] == ':')
        return folder + "/B/" + name.substr(2);
    return folder + "/" + name;
}

// CLKREGS C's arguments for "YYYY-MM-DD hh:mm:ss": "YYYYMMDD hhmmss".
std::string SetArguments(const std::string &moment)
{
    std::string digits;
    for (char ch : moment)
        if (ch >= '0' && ch <= '9')
            digits += ch;
    return digits.substr(0, 8) + " " + digits.substr(8);
}

// The line that puts both clocks at the row's moment.
std::string SetLine(const Machine &m, const Case &c)
{
    if (!*c.SetAt)
        return "";
    EXPECT_TRUE(m.SetsCmos) << c.Name << ": " << m.Name << "'s BIOS does not set the CMOS clock";
    return "\\CLKREGS C " + SetArguments(c.SetAt) + "\r\n";
}

std::string BatchFor(const Machine &m, const std::vector<Case> &rows)
{
    std::ostringstream bat;
    bat << "@ECHO OFF\r\n";
    for (size_t i = 0; i < rows.size(); i++) {
        const Case &c = rows[i];
        std::string name = RowName(i);
        std::string el = DosRowFile(i, "EL");
        bat << SetLine(m, c);
        bat << "\\CLKREGS > " << DosRowFile(i, "BEG") << "\r\n";
        bat << Lines(c.Before);
        if (c.FromBatch)
            bat << "CALL \\SYNC.BAT " << name << " " << c.Args << "\r\n";
        else
            bat << "\\SETSPY " << c.Options << (*c.Options ? " " : "")
                << (c.What == Shows::StdOutRefused ? "/R " : "") << DosRowFile(i, "LOG")
                << " " << c.Program << " " << c.Args << " "
                << (*c.Output ? std::string(c.Output) : "> " + DosRowFile(i, "OUT")) << "\r\n";
        // A redirection happens even when the IF fails, hence >> and not >.
        for (const auto &range : LevelRanges) {
            std::string text = std::to_string(range[0]);
            if (range[1] != range[0])
                text += "-" + std::to_string(range[1]);
            bat << "IF ERRORLEVEL " << range[0];
            if (range[1] < 255)
                bat << " IF NOT ERRORLEVEL " << range[1] + 1;
            bat << " ECHO " << text << ">>" << el << "\r\n";
        }
        bat << "\\SCRDUMP > " << DosRowFile(i, "SCR") << "\r\n";
        bat << Lines(c.After);
        bat << "\\CLKREGS > " << DosRowFile(i, "CLK") << "\r\n";
        // A DOS clock left off the CMOS clock is put back for the next row.
        if (c.DosAfter != 0 && !*c.DosDateAfter)
            bat << "\\CLKREGS T 0\r\n";
    }
    return bat.str();
}

}  // namespace

std::string RowFile(const std::string &folder, size_t row, const char *extension)
{
    return folder + "/" + RowFolder + "/C" + std::to_string(row) + "." + extension;
}

bool ReadClockLine(const std::string &line, ClockLine *clocks)
{
    unsigned dy, dmd, dhm, dsh, cy, cmd, chm, csx, dateCarry, timeCarry;
    if (sscanf(line.c_str(), "2A %4x %4x 2C %4x %4x 04 %4x %4x %u 02 %4x %4x %u", &dy, &dmd,
               &dhm, &dsh, &cy, &cmd, &dateCarry, &chm, &csx, &timeCarry) != 10)
        return false;
    char date[40];
    snprintf(date, sizeof date, "%04u-%02u-%02u", dy, dmd >> 8, dmd & 0xFF);
    clocks->DosDate = date;
    clocks->DosTime = DayNumber(dy, dmd >> 8, dmd & 0xFF) * 8640000 +
                      ((dhm >> 8) * 3600 + (dhm & 0xFF) * 60 + (dsh >> 8)) * 100 + (dsh & 0xFF);
    int64_t year = FromBcd(cy >> 8) * 100 + FromBcd(cy & 0xFF);
    snprintf(date, sizeof date, "%04u-%02u-%02u", (unsigned)year, FromBcd(cmd >> 8),
             FromBcd(cmd & 0xFF));
    clocks->CmosDate = date;
    clocks->CmosTime = DayNumber(year, FromBcd(cmd >> 8), FromBcd(cmd & 0xFF)) * 86400 +
                       FromBcd(chm >> 8) * 3600 + FromBcd(chm & 0xFF) * 60 + FromBcd(csx >> 8);
    clocks->CmosCarry = dateCarry + timeCarry != 0;
    return true;
}

int64_t MomentSeconds(const std::string &cmos) { return ParseCmos(cmos).Total(); }

std::string RowText(const Outcome &o, int row) { return ScreenRow(o, row); }

void ExpectBlankFrom(const Outcome &o, int firstRow, uint8_t startup)
{
    ExpectBlank(o, firstRow, startup);
}

std::string PartText() { return std::string(500, 'x'); }

namespace {

void PrepareDisks(const std::string &folder)
{
    EXPECT_TRUE(MakeFullDiskette(folder + "/B.IMG", "PART.TXT", PartText()));
    WriteFile(folder + "/RO.TXT", "kept\r\n");
    chmod((folder + "/RO.TXT").c_str(), 0444);
}

}  // namespace

void ExpectFiles(const std::vector<Result> &results, const std::vector<FileCheck> &checks)
{
    for (const FileCheck &check : checks)
        for (const Result &r : results) {
            if (!r.Row || std::string(r.Row->Name) != check.Row)
                continue;
            SCOPED_TRACE(check.Row);
            EXPECT_EQ(r.Got.Out, check.Out);
            if (!check.Screen.empty()) {
                EXPECT_EQ(ScreenText(r.Got.Screen), check.Screen);
            }
        }
}

std::vector<std::string> CmosStarts(On kind)
{
    std::vector<std::string> starts;
    for (const Case &c : DosTable())
        if ((c.Where == On::Both || c.Where == kind) &&
            (starts.empty() || starts.back() != c.Cmos))
            starts.push_back(c.Cmos);
    return starts;
}

std::string StartName(const std::string &cmos)
{
    std::string name;
    for (char c : cmos)
        if (c >= '0' && c <= '9')
            name += c;
    return name;
}

std::vector<Result> RunRows(const Machine &machine, const std::vector<std::string> &programs,
                            const std::vector<Case> &rows)
{
    std::vector<Result> results;
    std::string folder = DosFolder("clksync-dos-");
    EXPECT_FALSE(folder.empty());
    if (rows.empty() || folder.empty())
        return results;
    for (const std::string &program : programs)
        fs::copy_file(program, folder + "/" + fs::path(program).filename().string());
    WriteFile(folder + "/SYNC.BAT", SyncBat);
    WriteFile(folder + "/RUN.BAT", BatchFor(machine, rows));
    fs::create_directory(folder + "/" + RowFolder);
    PrepareDisks(folder);
    machine.Run(folder, rows[0].Cmos);
    for (size_t i = 0; i < rows.size(); i++) {
        EXPECT_EQ(std::string(rows[i].Cmos), rows[0].Cmos) << rows[i].Name;
        Outcome o = {ReadFile(OutputFile(folder, rows[i], i)),
                     ReadFile(RowFile(folder, i, "LOG")),
                     ReadFile(RowFile(folder, i, "EL")),
                     ReadFile(RowFile(folder, i, "SCR")),
                     ReadFile(RowFile(folder, i, "CLK")),
                     ReadFile(RowFile(folder, i, "BEG"))};
        ExpectOutcome(machine, rows[i], o);
        results.push_back({&rows[i], o});
    }
    DropDosFolder(folder);
    return results;
}

std::vector<Result> RunCases(const Machine &machine, const std::vector<std::string> &programs,
                             const std::string &cmos)
{
    std::vector<Case> rows;
    for (const Case &c : DosTable())
        if ((c.Where == On::Both || c.Where == machine.Kind) && cmos == c.Cmos)
            rows.push_back(c);
    EXPECT_FALSE(rows.empty()) << "no rows for " << cmos;
    std::vector<Result> results = RunRows(machine, programs, rows);
    // The table's own rows, which outlive the copies.
    for (Result &r : results)
        for (const Case &c : DosTable())
            if (std::string(c.Name) == r.Row->Name && c.Where == r.Row->Where && cmos == c.Cmos)
                r.Row = &c;
    return results;
}

std::string SpyReading(const char *date, const char *time, const char *again)
{
    std::string text = std::string("0400 ") + date + "\r\n0200 " + time + "\r\n0400 " + again + "\r\n";
    return strcmp(date, again) ? text + "0200 " + time + "\r\n" : text;
}

// A clock that is not running is asked again for as long as an update
// could last, each call logged while the log has room.
const char *const SpyStopped = "(0400 0000 0000\r\n)+EXIT 02\r\n";

std::string SpyPassed(int calls)
{
    return "(0[24]00 [0-9A-F]{4} [0-9A-F]{4}\r\n){" + std::to_string(calls) + "}";
}

std::string SpyCarry(const char *function)
{
    return std::string(function) + "01 0000 0000\r\n";
}

void ExpectSpyRow(const Outcome &o, const std::string &log, const char *errorLevel,
                  const std::string &out, const char *row0, const char *row2, uint8_t startup)
{
    ASSERT_EQ(o.Screen.size(), 4002u) << "no screen dump";
    EXPECT_TRUE(std::regex_match(o.Log, std::regex(log))) << o.Log;
    EXPECT_EQ(o.ErrorLevel, std::string(errorLevel) + "\r\n");
    EXPECT_TRUE(std::regex_match(o.Out, std::regex(out))) << o.Out;
    EXPECT_TRUE(std::regex_match(RowText(o, 0), std::regex(row0))) << RowText(o, 0);
    EXPECT_EQ(RowText(o, 2).rfind(row2, 0), 0u) << RowText(o, 2);
    if (!*row2)
        ExpectBlankFrom(o, 1, startup);
}

void ExpectSpyScreen(const Outcome &o, const std::string &log, const char *errorLevel,
                     const std::string &out, const char *screen)
{
    ASSERT_EQ(o.Screen.size(), 4002u) << "no screen dump";
    EXPECT_TRUE(std::regex_match(o.Log, std::regex(log))) << o.Log;
    EXPECT_EQ(o.ErrorLevel, std::string(errorLevel) + "\r\n");
    EXPECT_TRUE(std::regex_match(o.Out, std::regex(out))) << o.Out;
    std::string text = ScreenText(o.Screen);
    EXPECT_TRUE(std::regex_match(text, std::regex(screen))) << text;
}

}  // namespace dos
