// Runs on a DOS machine (DOSBox, FreeDOS in qemu), one batch file for a
// list of steps, for every suite and tool that runs a DOS program.
//
// For every step the batch reads both clocks (CLKREGS), runs the step's
// lines before, then its program under SETSPY (which logs the program's
// set-date and set-time calls, the clock calls it plays or passes on, and
// its exit status), keeps what the program wrote on standard output and
// the screen cells (SCRDUMP), runs the step's lines after, and last reads
// both clocks again. The machine only has to run the batch RUN.BAT in a
// folder holding the helpers and leave there the files the batch wrote.
// The batch names the helpers and its files from the drive's root, so a
// step may change to another folder in its lines before (and back after).
#ifndef CLKSYNC_TESTS_DOS_DOS_RUNNER_H
#define CLKSYNC_TESTS_DOS_DOS_RUNNER_H

#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

namespace dos {

struct Step {
    std::string Name;
    std::string Setup;   // batch lines before the clocks are read at the beginning
    std::string Before;  // batch lines then (CR LF between them), or ""
    std::string Above;   // a line then typed on the screen (any characters), or ""
    std::string Ready;   // batch lines last before the program
    std::string Spy;     // SETSPY's options ("/M60 /K:1")
    std::string Program = "CLKSYNC.COM";  // from the folder the step is in
    std::string Args;
    // Where standard output goes instead of the step's own file, as the
    // batch writes it ("> B:NAME", ">> NAME"); a file on drive B: is read
    // back from the folder B in the machine's folder.
    std::string Output;
    // Run by the batch SYNC.BAT, which hands it the arguments as %2 on and
    // SETSPY the options in Spy (CLKSYNC.COM only).
    bool FromBatch = false;
    std::string After;   // batch lines after the screen dump
};

struct Outcome {
    std::string Out;     // standard output's file
    std::string Log;     // SETSPY's log
    int Status;          // the EXIT line's, -1 when the log has none
    std::string Screen;  // 80x25 character-attribute pairs, cursor row, column
    std::string Begin;   // CLKREGS's line as the step begins
    std::string Clocks;  // CLKREGS's line, read after everything else
};

// A DOS machine.
struct Machine {
    const char *Name;
    // Runs RUN.BAT in folder on a machine whose CMOS clock starts at cmos;
    // fails the test when it could not.
    std::function<void(const std::string &folder, const std::string &cmos)> Run;
    // Seconds from a step's beginning (the CMOS clock as CLKREGS read it
    // then) within which the program reads the CMOS clock: a step's own
    // lines before take a few seconds, whatever the boot and the steps
    // before it took.
    int32_t StepWindow;
    int64_t DiffSlack;      // seconds the differential may stray from the clocks' distance
    int64_t LastLineSlack;  // seconds the last line may stray from the DOS clock's distance
    // Whether the BIOS sets the CMOS clock (INT 1Ah 03h, 05h), so that a
    // step may put the clocks at its moment (CLKREGS C). DOSBox's ignores
    // it: its CMOS clock is the host's, as faketime fakes it from the start.
    bool SetsCmos;
};

// Runs the steps in one batch on one start of the machine at cmos, with
// programs (CLKSYNC.COM and the helpers) in its folder, and gives the
// outcomes in step order. The folder also holds B.IMG, a full diskette for
// drive B: whose PART.TXT holds 500 "x" (12 bytes left in its cluster),
// and RO.TXT, "kept" CR LF without write permission (read-only on the
// diskette).
std::vector<Outcome> RunSteps(const Machine &machine, const std::vector<std::string> &programs,
                              const std::string &cmos, const std::vector<Step> &steps);

// Where a step's file of the batch in folder is on the host (LOG, SCR,
// BEG, CLK, OUT).
std::string StepFile(const std::string &folder, size_t step, const char *extension);

// A screen row's text without its trailing blanks, and the attribute of a
// cell.
std::string RowText(const Outcome &o, int row);
uint8_t Attribute(const Outcome &o, int row, int col);
// The text rows of a screen dump, one "\n" after each but the blank ones.
std::string ScreenText(const std::string &screen);

// CLKREGS's line: the DOS date and the CMOS date ("YYYY-MM-DD"), the DOS
// clock in hundredths and the CMOS clock in seconds, both counted from the
// same day (cases::MomentSeconds), and whether a CMOS call came back with
// the carry set.
struct ClockLine {
    std::string DosDate, CmosDate;
    int64_t DosTime, CmosTime;
    bool CmosCarry;
};
bool ReadClockLine(const std::string &line, ClockLine *clocks);


// Reading and writing whole files.
std::string ReadFile(const std::string &path);
void WriteFile(const std::string &path, const std::string &text);

}  // namespace dos

#endif
