// The simulated PC: a model of the machine that the tests set up, run the
// program on and inspect. It keeps BCD clock registers, a DOS clock that
// refuses what DOS refuses, a colour text screen, a standard output that
// can be made to fail, and a log of every service call.
#ifndef CLKSYNC_SIM_H
#define CLKSYNC_SIM_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"

struct SimCell {
    char Char;
    uint8_t Attr;
};

enum { SimColumns = 80, SimRows = 25 };

struct SimScreen {
    SimCell Cells[SimRows][SimColumns];
    int Row;
    int Column;
    uint8_t Attr;         // the current colours
    uint8_t StartupAttr;  // noted by PlatConsoleStart
};

// An error number for one standard-output operation; 0 lets it succeed.
struct SimStdFaults {
    uint16_t Open = 0;
    uint16_t Write = 0;
    uint16_t EndLine = 0;
    uint16_t Close = 0;
    // Bytes the device takes before it is full; a write past it completes
    // in part. Negative means no limit.
    long Room = -1;
};

struct SimDosRequest {
    bool IsDate;
    DosDateRegs Date;
    DosTimeRegs Time;
    bool Accepted;
};

struct SimPc {
    std::vector<std::string> Args;

    RtcDateRegs RtcDate;
    RtcTimeRegs RtcTime;
    // The BIOS clock calls so far, date and time together. AfterRtcCall
    // runs once a call has taken its registers, as the clock ticks on (a
    // test moves the registers past midnight after call n here).
    int RtcCalls = 0;
    std::function<void()> AfterRtcCall;
    // From this call on (counted from 1; 0 never) the BIOS answers with
    // the carry of a clock that is not running. The platform then does
    // what the DOS one does: ConsoleMessage gets its one line and the run
    // ends with ExitClockUnreadable.
    int RtcStopsAt = 0;
    std::string ConsoleMessage;

    DosDateRegs DosDate;
    DosTimeRegs DosTime;
    // The DOS get-date and get-time calls so far, and what runs after each.
    int DosGetCalls = 0;
    std::function<void()> AfterDosGetCall;
    std::vector<SimDosRequest> DosRequests;
    // Runs in every write to standard output or the screen, as time goes
    // by while a slow device takes the bytes.
    std::function<void()> SlowOutput;

    SimScreen Screen;
    // Error number of the nth screen write or end of line (counted from
    // 1, both kinds together); 0 never fails.
    int ScreenFailAt = 0;
    uint16_t ScreenFailError = 0;
    int ScreenWrites = 0;

    SimStdFaults StdFaults;
    bool StdOpen = false;
    std::string StdOut;       // bytes written, CR LF line ends
    std::string ErrorReport;  // the runtime error report, if any

    std::vector<std::string> Log;
};

// A machine in a known state: 1 January 2024 00:00:00 on both clocks,
// the screen blank in light grey on blue, no arguments, no faults.
void SimReset();
SimPc &Sim();

// Runs the program to its exit and returns the exit status.
int SimRun();

// Screen row r (from 0) as text, trailing blanks removed.
std::string SimScreenRow(int row);

#endif
