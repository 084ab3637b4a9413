// Calendar arithmetic on 16-bit day numbers counted from 1 January 1900
// (day 1, a Monday), and the day and month names.
//
// Leap years are those divisible by 4, except 1900. Day numbers wrap
// modulo 65536, first in 2079.
#ifndef CLKSYNC_CALENDAR_H
#define CLKSYNC_CALENDAR_H

#include <stdint.h>

// Entry m: days of a common year before the first of month m (1 to 13).
extern const uint16_t DaysBeforeMonth[14];
// Indexed by day number mod 7; 0 is Sunday.
extern const char *const DayNames[7];
// Indexed 1 to 12; entry 0 is the empty name.
extern const char *const MonthNames[13];

// A month outside 1 to 13 counts no days before it, so its day of the
// year is the day itself (plus the leap day when the month is above 2).
uint16_t DayOfYear(uint16_t year, uint16_t month, uint16_t day);
// The one leap-year rule of the program: divisible by 4, except 1900. It
// is the calendar's from 1901 to 2099, which holds every date DOS takes.
bool IsLeapYear(int16_t year);
// The days of month 1 to 12 of the year; 0 for any other month.
uint8_t DaysInMonth(int16_t year, int16_t month);
uint16_t DayNumber(int16_t year, int16_t month, int16_t day);
// The name of month 1 to 12; the empty name for any other month.
const char *MonthName(int16_t month);

#endif
