// One reading of a clock, and the readers that take it from the CMOS
// real-time clock (packed BCD, through the BIOS) and from the DOS clock.
#ifndef CLKSYNC_STAMP_H
#define CLKSYNC_STAMP_H

#include <stdint.h>

// The fields hold any value of their widths; nothing checks their ranges.
struct DateTimeRec {
    int16_t Year;
    int8_t Month;
    int8_t Day;
    int8_t Hour;
    int8_t Minute;
    int8_t Second;
    int8_t Hundredths;
};

enum : uint8_t { CmosClock = 0, DosClock = 1 };

struct ClockStamp {
    uint8_t Kind;
    DateTimeRec Reading;
};

// Each 8-bit field takes the low 8 bits of its value.
void SetDateTime(int16_t year, int16_t month, int16_t day, int16_t hour,
                 int16_t minute, int16_t second, int16_t hundredths,
                 DateTimeRec &rec);
// No digit is tested: a nibble above 9 counts at face value (1Ah is 20).
int16_t BcdToInt(uint8_t b);

// What a reading of a clock came to. A CMOS reading is taken only from
// registers that form a date and time (CmosRegsValid); the DOS clock is
// always read.
enum : uint8_t { ReadingTaken = 0, ClockNotRunning = 1, ReadingNotValid = 2 };

// Reads clock kind into rec and says what came of it; a kind other than
// CmosClock or DosClock reads nothing, leaves rec as it was and gives
// ReadingTaken. A reading is of one instant, also when midnight passes
// between its calls (read_clock.cpp says how). A platform may serve a
// time call from the reading it took at the date call before it. A BIOS
// call that answers with the carry is repeated until the BIOS tick count
// has moved on three times, or for 65,535 calls (ClockNotRunning), rec
// then as it was; registers that do not form a date and time are decoded
// into rec at face value (ReadingNotValid).
uint8_t ReadClock(DateTimeRec &rec, uint8_t kind);
uint8_t ReadStamp(uint8_t kind, ClockStamp &stamp);

#endif
