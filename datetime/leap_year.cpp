/*
 * Decides leap years, and takes month lengths from the differences between table entries.
 */
#include "datetime/calendar.h"

bool IsLeapYear(int16_t year)
{
    return year % 4 == 0 && year != 1900;
}

uint8_t DaysInMonth(int16_t year, int16_t month)
{
    // This also keeps the index month + 1 inside the table.
    if (month < 1 || month > 12)
        return 0;
    uint16_t days = (uint16_t)(DaysBeforeMonth[month + 1] - DaysBeforeMonth[month]);
    return (uint8_t)(month == 2 && IsLeapYear(year) ? days + 1 : days);
}
