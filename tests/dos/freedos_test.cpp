// CLKSYNC.COM run on a real DOS kernel: the rows of the DOS case table
// (dos_table.cpp) for FreeDOS, one boot of the FreeDOS diskette in qemu
// (SeaBIOS, qemu's CMOS clock started at the row's CMOS time) for each CMOS
// clock. Without the diskette every test is skipped.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/dos/dos_cases.h"
#include "tests/dos/fat_image.h"
#include "tests/dos/machines.h"

namespace fs = std::filesystem;

namespace {

const dos::Machine FreeDos = dos::FreeDosMachine(FREEDOS_IMAGE);

// FreeDOS with drive B: a write-protected diskette (qemu's read-only
// drive, which the floppy controller reports as protected) holding
// LOG.TXT, in place of the full one.
void BootProtectedB(const std::string &folder, const std::string &cmos)
{
    // In the boot's own folder, which does not go onto A:.
    std::string dir = folder + "/qemu", image = dir + "/PROTECTED.IMG";
    fs::create_directory(dir);
    fs::remove(folder + "/B.IMG");
    dos::WriteFile(dir + "/LOG.TXT", "kept\r\n");
    ASSERT_EQ(system(("mformat -C -f 1440 -i " + ShellQuoted(image) + " :: && mcopy -i " +
                      ShellQuoted(image) + " " + ShellQuoted(dir + "/LOG.TXT") + " ::")
                         .c_str()),
              0);
    dos::FreeDosMachine(FREEDOS_IMAGE,
                        {"-drive", "file=" + image + ",format=raw,if=floppy,index=1,readonly=on"})
        .Run(folder, cmos);
}

const uint8_t Grey = 0x07;

class FreeDosBoot : public testing::TestWithParam<std::string> {};

TEST_P(FreeDosBoot, Table)
{
    if (!fs::exists(FREEDOS_IMAGE))
        GTEST_SKIP() << "no FreeDOS diskette at " << FREEDOS_IMAGE
                     << " (CMake cache variable CLKSYNC_FREEDOS_DISKETTE)";
    std::vector<dos::Result> results =
        dos::RunCases(FreeDos, {CLKSYNC_COM, SETSPY_COM, SCRDUMP_COM, SETDATE_COM, TICKWAIT_COM,
                                CLKREGS_COM},
                      GetParam());
    // What the rows with files of their own left in them, and on the screen.
    dos::ExpectFiles(results, {
        {"/S >> B:, 12 bytes free", dos::PartText() + "CMOS Clock: ", ""},
        {"/S > B:, full", "", ""},
        {"report > B:, full", "", ""},
        {"/S > read-only file", "kept\r\n", "Can not redirect output to file 'RO.TXT'.\n"},
    });
}

const std::vector<std::string> Programs = {CLKSYNC_COM, SETSPY_COM,   SCRDUMP_COM,
                                           SETDATE_COM, TICKWAIT_COM, CLKREGS_COM};

// What a run must never do to the CMOS clock: on an AT, setting the DOS
// date or time writes it too, so every row reads both clocks back at the
// end (CLKREGS) and says where the CMOS clock must be: where the row put
// it (or the boot started it), or what the run set, a moment the clock has
// run on from by up to 90 seconds. Most rows first move the DOS clock 10 minutes behind (CLKREGS
// T), so that a run that set nothing leaves it there.
//
// A CMOS clock that is not running comes from SETSPY /C:STOP. qemu's
// MC146818 cannot be made to answer so: SeaBIOS sets the carry only when
// the update-in-progress bit of register 0Ah stays set for 15 ms, and
// qemu clears that bit whenever the clock is halted (the SET bit of
// register 0Bh, the divider bits of 0Ah in reset or out of their running
// values), and a latched one at the end of the update, 244 us on. Halted
// so, the clock reads its last time without the carry.
//
// A write-protected diskette behind standard output (SETSPY /W: opens
// the file, the shell's >> would meet the disk first, and FreeDOS writes
// a directory entry even for an unwritten file when a duplicate of its
// handle is closed, asking about it): FreeDOS takes the line into its
// buffers and answers the commit (INT 21h 68h) with error 6, invalid
// handle. The run ends with it, nothing set; the runtime error's line
// goes to the console (written into the same file it would be lost with
// it). Without /S nothing is written and the run goes through.
//
// A slow standard output (SETSPY /D:91, each write 5 s): the clock set is
// the CMOS clock's when the line has been written, not the reading before
// it. Both clocks agree afterwards either way (the set writes the CMOS
// clock too): a stale set shows as a CMOS clock that has not run on for
// the time the writes took.
//
// AUX and PRN with no port behind them (qemu -serial none -parallel
// none) meet no error on FreeDOS: the writes go through, so there is no
// row for them here.
TEST(FreeDos, MachineTable)
{
    if (!fs::exists(FREEDOS_IMAGE))
        GTEST_SKIP() << "no FreeDOS diskette at " << FREEDOS_IMAGE
                     << " (CMake cache variable CLKSYNC_FREEDOS_DISKETTE)";
    auto reading = dos::SpyReading;
    const std::string stopped = dos::SpyStopped;
    const std::string set = "2B00 [0-9A-F ]{9}\r\n2D00 [0-9A-F ]{7}32\r\n";
    // 2024-03-15 12:34 to 12:36 (CX: the hour and the minute in binary).
    const std::string setToday = "2B00 07E8 030F\r\n2D00 0C2[2-4] [0-9A-F]{2}32\r\n";
    const char *const ordinary = "2024-03-15 12:34:56";
    const char *const behind = "SCRDUMP 07\r\nCLKREGS T -600";
    // A row before may have left the DOS clock behind (nothing set).
    const char *const onTime = "SCRDUMP 07\r\nCLKREGS T 0";
    const char *const notValid = "CMOS clock reading is not a valid date and time";
    struct Row {
        const char *Name;
        const char *Cmos;       // the CMOS clock at the boot
        const char *Before;     // batch lines before
        const char *Spy;        // SETSPY's options
        const char *Args;
        std::string Log;        // SETSPY's log, a regular expression
        const char *ErrorLevel;
        std::string Out;        // standard output, a regular expression
        const char *Row0;       // the first screen row, a regular expression
        const char *Row2;       // the start of the third, or ""
        const char *DosDate;    // the DOS date after the run
        int64_t DosAhead;       // seconds the DOS clock is ahead of the CMOS clock after
        const char *CmosAfter;  // where the CMOS clock was when it was last set (or started)
        // Seconds the CMOS clock must have run on from the S line's
        // reading to the end: a clock set from a stale reading loses them.
        int64_t LineToEnd = 0;
        // The whole screen's text rows, a regular expression, in place of
        // Row0 and Row2 (nullptr: those two).
        const char *Screen = nullptr;
        // CLKREGS's line, a regular expression (""; none), for the
        // registers as they are; with DosDate "" it alone checks the clocks
        // (a CMOS clock in another format).
        const char *Raw = "";
        // The moment both clocks are put at just before the row (CLKREGS
        // C), or "": see dos::Case.
        const char *SetAt = "";
    } rows[] = {
        {"stopped, /S", ordinary, behind, "/C:STOP", "/S", stopped, "2", "", "CMOS clock not running", "",
         "2024-03-15", -600, ordinary},
        {"stopped, report", ordinary, behind, "/C:STOP", "", stopped, "2", "", "CMOS clock not running", "",
         "2024-03-15", -600, ordinary},
        {"a slow standard output, /S", ordinary, behind, "/D:91", "/S", set + "EXIT 00\r\n", "0",
         "CMOS Clock: 03/15/24 12:3[4-6]:[0-9]{2}\r\n", "", "", "2024-03-15", 0, ordinary, 9},
        {"a write-protected disk, /S", ordinary, behind, "/W:B:LOG.TXT", "/S", "EXIT 06\r\n", "6", "",
         "Runtime error 006 at [0-9A-F]{4}:[0-9A-F]{4}\\.", "",
         "2024-03-15", -600, ordinary},
        {"a write-protected disk, nothing written", ordinary, behind, "/W:B:LOG.TXT", "", set + "EXIT 00\r\n",
         "0", "", " CMOS Clock time:  03/15/24 12:3[4-6]:[0-9]{2}", " DOS Clock set to: 03/15/24 12:3",
         "2024-03-15", 0, ordinary},
        // Only a whole, valid reading sets anything: hour 25 and 30 February
        // are no date and time, and end the run as a stopped clock does
        // (2, the message on the console, nothing set). Before, the part
        // DOS took was set and FreeDOS wrote it into the CMOS clock with
        // DOS's own old value of the other part.
        {"hour 25", ordinary, onTime, "/C:20240315-250000-20240315", "",
         reading("2024 0315", "2500 0000", "2024 0315") + "EXIT 02\r\n", "2", "", notValid, "",
         "2024-03-15", 0, ordinary},
        {"30 February", ordinary, behind, "/C:20240230-120000-20240230", "",
         reading("2024 0230", "1200 0000", "2024 0230") + "EXIT 02\r\n", "2", "", notValid, "",
         "2024-03-15", -600, ordinary},
        // A real date that DOS cannot hold (1979) with a valid time: neither
        // is set, the run ends with 3 after the report, whose last line
        // shows the DOS clock as it is; the CMOS clock keeps its time.
        {"1979", ordinary, behind, "/C:19791231-120000-19791231", "",
         reading("1979 1231", "1200 0000", "1979 1231") + reading("1979 1231", "1200 0000", "1979 1231") +
             "EXIT 03\r\n",
         "3", "", " CMOS Clock time:  12/31/79 12:00:00", " DOS Clock set to: 03/15/24 12:2",
         "2024-03-15", -600, ordinary},
        // The CMOS clock passes into 2100 between the shown reading and the
        // one the clock is set from: that date is out of DOS's range, so
        // nothing is set (before, the time 00:00:00 went into both clocks).
        {"into 2100 during the run", ordinary, behind, "/C:20991231-235959-21000101-000000", "",
         reading("2099 1231", "2359 5900", "2099 1231") + reading("2100 0101", "0000 0000", "2100 0101") +
             "EXIT 03\r\n",
         "3", "", " CMOS Clock time:  12/31/99 23:59:59", " DOS Clock set to: 03/15/24 12:2",
         "2024-03-15", -600, ordinary},
        // DOS itself refuses the date (SETSPY /F:2B): the time is not set
        // either. DOS refuses the time after taking the date (/F:2D): no
        // second try. FreeDOS writes the DOS time of the moment into the
        // CMOS clock with the date, so that row starts with the DOS clock
        // on time.
        {"DOS refuses the date", ordinary, behind, "/F:2B", "", "2B00 07E8 030F\r\nEXIT 03\r\n", "3", "",
         " CMOS Clock time:  03/15/24 12:3[4-6]:[0-9]{2}", " DOS Clock set to: 03/15/24 12:2",
         "2024-03-15", -600, ordinary},
        {"DOS refuses the time", ordinary, onTime, "/F:2D", "", set + "EXIT 03\r\n", "3", "",
         " CMOS Clock time:  03/15/24 12:3[4-6]:[0-9]{2}", " DOS Clock set to: 03/15/24 12:3",
         "2024-03-15", 0, ordinary},
        // The BIOS sets the carry while the clock updates: one carry, on
        // each of the three calls of the first reading and on the first
        // two of the second, is asked again and the run goes on.
        {"carry on the first date call, /S", ordinary, behind, "/K:1", "/S",
         dos::SpyCarry("04") + dos::SpyPassed(6) + set + "EXIT 00\r\n", "0",
         "CMOS Clock: 03/15/24 12:3[4-6]:[0-9]{2}\r\n", "", "", "2024-03-15", 0, ordinary},
        {"carry on the first time call", ordinary, behind, "/K:2", "",
         dos::SpyPassed(1) + dos::SpyCarry("02") + dos::SpyPassed(5) + set + "EXIT 00\r\n", "0", "",
         " CMOS Clock time:  03/15/24 12:3[4-6]:[0-9]{2}", " DOS Clock set to: 03/15/24 12:3",
         "2024-03-15", 0, ordinary},
        {"carry on the date asked again", ordinary, behind, "/K:3", "",
         dos::SpyPassed(2) + dos::SpyCarry("04") + dos::SpyPassed(4) + set + "EXIT 00\r\n", "0", "",
         " CMOS Clock time:  03/15/24 12:3[4-6]:[0-9]{2}", " DOS Clock set to: 03/15/24 12:3",
         "2024-03-15", 0, ordinary},
        {"carry at the second reading, /S", ordinary, behind, "/K:4", "/S",
         dos::SpyPassed(3) + dos::SpyCarry("04") + dos::SpyPassed(3) + set + "EXIT 00\r\n", "0",
         "CMOS Clock: 03/15/24 12:3[4-6]:[0-9]{2}\r\n", "", "", "2024-03-15", 0, ordinary},
        {"carry at the second reading's time", ordinary, behind, "/K:5", "",
         dos::SpyPassed(4) + dos::SpyCarry("02") + dos::SpyPassed(2) + set + "EXIT 00\r\n", "0", "",
         " CMOS Clock time:  03/15/24 12:3[4-6]:[0-9]{2}", " DOS Clock set to: 03/15/24 12:3",
         "2024-03-15", 0, ordinary},
        // A clock that stops between the two readings: nothing is set, but
        // the line went out before the second reading.
        {"carry from the second reading on, /S", ordinary, behind, "/K:4+", "/S",
         dos::SpyPassed(3) + "(" + dos::SpyCarry("04") + ")+EXIT 02\r\n", "2",
         "CMOS Clock: 03/15/24 12:3[4-6]:[0-9]{2}\r\n", "CMOS clock not running", "",
         "2024-03-15", -600, ordinary},
        // A BIOS that leaves the carry as the caller had it on success
        // (SETSPY /L): the program clears it before every call.
        {"a BIOS that keeps the caller's carry", ordinary, behind, "/L", "",
         dos::SpyPassed(6) + set + "EXIT 00\r\n", "0", "",
         " CMOS Clock time:  03/15/24 12:3[4-6]:[0-9]{2}", " DOS Clock set to: 03/15/24 12:3",
         "2024-03-15", 0, ordinary},
        // A BIOS without the clock calls leaves the registers as they went
        // in: no date and time.
        {"a BIOS without the calls, /S", ordinary, behind, "/U", "/S",
         "0400 0000 0000\r\n0200 0000 0000\r\n0400 0000 0000\r\nEXIT 02\r\n", "2", "", notValid, "",
         "2024-03-15", -600, ordinary},
        // The runtime error report goes to the console when standard output
        // is what failed: handle 1 closed (SETSPY /X), nothing set.
        {"report, handle 1 closed", ordinary, behind, "/X", "", "EXIT 06\r\n", "6", "", "", "",
         "2024-03-15", -600, ordinary, 0, "Runtime error 006 at [0-9A-F]{4}:[0-9A-F]{4}\\.\n"},
        // A run that cannot read the clock leaves the screen as it was, its
        // message below.
        {"stopped, screen kept", ordinary, "SCRDUMP 07\r\nECHO kept above\r\nCLKREGS T -600", "/C:STOP", "",
         stopped, "2", "", "", "", "2024-03-15", -600, ordinary, 0, "kept above\nCMOS clock not running\n"},
        {"month 13, screen kept", ordinary, "SCRDUMP 07\r\nECHO kept above\r\nCLKREGS T -600",
         "/C:20241315-120000-20241315", "", reading("2024 1315", "1200 0000", "2024 1315") + "EXIT 02\r\n",
         "2", "", "", "", "2024-03-15", -600, ordinary, 0,
         "kept above\nCMOS clock reading is not a valid date and time\n"},
        // The DOS clock passes midnight between the set date and the set
        // time (SETSPY /N), so it holds a day more than it was set to: the
        // read-back sees it, and the clock is set once more. FreeDOS has
        // written the wrong date into the CMOS clock with the first set, so
        // the second must not come from a CMOS reading taken after it. Just
        // before the row that sets both clocks from a clock of its own, so
        // that a CMOS clock made wrong stays with this row.
        {"midnight between the set calls", ordinary, behind, "/N", "", setToday + setToday + "EXIT 00\r\n", "0", "",
         " CMOS Clock time:  03/15/24 12:3[4-6]:[0-9]{2}", " DOS Clock set to: 03/15/24 12:3",
         "2024-03-15", 0, ordinary},
        // The date changed between the calls: read again, the new date
        // set with the time, and the CMOS clock with them.
        {"midnight between the calls", ordinary, behind, "/C:20240315-000000-20240316", "",
         reading("2024 0315", "0000 0000", "2024 0316") + reading("2024 0316", "0000 0000", "2024 0316") +
             "2B00 07E8 0310\r\n2D00 0000 0032\r\nEXIT 00\r\n",
         "0", "", " CMOS Clock time:  03/16/24 00:00:00", " DOS Clock set to: 03/16/24 00:00:0",
         "2024-03-16", 0, "2024-03-16 00:00:00"},
        // qemu's own CMOS clock in 1979 never reaches the program: the
        // kernel took it as 2079 at boot and wrote that into the CMOS
        // clock (century byte 20), so the run reads and sets 2079.
        {"qemu's CMOS in 1979", "1979-12-31 12:00:00", behind, "", "", set + "EXIT 00\r\n", "0", "",
         " CMOS Clock time:  12/31/79 12:0[0-1]:[0-9]{2}", " DOS Clock set to: 12/31/79 12:0",
         "2079-12-31", 0, "2079-12-31 12:00:00"},
        // At the turn of 1999 the CMOS clock reads 1900 (SeaBIOS keeps the
        // century in its own memory and moves it on only through INT 1Ah
        // 05h): a date out of DOS's range, so nothing is set and the run
        // ends with 3. The DOS clock has passed midnight on its own. The
        // clocks are put at 23:59:58 just before, and CLKREGS W waits for the
        // CMOS clock to pass midnight.
        {"the century's turn", "1999-12-31 23:59:56", "SCRDUMP 07\r\nCLKREGS W 000002", "", "", "EXIT 03\r\n", "3", "",
         " CMOS Clock time:  01/01/00 00:0[0-1]:[0-9]{2}", " DOS Clock set to: 01/01/00 00:0",
         "2000-01-01", 0, "1900-01-01 00:00:00", 0, nullptr, "", "1999-12-31 23:59:58"},

        // CMOS registers in other formats, written before the run through
        // the ports (CLKREGS B, H) or the BIOS (CLKREGS Y): not packed BCD
        // or not a date and time, so nothing is set and the CMOS clock keeps
        // them (FreeDOS's set puts register B back to 24-hour BCD, and the
        // century with the date). A century of 1Ah: before, read as 20.
        {"century 1Ah, /S", "2026-06-15 10:20:30", "SCRDUMP 07\r\nCLKREGS Y 1A", "", "/S", "EXIT 02\r\n",
         "2", "", notValid, "", "2026-06-15", 0, "2026-06-15 10:20:30", 0, nullptr,
         "2A 07EA 060F 2C [0-9A-F]{4} [0-9A-F]{4} 04 1A26 0615 0 02 [0-9A-F]{4} [0-9A-F]{4} 0\r\n"},
        // Binary, 2026-06-15 10:20:30: before, read as 2020-06-15 10:14:24
        // and set.
        {"binary mode, /S", "2026-06-15 10:20:30", "CLKREGS Y 20\r\nSCRDUMP 07\r\nCLKREGS B 260615102030", "",
         "/S", "EXIT 02\r\n", "2", "", notValid, "", "", 0, "", 0, nullptr,
         "2A 07EA 060F 2C 0A1[4-6] [0-9A-F]{4} 04 201A 060F 0 02 0A14 (1[E-F]|2[0-9A-F])00 0\r\n"},
        // 12-hour, 1 PM (hour 81h), after text on the screen: before, the
        // date was set and FreeDOS wrote it with its own time of day into
        // the CMOS clock, in 24-hour BCD.
        {"12-hour mode, PM, screen kept", "2026-06-15 10:20:30",
         "SCRDUMP 07\r\nECHO kept above\r\nCLKREGS H 260615132030", "", "", "EXIT 02\r\n", "2", "", "", "",
         "", 0, "", 0, "kept above\nCMOS clock reading is not a valid date and time\n",
         "2A 07EA 060F 2C 0A1[4-6] [0-9A-F]{4} 04 2026 0615 0 02 8120 3[0-9]00 0\r\n"},
    };
    std::vector<std::vector<dos::Case>> boots;
    std::vector<std::vector<const Row *>> bootRows;
    for (const Row &r : rows) {
        dos::Case c = {r.Name, dos::On::FreeDos, r.Cmos, r.Before, r.Args, dos::Shows::Custom, Grey, 0, 0};
        c.Options = r.Spy;
        // A row from the ordinary start puts the clocks there just before
        // it runs: the CMOS clock's time since then (below) counts from
        // the row, whatever the boot and the rows before it took. A row
        // from a start of its own (1979) is about what the boot did.
        c.SetAt = *r.SetAt ? r.SetAt : strcmp(r.Cmos, ordinary) == 0 ? ordinary : "";
        if (boots.empty() || strcmp(boots.back()[0].Cmos, r.Cmos)) {
            boots.push_back({});
            bootRows.push_back({});
        }
        boots.back().push_back(c);
        bootRows.back().push_back(&r);
    }
    for (size_t b = 0; b < boots.size(); b++) {
        dos::Machine machine = FreeDos;
        if (b == 0)
            machine.Run = BootProtectedB;
        std::vector<dos::Result> results = dos::RunRows(machine, Programs, boots[b]);
        ASSERT_EQ(results.size(), boots[b].size());
        for (size_t i = 0; i < results.size(); i++) {
            const Row &r = *bootRows[b][i];
            const dos::Outcome &o = results[i].Got;
            SCOPED_TRACE(r.Name);
            if (r.Screen)
                dos::ExpectSpyScreen(o, r.Log, r.ErrorLevel, r.Out, r.Screen);
            else
                dos::ExpectSpyRow(o, r.Log, r.ErrorLevel, r.Out, r.Row0, r.Row2, Grey);
            if (*r.Raw) {
                EXPECT_TRUE(std::regex_match(o.Clocks, std::regex(r.Raw))) << o.Clocks;
            }
            if (!*r.DosDate)
                continue;
            dos::ClockLine clocks;
            ASSERT_TRUE(dos::ReadClockLine(o.Clocks, &clocks)) << o.Clocks;
            EXPECT_FALSE(clocks.CmosCarry) << o.Clocks;
            EXPECT_EQ(clocks.DosDate, r.DosDate) << o.Clocks;
            // The DOS time of day against the CMOS clock's: the DOS
            // date may be another (1979, 1900).
            int64_t dosDay = dos::MomentSeconds(clocks.DosDate + " 00:00:00");
            int64_t cmosDay = dos::MomentSeconds(clocks.CmosDate + " 00:00:00");
            int64_t ahead = clocks.DosTime - dosDay * 100 - (clocks.CmosTime - cmosDay) * 100;
            EXPECT_NEAR(ahead, r.DosAhead * 100, 200) << o.Clocks;
            int64_t since = clocks.CmosTime - dos::MomentSeconds(r.CmosAfter);
            EXPECT_GE(since, 0) << o.Clocks;
            EXPECT_LE(since, 90) << o.Clocks;
            if (r.LineToEnd) {
                // The line's two writes took 5 s each.
                int h, m, sec;
                ASSERT_EQ(sscanf(o.Out.c_str(), "CMOS Clock: %*8s %d:%d:%d", &h, &m, &sec), 3);
                int64_t lineTime = cmosDay + h * 3600 + m * 60 + sec;
                EXPECT_GE(clocks.CmosTime - lineTime, r.LineToEnd) << o.Out << o.Clocks;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(FreeDos, FreeDosBoot,
                         testing::ValuesIn(dos::CmosStarts(dos::On::FreeDos)),
                         [](const testing::TestParamInfo<std::string> &info) {
                             return dos::StartName(info.param);
                         });

}  // namespace
