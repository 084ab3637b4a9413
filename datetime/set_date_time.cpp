/*
 * Fills a record from wider values, keeping the year whole and narrowing the rest, so that 200 is
 * stored as -56.
 */
#include "datetime/stamp.h"

void SetDateTime(int16_t year, int16_t month, int16_t day, int16_t hour,
                 int16_t minute, int16_t second, int16_t hundredths,
                 DateTimeRec &rec)
{
    rec.Year = year;
    rec.Month = (int8_t)month;
    rec.Day = (int8_t)day;
    rec.Hour = (int8_t)hour;
    rec.Minute = (int8_t)minute;
    rec.Second = (int8_t)second;
    rec.Hundredths = (int8_t)hundredths;
}
