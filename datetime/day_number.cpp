#include "datetime/calendar.h"

uint16_t DayNumber(int16_t year, int16_t month, int16_t day)
{
    uint16_t yearDays = (uint16_t)(365 * (year - 1900));
    // C++ division truncates toward zero, so 1900 itself and the years
    // shortly before it count no leap days.
    int16_t leapDays = (int16_t)((year - 1901) / 4);
    uint16_t ordinal = DayOfYear((uint16_t)year, (uint16_t)month, (uint16_t)day);
    return (uint16_t)(yearDays + leapDays + ordinal);
}
