/*
 * Adds the day to the days before its month, then the leap day from March on: 1 March 1996 is 59 +
 * 1 + 1 = 61.
 */
#include "datetime/calendar.h"

uint16_t DayOfYear(uint16_t year, uint16_t month, uint16_t day)
{
    uint16_t before = (month >= 1 && month <= 13) ? DaysBeforeMonth[month] : 0;
    uint16_t ordinal = (uint16_t)(before + day);
    if (month > 2 && IsLeapYear((int16_t)year))
        ordinal++;
    return ordinal;
}
