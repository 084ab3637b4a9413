// The whole program on the simulated PC, one argument vector a row.
#include <gtest/gtest.h>

#include "tests/helpers.h"

namespace {

enum Outcome { Help, Screen, Line };

const char *const HelpText[3] = {
    " Most IBM computers have two clocks. A hardware CMOS clock ",
    " and a DOS software clock.  The purpose of this utility is ",
    " to synchronize the DOS clock with the CMOS clock.         ",
};

const uint8_t Startup = 0x17;  // light grey on blue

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

bool ClockWasSet()
{
    return !Sim().DosRequests.empty();
}

}  // namespace

TEST(Program, ArgumentTable)
{
    // before: a line left on the screen, the cursor on the next one, as
    // DOS leaves them after the command line.
    struct { std::vector<std::string> args; Outcome outcome; const char *before = ""; } cases[] = {
        {{}, Screen},
        {{"/h"}, Help},
        {{"-?"}, Help},
        {{"/Help"}, Help},
        {{"-HELP"}, Help},
        {{"/S", "/?"}, Help},
        {{"/?", "/S"}, Help},
        {{"/S"}, Line},
        {{"-s"}, Line},
        {{"/Silent"}, Line},
        {{"/S", "/S"}, Line},
        {{"--s"}, Line},
        {{"?", "H"}, Screen},
        {{"x/S"}, Screen},
        {{"/", "-"}, Screen},
        {{"--help"}, Help},
        {{"--HELP"}, Help},
        {{"/x", "-q"}, Screen},
        {{"\xE9", "/\x01", "/\xFF"}, Screen},
        {{"/?"}, Help, "C:\\>CLKSYNC /?"},
    };
    for (auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        SetUpMachine(c.args);
        for (size_t col = 0; c.before[col] != 0; col++)
            Sim().Screen.Cells[0][col].Char = c.before[col];
        Sim().Screen.Row = c.before[0] != 0 ? 1 : 0;
        Sim().Screen.Column = 0;
        int status = SimRun();
        switch (c.outcome) {
        case Help:
            EXPECT_EQ(status, 1);
            for (int row = 0; row < 3; row++)
                ExpectRow(row, HelpText[row], 0x16);
            EXPECT_EQ(SimScreenRow(3), "");
            EXPECT_EQ(Sim().StdOut, "");
            EXPECT_FALSE(ClockWasSet());
            for (const std::string &call : Sim().Log)
                EXPECT_TRUE(call.rfind("Rtc", 0) && call.rfind("Dos", 0) && call.rfind("Std", 0))
                    << call;
            break;
        case Screen:
            EXPECT_EQ(status, 0);
            ExpectRow(0, " CMOS Clock time:  12/31/95 23:59:58", 0x1E);
            ExpectRow(1, " CMOS/DOS Clock differential was: 00:30", 0x1C);
            ExpectRow(2, " DOS Clock set to: 12/31/95 23:59:58", 0x1A);
            EXPECT_EQ(SimScreenRow(3), "");
            EXPECT_EQ(Sim().StdOut, "");
            EXPECT_TRUE(ClockWasSet());
            break;
        case Line:
            EXPECT_EQ(status, 0);
            EXPECT_EQ(Sim().StdOut, "CMOS Clock: 12/31/95 23:59:58\r\n");
            for (int row = 0; row < SimRows; row++)
                EXPECT_EQ(SimScreenRow(row), "");
            EXPECT_TRUE(ClockWasSet());
            break;
        }
        EXPECT_EQ(Sim().Screen.Attr, Startup) << "the startup colours are back";
        EXPECT_EQ(Sim().ErrorReport, "");
    }
}

TEST(Program, HelpLinesAreFiftyNineCharacters)
{
    for (const char *line : HelpText)
        EXPECT_EQ(std::string(line).size(), 59u);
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
