#include "bench/inputs.h"

DateTimeRec Recs[InputCount];
struct tm Tms[InputCount];
double Diffs[InputCount];
uint16_t Words[InputCount];
int32_t Longs[InputCount];

// Readings the CMOS clock can hold: years before the day numbers wrap in
// 2079, every hour of the clock (both sides of noon and midnight), single
// and double digit days.
static const int16_t Readings[InputCount][6] = {
    {1980, 1, 1, 0, 0, 0},     {1995, 1, 5, 12, 30, 5},
    {1999, 12, 31, 23, 59, 59}, {2000, 2, 29, 13, 7, 9},
    {2001, 9, 9, 1, 46, 40},   {2004, 5, 17, 11, 59, 1},
    {2010, 3, 28, 2, 0, 30},   {2012, 7, 4, 18, 45, 12},
    {2016, 10, 31, 9, 5, 55},  {2020, 6, 1, 22, 10, 0},
    {2024, 3, 15, 10, 20, 0},  {2024, 11, 3, 14, 33, 44},
    {2038, 1, 19, 3, 14, 7},   {2050, 8, 8, 8, 8, 8},
    {2066, 4, 30, 17, 1, 2},   {2078, 12, 31, 20, 59, 58},
};

// Differences of a few hundredths up to more than a day, on both sides.
static const double Seconds[InputCount] = {
    0.0,   -0.4,    59.99,    3600.0,  90061.0, -3725.5, 86400.0, 12.34,
    -1.0,  7322.0,  -59.0,    0.99,    600.5,   -86399.0, 45.0,   172805.25,
};

static const uint16_t WordValues[InputCount] = {
    0, 7, 9, 10, 59, 99, 100, 123, 999, 1995, 2024, 9999, 10000, 31337, 65000, 65535,
};

static const int32_t LongValues[InputCount] = {
    0,     5,       -5,       59,       3600,       86399,       -86400,    123456,
    -7322, 1000000, 65535,    -1,       438000,     2147483647,  -2147483647 - 1, 99999,
};

void FillInputs()
{
    for (size_t i = 0; i < InputCount; i++) {
        const int16_t *r = Readings[i];
        SetDateTime(r[0], r[1], r[2], r[3], r[4], r[5], 0, Recs[i]);
        struct tm tm = {};
        tm.tm_year = r[0] - 1900;
        tm.tm_mon = r[1] - 1;
        tm.tm_mday = r[2];
        tm.tm_hour = r[3];
        tm.tm_min = r[4];
        tm.tm_sec = r[5];
        // Fills in the weekday and the day of the year.
        timegm(&tm);
        Tms[i] = tm;
        Diffs[i] = Seconds[i];
        Words[i] = WordValues[i];
        Longs[i] = LongValues[i];
    }
}
