/*
 * Tests each register's digits and upper limit first, then the day against the length of its month
 * in that year.
 */
#include "datetime/calendar.h"
#include "datetime/clock_rules.h"
#include "datetime/stamp.h"

// A register is a two-digit decimal value below limit.
static bool BcdBelow(uint8_t b, int16_t limit)
{
    // Without the nibble tests 1Ah would decode to 20 and pass as an hour.
    return (b & 0x0F) <= 9 && (b >> 4) <= 9 && BcdToInt(b) < limit;
}

bool CmosRegsValid(const RtcDateRegs &date, const RtcTimeRegs &time)
{
    if (!BcdBelow(date.Century, 100) || !BcdBelow(date.Year, 100) ||
        !BcdBelow(date.Month, 13) || !BcdBelow(date.Day, 32) ||
        !BcdBelow(time.Hours, 24) || !BcdBelow(time.Minutes, 60) ||
        !BcdBelow(time.Seconds, 60))
        return false;
    int16_t year = (int16_t)(BcdToInt(date.Century) * 100 + BcdToInt(date.Year));
    int16_t day = BcdToInt(date.Day);
    // Month 0 passes the limit of 13 above, but it has 0 days, so no day is accepted for it.
    return day >= 1 && day <= DaysInMonth(year, BcdToInt(date.Month));
}
