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
// Reads clock kind into rec; a kind other than CmosClock or DosClock reads
// nothing and leaves rec as it was. The date is read before the time and
// again after it; when it has changed, the time is read again and the
// reading is the new date with that time. A platform may serve a time
// call from the reading it took at the date call before it.
void ReadClock(DateTimeRec &rec, uint8_t kind);
void ReadStamp(uint8_t kind, ClockStamp &stamp);

#endif
