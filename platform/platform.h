// The services of the machine that clksync runs on: the command line, the
// colour text screen, standard output, the BIOS real-time clock, the DOS
// clock and the process exit. Each target (a real DOS PC, Linux, the
// simulated PC of the tests) implements every function here; the program
// and the date-time library reach the machine through nothing else.
//
// The interface speaks in bytes and register values, never in the
// library's records, so that dependencies point one way.
#ifndef CLKSYNC_PLATFORM_H
#define CLKSYNC_PLATFORM_H

#include <stddef.h>
#include <stdint.h>

extern "C" {

// INT 1Ah function 04h: CH, CL, DH, DL, each packed BCD.
struct RtcDateRegs {
    uint8_t Century;
    uint8_t Year;
    uint8_t Month;
    uint8_t Day;
};

// INT 1Ah function 02h: CH, CL, DH, packed BCD.
struct RtcTimeRegs {
    uint8_t Hours;
    uint8_t Minutes;
    uint8_t Seconds;
};

// INT 21h functions 2Ah and 2Bh: CX, DH, DL.
struct DosDateRegs {
    uint16_t Year;
    uint8_t Month;
    uint8_t Day;
};

// INT 21h functions 2Ch and 2Dh: CH, CL, DH, DL.
struct DosTimeRegs {
    uint8_t Hour;
    uint8_t Minute;
    uint8_t Second;
    uint8_t Hundredths;
};

// Command line. Arguments are counted from 1; PlatArg copies at most
// capacity bytes of argument index and returns how many it copied.
int32_t PlatArgCount(void);
size_t PlatArg(int32_t index, char *out, size_t capacity);

// Colour text screen. PlatConsoleStart notes the colours at the cursor;
// PlatNormalColours brings them back without the blink bit. Screen output
// never passes through standard output. The writes return an error
// number, 0 on success.
void PlatConsoleStart(void);
void PlatClearScreen(void);
void PlatSetTextColour(uint8_t colour);
void PlatNormalColours(void);
uint16_t PlatScreenWrite(const char *bytes, size_t length);
uint16_t PlatScreenEndLine(void);

// Standard output as a text stream. Each call returns an error number,
// 0 on success; a write completed only in part returns 101. Closing the
// stream leaves the process's standard output usable.
uint16_t PlatStdOpen(void);
uint16_t PlatStdWrite(const char *bytes, size_t length);
uint16_t PlatStdEndLine(void);
uint16_t PlatStdClose(void);

// The runtime error report: the text (without its end of line) goes where
// this platform's users look for it first, whatever state the stream is
// in: on DOS to standard output, on Linux to standard error; when the
// operation that failed was one of standard output (stdOutFailed), never
// to standard output but to the console, as PlatConsoleLine writes it
// (Linux: standard error still, as it is). Returns an error number, 0 when
// it was taken; else the program writes it with PlatConsoleLine.
uint16_t PlatErrorReport(const char *bytes, size_t length, bool stdOutFailed);

// The location of a failing operation, given the address of the code just
// after its call, written as segment:offset in hex; returns its length.
size_t PlatCodeLocation(const void *code, char *out, size_t capacity);

// BIOS real-time clock (the CMOS clock). Each call starts with the carry
// clear and returns false when the BIOS answered with the carry set: the
// clock is not running, or it is in the middle of its once-a-second
// update. On false the registers hold nothing to use.
bool PlatRtcReadDate(struct RtcDateRegs *date);
bool PlatRtcReadTime(struct RtcTimeRegs *time);

// The BIOS tick count (the low word at 0040:006Ch), about 18.2 a second:
// what a retry of the real-time clock is timed by.
uint16_t PlatBiosTicks(void);

// One line (without its end of line) where the user sees it whatever
// standard output is redirected to: handle 2 on DOS, standard error on
// Linux.
void PlatConsoleLine(const char *bytes, size_t length);

// DOS clock. PlatDosSetClock sets the date and then the time, both given,
// as one request: on DOS the two services in turn, the time only once DOS
// took the date; elsewhere as the platform can best do it. It returns the
// parts refused (DosDateRefused, DosTimeRefused); a part refused, and on
// DOS the time after a refused date, leaves the clock as it was.
// A platform that knows when the CMOS clock's second began (Linux, whose
// reading waits for it) sets a CMOS reading at that instant plus the time
// since, whatever the hundredths asked, and checks the clock itself: it
// returns DosSetHeld when the clock is there, DosSetNotHeld when, set
// twice, it is not; the program then judges no read-back of its own.
enum : uint8_t { DosDateRefused = 1, DosTimeRefused = 2, DosSetHeld = 4, DosSetNotHeld = 8 };
struct DosDateRegs PlatDosGetDate(void);
struct DosTimeRegs PlatDosGetTime(void);
uint8_t PlatDosSetClock(const struct DosDateRegs *date, const struct DosTimeRegs *time);

// Whether the run is to set the DOS clock; false when the user asked only
// to see both clocks (Linux: --show), and the run ends after the
// differential. DOS always sets it.
bool PlatClockSetWanted(void);

// The exit statuses of a run, the same on every platform. A failed stream
// operation exits with its error number instead.
enum : uint8_t {
    ExitDone = 0,             // the run went through, the clock set
    ExitHelp = 1,             // the help screen was shown
    ExitClockUnreadable = 2,  // no valid CMOS reading (stopped clock, not a date and time); nothing set
    ExitClockNotSet = 3,      // the report was shown, the clock not set or not holding the reading
    ExitBreak = 4,            // DOS: a Ctrl-C or Ctrl-Break before the clock was set ended the run; nothing set
};

// The error numbers of standard output and the screen that every platform
// shares: a write done only in part, and a stream that is not open.
enum : uint16_t { ErrorWriteFault = 101, ErrorNotOpen = 103 };

// Ends the process with the given exit status.
[[noreturn]] void PlatExit(uint8_t status);

// The program itself, called once by each platform's start-up.
[[noreturn]] void ProgramEntry(void);

// The program's runtime error report, for a platform that fails an output
// of its own as the program fails one of its: "Runtime error NNN at
// LOCATION.", LOCATION that of site (the code just after the failing
// call), then the exit with the error number as status. After a failed
// operation of standard output (open, write, end of line, close:
// stdOutFailed) the report goes to the console, never to the stream that
// just failed, where it could be lost with the line (a commit that DOS
// refused leaves a write into the same file taken into DOS's buffers and
// lost with them). After a failed screen write it goes to the platform's
// error channel, and to the console when that does not take it.
[[noreturn]] void RunError(uint16_t error, const void *site, bool stdOutFailed);

}  // extern "C"

#endif
