/*
 * Checks that a date or time lies within what DOS takes.
 */
#include "datetime/calendar.h"
#include "datetime/clock_rules.h"

bool DosDateAccepted(struct DosDateRegs date)
{
    if (date.Year < 1980 || date.Year > 2099)
        return false;
    // A month outside 1 to 12 has 0 days, so this test refuses it as well.
    return date.Day >= 1 && date.Day <= DaysInMonth((int16_t)date.Year, date.Month);
}

bool DosTimeAccepted(struct DosTimeRegs time)
{
    return time.Hour <= 23 && time.Minute <= 59 && time.Second <= 59 &&
           time.Hundredths <= 99;
}
