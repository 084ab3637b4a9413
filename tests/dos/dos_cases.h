// The tables of whole-program cases of CLKSYNC.COM on a DOS machine, one
// harness for every DOS the tests run it on (DOSBox, FreeDOS in qemu).
//
// A table is a list of rows. Consecutive rows with the same CMOS clock run
// on one machine started with that clock, from one batch file. For every
// row the batch puts the clocks at the row's moment when it has one
// (SetAt), reads both clocks (CLKREGS), runs its lines before, then the
// program under SETSPY (which logs the set-date and set-time calls it
// makes), keeps what it wrote on standard output, its exit status as IF
// ERRORLEVEL sees it, the screen cells (SCRDUMP), runs the row's lines
// after and last reads both clocks (CLKREGS); a row that leaves the DOS
// clock off the CMOS clock puts it back. The machine only has to run the batch RUN.BAT in a folder holding
// the helpers and leave there the files the batch wrote. The batch names
// the helpers and its files from the drive's root, so a row may change to
// another folder in its lines before (and back in its lines after).
//
// To add a case, add a row to dos_table.cpp: for both machines when they
// must agree, else one row for each with a comment saying why they differ.
#ifndef CLKSYNC_TESTS_DOS_CASES_H
#define CLKSYNC_TESTS_DOS_CASES_H

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

namespace dos {

// The DOS machines, and which of them a row is for.
enum class On { Both, DosBox, FreeDos };

// What the run must have shown, and so its ERRORLEVEL.
enum class Shows {
    Help,           // the help screen in brown, ERRORLEVEL 1, nothing set
    StdLine,        // the one line on standard output, a blank screen, 0
    Report,         // the three coloured lines, nothing on standard output, 0
    StdOutRefused,  // standard output read-only (SETSPY /R): DOS error 5
    PartWritten,    // a write done in part (a full disk): error 101, nothing set
    NoMemory,       // "Not enough memory" from the unpacker, 255, nothing run
    NotRun,         // the shell did not start SETSPY: no log, no output
    LineLost,       // the S line reported written but lost: a blank screen, 0, set
    // As StdLine, Report and LineLost, but the set did not hold (DOSBox
    // keeps its own time of day): the DOS clock read back is not what it
    // was set to, so the program sets it once more from a new reading, and
    // ends with 3.
    StdLineNotHeld,
    ReportNotHeld,
    LineLostNotHeld,
    Custom,         // checked by the caller alone, from the results
};

struct Case {
    const char *Name;
    On Where;
    const char *Cmos;    // the CMOS clock when the machine starts, "YYYY-MM-DD hh:mm:ss"
    const char *Before;  // batch lines run first (CR LF between them), or ""
    const char *Args;    // the program's command line
    Shows What;
    uint8_t Startup;     // attribute at the cursor when the program starts
    int64_t Behind;      // seconds the DOS clock is behind the CMOS clock before
    // Seconds the DOS clock is ahead of the CMOS clock after the run: in
    // the report's last line (unless lines after let time pass) and when
    // CLKREGS reads both clocks at the end. A row that leaves them apart
    // puts the DOS clock back (CLKREGS T 0) for the next.
    int64_t DosAfter;
    // Where standard output goes instead of the row's own file, as the
    // batch writes it ("> B:NAME", ">> NAME"); a file on drive B: is read
    // back from the folder B in the machine's folder.
    const char *Output = "";
    const char *After = "";        // batch lines after the screen dump
    const char *Options = "";  // SETSPY's options ("/M60"); /R comes with StdOutRefused
    bool FromBatch = false;    // run by a batch file given the arguments as %2 on
    // The DOS date CLKREGS must read at the end ("YYYY-MM-DD"), when it is
    // not the CMOS date moved by DosAfter; the time of day may then read
    // hour 24 (as DOSBox's does for a while after midnight).
    const char *DosDateAfter = "";
    // The program SETSPY runs, from the folder the row is in (not with
    // FromBatch).
    const char *Program = "CLKSYNC.COM";
    // "YYYY-MM-DD hh:mm:ss" or "": the moment both clocks are put at just
    // before the row's lines before (CLKREGS C, through the BIOS), for a
    // row that needs the clocks at a given moment (just before midnight)
    // whatever the boot and the rows before it took. The row's CMOS
    // reading then counts from it. Only on a machine that SetsCmos.
    const char *SetAt = "";
};

struct Outcome {
    std::string Out, Log, ErrorLevel;
    std::string Screen;  // 80x25 character-attribute pairs, cursor row, column
    std::string Clocks;  // CLKREGS's line, read after everything else
    std::string Begin;   // CLKREGS's line as the row begins (after its set)
};

// A DOS machine for the tables.
struct Machine {
    const char *Name;
    On Kind;
    // Runs RUN.BAT in folder on a machine whose CMOS clock starts at cmos;
    // fails the test when it could not.
    std::function<void(const std::string &folder, const std::string &cmos)> Run;
    // Seconds from the row's beginning (the CMOS clock as CLKREGS read it
    // then) within which the program reads the CMOS clock: a row's own
    // lines before take a few seconds, whatever the boot and the rows
    // before it took.
    int32_t RowWindow;
    int64_t DiffSlack;      // seconds the differential may stray from Behind
    int64_t LastLineSlack;  // seconds the last line may stray from DosAfter
    // Whether the BIOS sets the CMOS clock (INT 1Ah 03h, 05h), so that a
    // row may put the clocks at its moment (SetAt). DOSBox's ignores it:
    // its CMOS clock is the host's, as faketime fakes it from the start.
    bool SetsCmos;
};

// Runs the rows, grouped by CMOS clock, and checks every outcome; gives the
// outcomes in row order for checks of the caller's own.
// Every folder a table runs in also holds B.IMG, a full diskette for drive
// B: whose PART.TXT holds PartText() (500 bytes, 12 left in its cluster),
// and RO.TXT, a file without write permission (read-only on the diskette).
std::string PartText();

// Every row of every machine, grouped by CMOS clock (dos_table.cpp).
const std::vector<Case> &DosTable();

// The CMOS clocks of the machine's rows, in table order: one start each.
std::vector<std::string> CmosStarts(On kind);

// A row and what came of it.
struct Result {
    const Case *Row;
    Outcome Got;
};

// Runs the table's rows for the machine whose CMOS clock starts at cmos,
// on one start of it, and checks every outcome; programs are the files the
// batch needs (CLKSYNC.COM and the helpers). Gives the results in row
// order for checks of the caller's own.
std::vector<Result> RunCases(const Machine &machine, const std::vector<std::string> &programs,
                             const std::string &cmos);

// What a row's own output file (Output) must hold, and its screen's text
// rows (one "\n" after each; "" leaves the screen to the row's Shows).
struct FileCheck {
    const char *Row;
    std::string Out, Screen;
};

// Checks the files of those rows that are among the results.
void ExpectFiles(const std::vector<Result> &results, const std::vector<FileCheck> &checks);

// Runs rows of the caller's own, all with the same CMOS clock, as RunCases
// runs the table's.
std::vector<Result> RunRows(const Machine &machine, const std::vector<std::string> &programs,
                            const std::vector<Case> &rows);

// A screen row's text without its trailing blanks; the rows from firstRow
// on hold blanks in the startup attribute.
std::string RowText(const Outcome &o, int row);
void ExpectBlankFrom(const Outcome &o, int firstRow, uint8_t startup);

// CLKREGS's line: the DOS date and the CMOS date ("YYYY-MM-DD"), the DOS
// clock in hundredths and the CMOS clock in seconds, both counted from the
// same day, and whether a CMOS call came back with the carry set.
struct ClockLine {
    std::string DosDate, CmosDate;
    int64_t DosTime, CmosTime;
    bool CmosCarry;
};
bool ReadClockLine(const std::string &line, ClockLine *clocks);

// Where the files of row `row` of a run in folder are, on the host: the
// folder of the rows, RowFolder.
inline const char *const RowFolder = "ROWS";
std::string RowFile(const std::string &folder, size_t row, const char *extension);

// "YYYY-MM-DD hh:mm:ss" in seconds, counted as ClockLine counts them.
int64_t MomentSeconds(const std::string &cmos);

// The name of a start for a test's name: the digits of its CMOS clock.
std::string StartName(const std::string &cmos);

// The text rows of a screen dump, one "\n" after each but the blank ones.
std::string ScreenText(const std::string &screen);

// SETSPY's log of one reading of the CMOS clock it plays (/C:): the date,
// the time, the date again, and the time again when the date changed.
std::string SpyReading(const char *date, const char *time, const char *again);
// SETSPY's log of a run that met a CMOS clock that is not running.
extern const char *const SpyStopped;
// SETSPY's log of the BIOS's clock calls passed through (/K, /U, /L), as
// regular expressions: calls that the BIOS answered, and one call of
// function ("04" or "02") answered with the carry and the registers
// untouched.
std::string SpyPassed(int calls);
std::string SpyCarry(const char *function);

// The checks of a machine-table row with its own expectations: SETSPY's
// log, standard output and the first screen row as regular expressions,
// the ERRORLEVEL, and the start of the third screen row ("": the screen
// blank in the startup attribute from the second row on).
void ExpectSpyRow(const Outcome &o, const std::string &log, const char *errorLevel,
                  const std::string &out, const char *row0, const char *row2, uint8_t startup);

// The same checks with the whole screen's text rows (ScreenText) as one
// regular expression in place of the two rows.
void ExpectSpyScreen(const Outcome &o, const std::string &log, const char *errorLevel,
                     const std::string &out, const char *screen);

// Reading and writing whole files.
std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &text);

}  // namespace dos

#endif
