/*
 * Holds the constant tables of the calendar arithmetic, and the lookup that keeps a bad month from
 * indexing outside the names.
 */
#include "datetime/calendar.h"

// Entry 13 lets December's length be a difference of neighbours too: 365 - 334 = 31.
const uint16_t DaysBeforeMonth[14] = {
    0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365,
};

const char *const DayNames[7] = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
};

const char *const MonthNames[13] = {
    "", "January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December",
};

const char *MonthName(int16_t month)
{
    return (month >= 1 && month <= 12) ? MonthNames[month] : MonthNames[0];
}
