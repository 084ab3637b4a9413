// The whole program on the simulated PC: the case table's rows for it,
// and what only the simulated PC shows (the order of its service calls).
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <regex>

#include "tests/cases/case.h"
#include "tests/help_text.h"
#include "tests/helpers.h"

namespace {

// The simulated PC's runner of the case table (tests/cases): the CMOS
// clock's registers hold the row's moment and stand still, the DOS clock
// stands DosBehind before it, the screen holds the row's colours.

struct Moment {
    int Year, Month, Day, Hour, Minute, Second;
};

Moment ParseMoment(const char *text)
{
    Moment m = {};
    EXPECT_EQ(sscanf(text, "%d-%d-%d %d:%d:%d", &m.Year, &m.Month, &m.Day, &m.Hour, &m.Minute,
                     &m.Second),
              6)
        << text;
    return m;
}

std::string MomentText(const Moment &m)
{
    char text[40];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", m.Year, m.Month, m.Day, m.Hour,
             m.Minute, m.Second);
    return text;
}

// The moment seconds later (or earlier).
Moment Moved(const Moment &m, int64_t seconds)
{
    return ParseMoment(cases::MomentText(cases::MomentSeconds(MomentText(m)) + seconds).c_str());
}

std::string Shown(const Moment &m) { return cases::ShownMoment(MomentText(m)); }

std::vector<std::string> Words(const char *args)
{
    std::vector<std::string> words;
    std::string word;
    for (const char *at = args;; at++) {
        if (*at == ' ' || *at == 0) {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (*at == 0)
                return words;
        } else {
            word += *at;
        }
    }
}

void SetRegisters(const char *date, const char *time)
{
    int y, mo, d, h = 0, mi = 0, s = 0;
    ASSERT_EQ(sscanf(date, "%4d%2d%2d", &y, &mo, &d), 3) << date;
    if (time) {
        ASSERT_EQ(sscanf(time, "%2d%2d%2d", &h, &mi, &s), 3) << time;
    }
    Sim().RtcDate = {Bcd(y / 100), Bcd(y % 100), Bcd(mo), Bcd(d)};
    if (time)
        Sim().RtcTime = {Bcd(h), Bcd(mi), Bcd(s)};
}

// A CMOS clock of the row's own: "D1-T-D2" reads D1 at the first date call
// and D2 from then on, the time always; "D1-T1-D2-T2" reads D1 T1 for the
// first reading (three calls) and D2 T2 after it.
void PlayReadings(const std::string &script)
{
    static std::string parts[4];
    size_t count = 0;
    for (size_t from = 0; count < 4 && from <= script.size(); count++) {
        size_t dash = script.find('-', from);
        parts[count] = script.substr(from, dash == std::string::npos ? dash : dash - from);
        from = dash == std::string::npos ? script.size() + 1 : dash + 1;
    }
    ASSERT_TRUE(count == 3 || count == 4) << script;
    SetRegisters(parts[0].c_str(), parts[1].c_str());
    int changeAfter = count == 3 ? 1 : 3;
    bool withTime = count == 4;
    Sim().AfterRtcCall = [changeAfter, withTime] {
        if (Sim().RtcCalls == changeAfter)
            SetRegisters(parts[2].c_str(), withTime ? parts[3].c_str() : nullptr);
    };
}

// The DOS clock passes midnight just after DOS has set the date, once.
void PassMidnightAfterTheDate()
{
    Sim().AfterDosSet = [] {
        const SimDosRequest &set = Sim().DosRequests.back();
        if (!set.IsDate || Sim().DosRequests.size() != 1)
            return;
        Moment next = Moved({set.Date.Year, set.Date.Month, set.Date.Day, 0, 0, 0}, 86400);
        Sim().DosDate = {(uint16_t)next.Year, (uint8_t)next.Month, (uint8_t)next.Day};
        Sim().DosTime = {0, 0, 0, 0};
    };
}

// The simulated PC has one machine's worth of apparatus: no memory limit,
// display pages, batch files, clocks that run, time zones or environment.
bool CanPlay(const cases::Given &given)
{
    return given.MemoryKiB == 0 && given.Page == 0 && !given.FromBatch && !given.RanBefore &&
           given.Mode == 3 && !*given.AfterTail && !given.BreakOn &&
           !*given.RunAt && !given.GoesOn && !given.AsStarted && given.WaitAfter == 0 &&
           strcmp(given.Zone, "UTC") == 0 && !given.RtcLocal && given.Terminal && !*given.Env;
}

void Play(const cases::Given &given)
{
    using cases::Fault;
    EXPECT_TRUE(CanPlay(given)) << "the simulated PC cannot play this row";
    SimReset();
    Sim().Args = Words(given.Args);
    for (auto &row : Sim().Screen.Cells)
        for (SimCell &cell : row)
            cell = {' ', given.Startup};
    for (size_t col = 0; given.Above[col] != 0; col++)
        Sim().Screen.Cells[0][col].Char = given.Above[col];
    Sim().Screen.Row = *given.Above ? 1 : 0;
    Sim().Screen.Column = 0;

    Moment cmos = ParseMoment(given.Cmos), dos = Moved(cmos, -given.DosBehind);
    SetCmos(cmos.Year, cmos.Month, cmos.Day, cmos.Hour, cmos.Minute, cmos.Second);
    SetDos(dos.Year, dos.Month, dos.Day, dos.Hour, dos.Minute, dos.Second, 0);

    switch (given.Out) {
    case cases::Stdout::File: break;
    case cases::Stdout::Closed: Sim().StdFaults.Open = 6; break;
    case cases::Stdout::ReadOnly: Sim().StdFaults.Write = 5; break;
    case cases::Stdout::Full: Sim().StdFaults.Room = 0; break;
    default: ADD_FAILURE() << "the simulated PC cannot play this standard output"; break;
    }
    switch (given.With) {
    case Fault::None: break;
    case Fault::CmosStopped: Sim().RtcStopsAt = 1; break;
    case Fault::CmosCarryOnce: Sim().RtcCarryAt = {given.Call}; break;
    case Fault::CmosCarryFrom: Sim().RtcStopsAt = given.Call; break;
    case Fault::CmosReads:
        if (std::string(given.Reads) == "STOP")
            Sim().RtcStopsAt = 1;
        else
            PlayReadings(given.Reads);
        break;
    case Fault::BiosWithoutCalls: Sim().RtcUntouched = true; break;
    case Fault::DosRefusesDate: Sim().DosRefusesDates = true; break;
    case Fault::DosRefusesTime: Sim().DosRefusesTimes = true; break;
    case Fault::MidnightBetweenSets: PassMidnightAfterTheDate(); break;
    default: ADD_FAILURE() << "the simulated PC cannot play this fault"; break;
    }
}

uint8_t Attribute(const cases::Given &given, cases::Colour colour)
{
    static const uint8_t foreground[] = {0, 0x06, 0x0E, 0x0C, 0x0A};
    if (colour == cases::Colour::Console)
        return given.Startup;
    return (uint8_t)((given.Startup & 0xF0) | foreground[(int)colour]);
}

bool Matches(const std::string &text, const std::string &pattern)
{
    return std::regex_match(text, std::regex(pattern, std::regex::extended));
}

// Screen row `row` shows the line in its colours from the left, then
// blanks in the startup colours.
void ExpectLine(int row, const cases::Given &given, const cases::Line &line,
                const cases::Fills &fills)
{
    uint8_t attr = Attribute(given, line.In);
    const SimCell *cells = Sim().Screen.Cells[row];
    // A line in the startup colours ends at its last character; one in
    // colours of its own ends where they do (its trailing blanks in them).
    int width = 0;
    if (attr == given.Startup)
        width = (int)SimScreenRow(row).size();
    else
        while (width < SimColumns && cells[width].Attr == attr)
            width++;
    std::string text;
    for (int col = 0; col < width; col++)
        text += cells[col].Char;
    for (int col = 0; col < width; col++)
        if (cells[col].Attr != attr) {
            ADD_FAILURE() << "row " << row << " col " << col << ": colours " << (int)cells[col].Attr;
            break;
        }
    EXPECT_TRUE(Matches(text, cases::Fill(line.Text, fills)))
        << "row " << row << ": \"" << text << "\", want " << line.Text;
    for (int col = width; col < SimColumns; col++)
        if (cells[col].Char != ' ' || cells[col].Attr != given.Startup) {
            ADD_FAILURE() << "row " << row << " col " << col << ": not blank in the startup colours";
            break;
        }
}

void ExpectClock(const Moment &want)
{
    EXPECT_EQ(Sim().DosDate.Year, want.Year);
    EXPECT_EQ(Sim().DosDate.Month, want.Month);
    EXPECT_EQ(Sim().DosDate.Day, want.Day);
    EXPECT_EQ(Sim().DosTime.Hour, want.Hour);
    EXPECT_EQ(Sim().DosTime.Minute, want.Minute);
    EXPECT_EQ(Sim().DosTime.Second, want.Second);
}

void ExpectCase(const cases::Case &row, int status)
{
    const cases::Given &given = row.Before;
    const cases::Want &want = cases::WantOn(row, cases::Sim);
    Moment cmos = ParseMoment(given.Cmos), dos = Moved(cmos, -given.DosBehind);
    cases::Fills fills = {cases::Literal(Shown(cmos)), cases::DiffFill(given.DosBehind, 0),
                          cases::Literal(Shown(dos)), "0000:[0-9A-F]{8}", ""};
    EXPECT_EQ(status, want.Status);

    std::string out;
    for (char ch : want.Out)
        out += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    EXPECT_TRUE(Matches(Sim().StdOut, cases::Fill(out, fills)))
        << "standard output \"" << Sim().StdOut << "\", want " << want.Out;

    // The console's lines (handle 2) are kept apart from the screen's
    // cells here; a line from before the run stays on the screen.
    std::string console;
    int rows = 0;
    for (const cases::Line &line : want.Screen) {
        if (line.In == cases::Colour::Console && !(rows == 0 && *given.Above)) {
            console += cases::Fill(line.Text, fills) + "\r\n";
            continue;
        }
        ExpectLine(rows++, given, line, fills);
    }
    for (int r = rows; r < SimRows; r++)
        ExpectLine(r, given, {cases::Colour::Console, ""}, fills);
    EXPECT_TRUE(Matches(Sim().ConsoleMessage, console))
        << "console \"" << Sim().ConsoleMessage << "\", want " << console;
    if (console.empty()) {
        EXPECT_EQ(Sim().ErrorReport, "");
    }
    if (status == 0 || status == 1) {
        EXPECT_EQ(Sim().Screen.Row, rows) << "the cursor below the last line";
        EXPECT_EQ(Sim().Screen.Column, 0);
        EXPECT_EQ(Sim().Screen.Attr, given.Startup & 0x7F) << "the startup colours are back";
    }

    ExpectClock(want.Set ? cmos : dos);
    if (want.Set) {
        EXPECT_EQ(Sim().DosTime.Hundredths, 50) << "the middle of the CMOS clock's second";
    }
    if (given.With == cases::Fault::None) {
        Moment after = *want.CmosAfter ? ParseMoment(want.CmosAfter) : cmos;
        std::vector<uint8_t> registers = {Sim().RtcDate.Century, Sim().RtcDate.Year,
                                          Sim().RtcDate.Month,   Sim().RtcDate.Day,
                                          Sim().RtcTime.Hours,   Sim().RtcTime.Minutes,
                                          Sim().RtcTime.Seconds};
        std::vector<uint8_t> wanted = {Bcd(after.Year / 100), Bcd(after.Year % 100),
                                       Bcd(after.Month),      Bcd(after.Day),
                                       Bcd(after.Hour),       Bcd(after.Minute),
                                       Bcd(after.Second)};
        EXPECT_EQ(registers, wanted) << "the CMOS clock afterwards";
    }
    // The help reads no clock, sets none and writes nothing on standard
    // output.
    if (want.Status != 1)
        return;
    for (const std::string &call : Sim().Log)
        EXPECT_TRUE(call.rfind("Rtc", 0) && call.rfind("Dos", 0) && call.rfind("Std", 0)) << call;
}

}  // namespace

TEST(Program, CaseTable)
{
    for (const cases::Case *row : cases::RowsOn(cases::Sim)) {
        SCOPED_TRACE(row->Name);
        Play(row->Before);
        ExpectCase(*row, SimRun());
    }
}

namespace {

// The CMOS clock is 30 seconds ahead of the DOS clock.
void SetUpMachine(const std::vector<std::string> &args)
{
    SimReset();
    Sim().Args = args;
    SetCmos(1995, 12, 31, 23, 59, 58);
    SetDos(1995, 12, 31, 23, 59, 28, 0);
}

// Row r holds text, trailing blanks included, in one attribute, and
// nothing after it.
void ExpectRow(int row, const std::string &text, uint8_t attr)
{
    std::string cells;
    for (size_t col = 0; col < text.size(); col++) {
        cells += Sim().Screen.Cells[row][col].Char;
        ASSERT_EQ(Sim().Screen.Cells[row][col].Attr, attr) << "row " << row << " col " << col;
    }
    EXPECT_EQ(cells, text) << "row " << row;
    EXPECT_LE(SimScreenRow(row).size(), text.size()) << "row " << row;
}

}  // namespace

TEST(Program, HelpLinesAreFiftyNineCharacters)
{
    ASSERT_EQ(HelpText().size(), 3u);
    for (const std::string &line : HelpText())
        EXPECT_EQ(line.size(), 59u);
}

TEST(Program, RunCallsServicesInOrder)
{
    struct { std::vector<std::string> args; std::vector<std::string> calls; } cases[] = {
        // Both clocks are read before the screen is cleared, so that a
        // clock that cannot be read leaves the screen as it was.
        {{}, {"ConsoleStart", "RtcReadDate", "RtcReadTime", "RtcReadDate",
              "DosGetDate", "DosGetTime", "DosGetDate", "ClearScreen", "StdOpen", "StdClose",
              "SetTextColour 14", "ScreenWrite  CMOS Clock time:  12/31/95 23:59:58", "ScreenEndLine",
              "SetTextColour 12", "ScreenWrite  CMOS/DOS Clock differential was: 00:30", "ScreenEndLine",
              "RtcReadDate", "RtcReadTime", "RtcReadDate",
              "DosSetDate 1995 12 31", "DosSetTime 23 59 58 50", "DosGetDate", "DosGetTime", "DosGetDate",
              "SetTextColour 10", "ScreenWrite  DOS Clock set to: 12/31/95 23:59:58", "ScreenEndLine",
              "NormalColours", "Exit 0"}},
        // The colours are set in line mode too, with nothing written in them.
        {{"/S"}, {"ConsoleStart", "RtcReadDate", "RtcReadTime", "RtcReadDate",
                  "DosGetDate", "DosGetTime", "DosGetDate", "ClearScreen", "StdOpen",
                  "StdWrite CMOS Clock: 12/31/95 23:59:58",
                  "StdEndLine", "StdClose", "SetTextColour 14", "SetTextColour 12",
                  "RtcReadDate", "RtcReadTime", "RtcReadDate",
                  "DosSetDate 1995 12 31", "DosSetTime 23 59 58 50", "DosGetDate", "DosGetTime", "DosGetDate",
                  "SetTextColour 10", "NormalColours", "Exit 0"}},
    };
    for (auto &c : cases) {
        SetUpMachine(c.args);
        ASSERT_EQ(SimRun(), 0);
        EXPECT_EQ(Sim().Log, c.calls) << testing::PrintToString(c.args);
    }
}

TEST(Program, LineModeStillSetsTheClockAndLeavesTheScreenCleared)
{
    SetUpMachine({"/S"});
    // Text left from before the run must go: the screen is cleared.
    Sim().Screen.Cells[5][5] = {'X', 0x4F};
    ASSERT_EQ(SimRun(), 0);
    EXPECT_EQ(SimScreenRow(5), "");
    EXPECT_EQ(Sim().DosTime.Hundredths, 50);
    EXPECT_EQ(Sim().DosTime.Second, 58);
}

TEST(Program, NormalColoursDropTheBlinkBit)
{
    SetUpMachine({});
    for (auto &row : Sim().Screen.Cells)
        for (SimCell &cell : row)
            cell.Attr = 0x9F;  // blinking white on blue
    ASSERT_EQ(SimRun(), 0);
    EXPECT_EQ(Sim().Screen.Cells[0][1].Attr, 0x9E);
    EXPECT_EQ(Sim().Screen.Attr, 0x1F);
}

TEST(Program, ScreenScrollsAtTheBottomRow)
{
    SetUpMachine({});
    Sim().Screen.Row = 24;  // as the cursor stands before the clear
    ASSERT_EQ(SimRun(), 0);
    ExpectRow(0, " CMOS Clock time:  12/31/95 23:59:58", 0x1E);
    for (int i = 0; i < 30; i++) {
        ASSERT_EQ(PlatScreenWrite("x", 1), 0);
        ASSERT_EQ(PlatScreenEndLine(), 0);
    }
    EXPECT_EQ(SimScreenRow(23), "x");
    EXPECT_EQ(SimScreenRow(24), "");
}
