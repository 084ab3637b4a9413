// The whole-program cases of CLKSYNC.COM on DOS, for DOSBox and for
// FreeDOS in qemu (SeaBIOS, qemu's MC146818 CMOS clock). A row for Both
// must hold on both machines; where they differ, each has its own row and
// the comment says why.
//
// The two machines' clocks differ in what a test can see:
// - FreeDOS keeps its time of day in the BIOS tick count and really sets
//   it; setting the DOS date or time also writes the CMOS clock, as DOS
//   does on an AT. The DOS clock after a run is the CMOS clock's.
// - DOSBox honours a new DOS date but keeps its own time of day: a DOS
//   clock made to drift (CLKREGS T) drifts on after the run, and only
//   SETSPY's log shows the time the program asked for. The program reads
//   the DOS clock back after the set, sees that it does not hold what it
//   was set to, sets it once more from a new reading and ends with 3 (the
//   rows ...NotHeld): DOSBox's clock was not set, and 3 says so.
// Both take their DOS time from the tick count, so CLKREGS T moves the DOS
// clock alone on either; SETDATE moves the DOS date alone, but on FreeDOS
// the two CMOS writes it takes (DOS's, then its own putting the CMOS date
// back) can each cost the CMOS clock part of a second, so CLKREGS T 0
// after it puts the DOS time back on the CMOS clock's second.
#include "tests/dos/dos_cases.h"

namespace dos {

namespace {

// The screens of DOSBox and of FreeDOS start light grey on black.
const uint8_t Grey = 0x07, WhiteOnBlue = 0x1F, BlinkOnCyan = 0xBE;

const int64_t Minute = 60, Hour = 3600, Day = 86400;

const char *const Ordinary = "2024-03-15 12:34:56";

}  // namespace

const std::vector<Case> &DosTable()
{
    static const std::vector<Case> rows = {
        // name                    machine     CMOS clock  before                 args      shows           startup      behind  after
        {"help /?",                On::Both,   Ordinary,   "",                    "/?",     Shows::Help,    Grey,        0, 0},
        {"help /H on blue",        On::Both,   Ordinary,   "SCRDUMP 1F",          "/H",     Shows::Help,    WhiteOnBlue, 0, 0},
        {"help wins over /S",      On::Both,   Ordinary,   "",                    "/S /?",  Shows::Help,    WhiteOnBlue, 0, 0},
        // The help sets nothing: a drifting DOS clock drifts on.
        {"help, DOS 10 min behind", On::Both,  Ordinary,   "SCRDUMP 07\r\nCLKREGS T -600", "/?", Shows::Help, Grey,  10 * Minute, -10 * Minute},
        {"/h, DOS 2 h ahead",      On::Both,   Ordinary,   "CLKREGS T 7200",      "/h",     Shows::Help,    Grey,        -2 * Hour, 2 * Hour},
        {"one line with /S",       On::Both,   Ordinary,   "SCRDUMP 07",          "/S",     Shows::StdLine, Grey,        0, 0},
        {"/S on blue",             On::Both,   Ordinary,   "SCRDUMP 1F",          "-s",     Shows::StdLine, WhiteOnBlue, 0, 0},
        // FreeDOS sets the DOS time; DOSBox keeps its own, 10 minutes behind,
        // and the run ends with 3.
        {"/S, DOS 10 min behind",  On::FreeDos, Ordinary,  "SCRDUMP 07\r\nCLKREGS T -600", "/S", Shows::StdLine, Grey, 10 * Minute, 0},
        {"/S, DOS 10 min behind",  On::DosBox, Ordinary,   "SCRDUMP 07\r\nCLKREGS T -600", "/S", Shows::StdLineNotHeld, Grey, 10 * Minute, -10 * Minute},
        // SETSPY /R: standard output on a handle opened for reading only.
        {"/S, output refused",     On::Both,   Ordinary,   "SCRDUMP 07\r\nCLKREGS T -600", "/S", Shows::StdOutRefused, Grey, 10 * Minute, -10 * Minute},
        {"report",                 On::Both,   Ordinary,   "SCRDUMP 07",          "",       Shows::Report,  Grey,        0, 0},
        {"report on blue",         On::Both,   Ordinary,   "SCRDUMP 1F",          "x /Q",   Shows::Report,  WhiteOnBlue, 0, 0},
        {"report, blinking start", On::Both,   Ordinary,   "SCRDUMP BE",          "",       Shows::Report,  BlinkOnCyan, 0, 0},
        // Text page 1 shown, page 0 grey below it: the report is on the page
        // shown (SCRDUMP dumps that one); page 0 comes back after.
        {"report on page 1",       On::Both,   Ordinary,   "SCRDUMP 07\r\nSCRDUMP PAGE 1\r\nSCRDUMP 1F", "", Shows::Report, WhiteOnBlue, 0, 0, "", "SCRDUMP PAGE 0"},
        // The DOS clock made to drift through the tick count. FreeDOS ends
        // with the CMOS time, DOSBox with its own, the drift kept, and 3.
        {"report, DOS 10 min behind", On::FreeDos, Ordinary, "SCRDUMP 07\r\nCLKREGS T -600", "", Shows::Report, Grey,  10 * Minute, 0},
        {"report, DOS 10 min behind", On::DosBox, Ordinary, "SCRDUMP 07\r\nCLKREGS T -600", "", Shows::ReportNotHeld, Grey,   10 * Minute, -10 * Minute},
        {"report, DOS 3 h 25 min behind", On::FreeDos, Ordinary, "CLKREGS T -12300", "",   Shows::Report,  Grey,        12300, 0},
        {"report, DOS 3 h 25 min behind", On::DosBox, Ordinary, "CLKREGS T -12300", "",    Shows::ReportNotHeld,  Grey,        12300, -12300},
        {"report, DOS 2 h ahead",  On::FreeDos, Ordinary,  "CLKREGS T 7200",      "",       Shows::Report,  Grey,        -2 * Hour, 0},
        {"report, DOS 2 h ahead",  On::DosBox, Ordinary,   "CLKREGS T 7200",      "",       Shows::ReportNotHeld,  Grey,        -2 * Hour, 2 * Hour},
        // Two runs in a row: on FreeDOS the first has set the clock, on
        // DOSBox the drift is still there (and both end with 3).
        {"second of two runs",     On::FreeDos, Ordinary,  "CLKREGS T -600\r\nCLKSYNC > NUL", "", Shows::Report, Grey,  0, 0},
        {"second of two runs",     On::DosBox, Ordinary,   "CLKREGS T -600\r\nCLKSYNC > NUL", "", Shows::ReportNotHeld, Grey,  10 * Minute, -10 * Minute},
        // The last line shows the CMOS date, back from the date SETDATE set.
        {"DOS a day behind",       On::Both,   Ordinary,   "SCRDUMP BE\r\nSETDATE 20240314\r\nCLKREGS T 0", "",       Shows::Report,  BlinkOnCyan, Day, 0},
        {"DOS two days ahead",     On::Both,   Ordinary,   "SCRDUMP BE\r\nSETDATE 20240317\r\nCLKREGS T 0", "",       Shows::Report,  BlinkOnCyan, -2 * Day, 0},
        {"DOS in 1980",            On::Both,   Ordinary,   "SCRDUMP BE\r\nSETDATE 19800101\r\nCLKREGS T 0", "",       Shows::Report,  BlinkOnCyan, 16145 * Day, 0},
        // Day numbers count from 1900 in 16 bits: 2099's has wrapped, and the
        // difference is 65536 - 27684 days, beyond 2^31 seconds.
        {"DOS in 2099",            On::Both,   Ordinary,   "SCRDUMP BE\r\nSETDATE 20991231\r\nCLKREGS T 0", "",       Shows::Report,  BlinkOnCyan, 37852 * Day, 0},
        {"/S, DOS 3 days behind",  On::Both,   Ordinary,   "SCRDUMP 07\r\nSETDATE 20240312\r\nCLKREGS T 0", "/S", Shows::StdLine, Grey, 3 * Day, 0},
        // Arguments in odd spellings from a batch file (SYNC.BAT %2 on).
        {"batch, /s",              On::Both,   Ordinary,   "SCRDUMP 07",          "/s",     Shows::StdLine, Grey, 0, 0, "", "", "", true},
        {"batch, -S",              On::Both,   Ordinary,   "SCRDUMP 07",          "-S",     Shows::StdLine, Grey, 0, 0, "", "", "", true},
        {"batch, /Silent",         On::Both,   Ordinary,   "SCRDUMP 07",          "/Silent", Shows::StdLine, Grey, 0, 0, "", "", "", true},
        {"batch, x -Help",         On::Both,   Ordinary,   "SCRDUMP 07",          "x -Help", Shows::Help,   Grey, 0, 0, "", "", "", true},
        // Memory as LOADFIX leaves it (SETSPY /Mn, n KiB left for the
        // program and its environment). The FreeDOS boot diskette has no
        // LOADFIX and FreeCOM no such built-in, hence SETSPY's own. The
        // program asks for its image, its stack and the unpacker's work,
        // 14 KiB and its environment: 15 KiB is the least that runs on
        // both machines. Below 60 KiB SETSPY also checks that the memory
        // past the program's block is left as it was (its log says so).
        {"in 66 KiB",              On::Both,   Ordinary,   "SCRDUMP 07",          "/?",     Shows::Help,    Grey, 0, 0, "", "", "/M66"},
        {"report in 63 KiB",       On::Both,   Ordinary,   "SCRDUMP 07",          "",       Shows::Report,  Grey, 0, 0, "", "", "/M63"},
        {"/S in 31 KiB",           On::Both,   Ordinary,   "SCRDUMP 07",          "/S",     Shows::StdLine, Grey, 0, 0, "", "", "/M31"},
        {"/S in 15 KiB",           On::Both,   Ordinary,   "SCRDUMP 07",          "/S",     Shows::StdLine, Grey, 0, 0, "", "", "/M15"},
        // FreeDOS sets the DOS time; DOSBox keeps its own, 10 minutes behind.
        {"report in 15 KiB",       On::FreeDos, Ordinary,  "SCRDUMP 07\r\nCLKREGS T -600", "", Shows::Report, Grey, 10 * Minute, 0, "", "", "/M15"},
        {"report in 15 KiB",       On::DosBox, Ordinary,   "SCRDUMP 07\r\nCLKREGS T -600", "", Shows::ReportNotHeld, Grey, 10 * Minute, -10 * Minute, "", "", "/M15"},
        {"in 14 KiB",              On::Both,   Ordinary,   "SCRDUMP 07\r\nCLKREGS T -600", "", Shows::NoMemory, Grey, 10 * Minute, -10 * Minute, "", "", "/M14"},
        {"/S in 14 KiB",           On::Both,   Ordinary,   "SCRDUMP 1F",          "/S",     Shows::NoMemory, WhiteOnBlue, 0, 0, "", "", "/M14"},
        // Standard output on a full diskette in B: (a second image): the
        // first write is done in part, 12 bytes of it into the last cluster
        // of PART.TXT, none into a new file. Without /S nothing is written
        // and the run goes through. DOSBox's own FAT driver, on a new file,
        // says all 31 bytes were written, records them in the directory with
        // no cluster to hold them and loses them (it also counts PART.TXT
        // one byte longer than its cluster). DOSBox keeps its time of day, 10
        // minutes behind: 3 where the run sets the clock.
        {"/S >> B:, 12 bytes free", On::Both, Ordinary,    "SCRDUMP 07\r\nCLKREGS T -600", "/S", Shows::PartWritten, Grey, 10 * Minute, -10 * Minute, ">> B:PART.TXT"},
        {"/S > B:, full",          On::FreeDos, Ordinary,  "SCRDUMP 07\r\nCLKREGS T -600", "/S", Shows::PartWritten, Grey, 10 * Minute, -10 * Minute, "> B:NEW.TXT"},
        {"/S > B:, full",          On::DosBox, Ordinary,   "SCRDUMP 07\r\nCLKREGS T -600", "/S", Shows::LineLostNotHeld, Grey, 10 * Minute, -10 * Minute, "> B:NEW.TXT"},
        {"report > B:, full",      On::FreeDos, Ordinary,  "SCRDUMP 07\r\nCLKREGS T -600", "", Shows::Report, Grey, 10 * Minute, 0, "> B:REPORT.TXT"},
        {"report > B:, full",      On::DosBox, Ordinary,   "SCRDUMP 07\r\nCLKREGS T -600", "", Shows::ReportNotHeld, Grey, 10 * Minute, -10 * Minute, "> B:REPORT.TXT"},
        // A read-only file as standard output: FreeCOM refuses the
        // redirection and runs nothing ("Can not redirect output"). In
        // DOSBox the file is a host file, and the tests run as root, who
        // may write it anyway: no row there.
        {"/S > read-only file",    On::FreeDos, Ordinary,  "SCRDUMP 07\r\nCLKREGS T -600", "/S", Shows::NotRun, Grey, 10 * Minute, -10 * Minute, "> RO.TXT"},

        {"/S in 1999",             On::Both,   "1999-12-31 12:00:00", "",         "/S",     Shows::StdLine, Grey, 0, 0},
        {"report in 1999",         On::Both,   "1999-12-31 12:00:00", "",         "",       Shows::Report,  Grey, 0, 0},
        {"/S in 2000",             On::Both,   "2000-01-01 12:00:00", "",         "/S",     Shows::StdLine, Grey, 0, 0},
        {"report in 2000",         On::Both,   "2000-01-01 12:00:00", "",         "",       Shows::Report,  Grey, 0, 0},

        // Runs just before midnight, then the clocks read when midnight has
        // passed (TICKWAIT); CLKREGS W waits for the moment. On FreeDOS each
        // row first puts both clocks a second before it (SetAt, through the
        // BIOS), whatever the boot took; DOSBox's BIOS does not set its CMOS
        // clock, the host's as faked from DOSBox's start, which comes 13 s
        // before the moment (DOSBox starts in a second or so, without a
        // boot). FreeDOS moves its date on; DOSBox's DOS clock reads hour 24
        // of the old day (the same instant, as the time after counts). At
        // the turn of 1999 the CMOS clock of qemu then reads 1900: the
        // MC146818 has no century, its byte 32h is plain memory that SeaBIOS
        // does not move on, so the DOS clock, in 2000, is 36524 days ahead.
        // DOSBox's CMOS clock is the host's and reads 2000.
        {"report at 23:59:58, 1999", On::FreeDos, "1999-12-31 23:59:45", "SCRDUMP 07\r\nCLKREGS W 235958", "", Shows::Report, Grey, 0, 36524 * Day, "", "TICKWAIT 60", "", false, "2000-01-01", "CLKSYNC.COM", "1999-12-31 23:59:57"},
        // DOSBox's own time of day falls behind its CMOS clock (the host's)
        // by a second or so after its start, and it ignores the time set: the
        // set holds only when the DOS clock already agrees with the reading,
        // so CLKREGS T 0 puts it on the CMOS clock first.
        {"report at 23:59:58, 1999", On::DosBox, "1999-12-31 23:59:45", "SCRDUMP 07\r\nCLKREGS T 0\r\nCLKREGS W 235958", "", Shows::Report, Grey, 0, 0, "", "TICKWAIT 60", "", false, "1999-12-31"},
        {"/S at 23:59:59",         On::FreeDos, "2024-03-15 23:59:45", "SCRDUMP 07\r\nCLKREGS W 235959", "/S", Shows::StdLine, Grey, 0, 0, "", "TICKWAIT 40", "", false, "2024-03-16", "CLKSYNC.COM", "2024-03-15 23:59:58"},
        {"/S at 23:59:59",         On::DosBox, "2024-03-15 23:59:45", "SCRDUMP 07\r\nCLKREGS T 0\r\nCLKREGS W 235959", "/S", Shows::StdLine, Grey, 0, 0, "", "TICKWAIT 40", "", false, "2024-03-15"},

        // For a while after midnight DOSBox's DOS clock reads hour 24 of the
        // day before, and it keeps a date it was given through such a
        // midnight: once a run has set the new date, the DOS clock reads a
        // day ahead, 24:00:00 and on. The program must take that reading as
        // it is: report a day's difference and still hand DOS the CMOS date
        // and time. DOSBox starts 18 s before midnight and the first row
        // waits for 23:59:58 (DOSBox's DOS clock must start before
        // midnight); TICKWAIT lets the clocks pass it, and one run gives the
        // DOS clock the new date. The rows after it go on from there. DOSBox
        // keeps its time of day, a day ahead of what it was set to: the runs
        // end with 3.
        {"day ahead at hour 24",   On::DosBox, "2024-03-15 23:59:40", "CLKREGS W 235958\r\nTICKWAIT 40\r\nCLKSYNC > NUL", "", Shows::ReportNotHeld, Grey, -Day, Day, "", "", "", false, "2024-03-16"},
        {"/S at hour 24",          On::DosBox, "2024-03-15 23:59:40", "",         "/S",     Shows::StdLineNotHeld, Grey, 0, Day, "", "", "", false, "2024-03-16"},
        {"a second later",         On::DosBox, "2024-03-15 23:59:40", "TICKWAIT 18", "",    Shows::ReportNotHeld,  Grey, -Day, Day, "", "", "", false, "2024-03-16"},
    };
    return rows;
}

}  // namespace dos
