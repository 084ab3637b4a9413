/*
 * Turns a list of steps into one DOS batch, has a machine run it, and turns the files it leaves
 * into outcomes. RunSteps drives this: it fills a folder with the programs, the batches and the
 * disk files, calls the machine once, then reads each step's files back. The batch writer and the
 * reader share only the naming by step number, so both sides must build the same names. The
 * functions after it decode what was read: screen cells into text and attributes, and the register
 * line into dates and times.
 */
#include "tests/dos/dos_runner.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/cases/case.h"
#include "tests/dos/dosbox_run.h"
#include "tests/dos/fat_image.h"

namespace fs = std::filesystem;

namespace dos {

// A file that can't be opened gives "", so a step whose file the batch never wrote still yields an
// outcome.
std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const std::string &path, const std::string &text)
{
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // machine starts.
    std::ofstream(path, std::ios::binary) << text;
}

namespace {

const int Columns = 80, Rows = 25;

// The batch that a step with FromBatch calls: the step's files' name, then
// the program's arguments; SETSPY's options in the variable SPY.
const char *const SyncBat = "@ECHO OFF\r\nSETSPY %SPY% %1.LOG CLKSYNC.COM %2 %3 %4 %5 > %1.OUT\r\n";

// A step's files, in a folder of their own: the root directory of a
// diskette holds only 224 entries.
const char *const StepFolder = "ROWS";

std::string DosName(size_t step) { return std::string("\\") + StepFolder + "\\C" + std::to_string(step); }

std::string DosFile(size_t step, const char *extension) { return DosName(step) + "." + extension; }

// Empty text adds no line at all; other text gets the CR LF that keeps the next command off its
// last line.
std::string Lines(const std::string &text) { return text.empty() ? text : text + "\r\n"; }

std::string BatchFor(const std::vector<Step> &steps)
{
    std::ostringstream bat;
    bat << "@ECHO OFF\r\n";
    for (size_t i = 0; i < steps.size(); i++) {
        const Step &s = steps[i];
        bat << Lines(s.Setup) << "\\CLKREGS > " << DosFile(i, "BEG") << "\r\n" << Lines(s.Before);
        // The line comes from a file because ECHO would let the batch interpret characters such as
        // > or %.
        if (!s.Above.empty())
            bat << "TYPE " << DosFile(i, "ABV") << "\r\n";
        bat << Lines(s.Ready);
        // SYNC.BAT passes on four arguments at most and ignores Program and Output, so a step with
        // FromBatch must leave Output empty or OutputFile looks for the wrong file. SPY is cleared
        // afterwards to keep it out of the next steps' environment.
        if (s.FromBatch)
            bat << "SET SPY=" << s.Spy << "\r\nCALL \\SYNC.BAT " << DosName(i) << " " << s.Args
                << "\r\nSET SPY=\r\n";
        else
            bat << "\\SETSPY " << s.Spy << (s.Spy.empty() ? "" : " ") << DosFile(i, "LOG") << " "
                << s.Program << " " << s.Args << " "
                << (s.Output.empty() ? "> " + DosFile(i, "OUT") : s.Output) << "\r\n";
        bat << "\\SCRDUMP > " << DosFile(i, "SCR") << "\r\n"
            << Lines(s.After) << "\\CLKREGS > " << DosFile(i, "CLK") << "\r\n";
    }
    return bat.str();
}

std::string OutputFile(const std::string &folder, const Step &s, size_t step)
{
    if (s.Output.empty())
        return StepFile(folder, step, "OUT");
    // The name starts after the last blank or ">": "> B:NEW.TXT" gives "B:NEW.TXT", read from
    // B/NEW.TXT in the folder.
    std::string name = s.Output.substr(s.Output.find_last_of(" >") + 1);
    if (name.size() > 2 && (name[0] | 0x20) == 'b' && name[1] == ':')
        return folder + "/B/" + name.substr(2);
    return folder + "/" + name;
}

int ExitStatus(const std::string &log)
{
    // The last EXIT in the log counts, and its status is two hex digits: "EXIT 1F" gives 31.
    size_t at = log.rfind("EXIT ");
    unsigned status;
    if (at == std::string::npos || sscanf(log.c_str() + at, "EXIT %2x", &status) != 1)
        return -1;
    return (int)status;
}

void PrepareDisks(const std::string &folder)
{
    EXPECT_TRUE(MakeFullDiskette(folder + "/B.IMG", "PART.TXT", std::string(500, 'x')));
    WriteFile(folder + "/RO.TXT", "kept\r\n");
    // Permission goes only after the text is written.
    chmod((folder + "/RO.TXT").c_str(), 0444);
}

// The day of a date as the case table counts it, in seconds.
int64_t DaySeconds(int64_t year, int64_t month, int64_t day)
{
    char date[40];
    snprintf(date, sizeof date, "%04lld-%02lld-%02lld 00:00:00", (long long)year, (long long)month,
             (long long)day);
    return cases::MomentSeconds(date);
}

unsigned FromBcd(unsigned bcd) { return (bcd >> 4) * 10 + (bcd & 15); }

}  // namespace

std::string StepFile(const std::string &folder, size_t step, const char *extension)
{
    return folder + "/" + StepFolder + "/C" + std::to_string(step) + "." + extension;
}

std::vector<Outcome> RunSteps(const Machine &machine, const std::vector<std::string> &programs,
                              const std::string &cmos, const std::vector<Step> &steps)
{
    std::vector<Outcome> outcomes;
    std::string folder = DosFolder("clksync-dos-");
    EXPECT_FALSE(folder.empty());
    if (steps.empty() || folder.empty())
        return outcomes;
    for (const std::string &program : programs)
        fs::copy_file(program, folder + "/" + fs::path(program).filename().string());
    WriteFile(folder + "/SYNC.BAT", SyncBat);
    WriteFile(folder + "/RUN.BAT", BatchFor(steps));
    // The folder must exist before the ABV files are written below and before the batch redirects
    // into it.
    fs::create_directory(folder + "/" + StepFolder);
    PrepareDisks(folder);
    for (size_t i = 0; i < steps.size(); i++)
        if (!steps[i].Above.empty())
            WriteFile(StepFile(folder, i, "ABV"), steps[i].Above + "\r\n");
    machine.Run(folder, cmos);
    for (size_t i = 0; i < steps.size(); i++) {
        std::string log = ReadFile(StepFile(folder, i, "LOG"));
        outcomes.push_back({ReadFile(OutputFile(folder, steps[i], i)), log, ExitStatus(log),
                            ReadFile(StepFile(folder, i, "SCR")), ReadFile(StepFile(folder, i, "BEG")),
                            ReadFile(StepFile(folder, i, "CLK"))});
    }
    // Everything has been read into strings by now, so the outcomes don't depend on the folder.
    DropDosFolder(folder);
    return outcomes;
}

std::string RowText(const Outcome &o, int row)
{
    std::string text;
    // A full dump has 80 * 25 * 2 = 4000 bytes of cells, and a shorter one gives "". Row 1 starts
    // at byte 160.
    for (int col = 0; col < Columns && o.Screen.size() >= 4000; col++)
        text += o.Screen[(row * Columns + col) * 2];
    // For a row of blanks the search gives npos, and npos + 1 wraps to 0, which leaves "".
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

uint8_t Attribute(const Outcome &o, int row, int col)
{
    return o.Screen.size() < 4000 ? 0 : (uint8_t)o.Screen[(row * Columns + col) * 2 + 1];
}

std::string ScreenText(const std::string &screen)
{
    std::string text;
    // Only Screen matters here; the wrapper lets RowText do the work.
    Outcome o = {"", "", 0, screen, "", ""};
    for (int row = 0; row < Rows; row++) {
        std::string line = RowText(o, row);
        if (!line.empty())
            text += line + "\n";
    }
    return text;
}

bool ReadClockLine(const std::string &line, ClockLine *clocks)
{
    unsigned dy, dmd, dhm, dsh, cy, cmd, chm, csx, dateCarry, timeCarry;
    // All ten fields must be read, otherwise clocks stays untouched.
    if (sscanf(line.c_str(), "2A %4x %4x 2C %4x %4x 04 %4x %4x %u 02 %4x %4x %u", &dy, &dmd,
               &dhm, &dsh, &cy, &cmd, &dateCarry, &chm, &csx, &timeCarry) != 10)
        return false;
    char date[40];
    snprintf(date, sizeof date, "%04u-%02u-%02u", dy, dmd >> 8, dmd & 0xFF);
    clocks->DosDate = date;
    // DOS gives plain binary bytes: 0C22 and 384E are 12:34:56.78, or 4529678 hundredths into the
    // day. An hour of 24 simply runs on into the next day.
    clocks->DosTime = DaySeconds(dy, dmd >> 8, dmd & 0xFF) * 100 +
                      ((dhm >> 8) * 3600 + (dhm & 0xFF) * 60 + (dsh >> 8)) * 100 + (dsh & 0xFF);
    // The CMOS values are BCD, with the century in the high byte: 2024 in hex digits gives 20 *
    // 100 + 24.
    int64_t year = FromBcd(cy >> 8) * 100 + FromBcd(cy & 0xFF);
    snprintf(date, sizeof date, "%04u-%02u-%02u", (unsigned)year, FromBcd(cmd >> 8),
             FromBcd(cmd & 0xFF));
    clocks->CmosDate = date;
    clocks->CmosTime = DaySeconds(year, FromBcd(cmd >> 8), FromBcd(cmd & 0xFF)) +
                       FromBcd(chm >> 8) * 3600 + FromBcd(chm & 0xFF) * 60 + FromBcd(csx >> 8);
    clocks->CmosCarry = dateCarry + timeCarry != 0;
    return true;
}

}  // namespace dos
