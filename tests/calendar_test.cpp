#include <chrono>

#include <gtest/gtest.h>

#include "datetime/calendar.h"

TEST(DayOfYear, Table)
{
    struct { int year, month, day, ordinal; } cases[] = {
        {1900, 1, 1, 1},   {1900, 3, 1, 60},   {1901, 3, 1, 60},  {1904, 3, 1, 61},
        {2000, 3, 1, 61},  {2100, 3, 1, 61},   {1995, 12, 31, 365}, {1996, 12, 31, 366},
        {1900, 12, 31, 365}, {1996, 2, 29, 60}, {1996, 13, 1, 367},
        // Months outside the table count no days before them.
        {1996, 0, 5, 5},   {1995, 14, 5, 5},   {1996, 14, 5, 6},  {1996, (uint16_t)-3, 5, 6},
    };
    for (auto c : cases)
        EXPECT_EQ(DayOfYear((uint16_t)c.year, (uint16_t)c.month, (uint16_t)c.day), c.ordinal)
            << c.year << '-' << c.month << '-' << c.day;
}

TEST(DayNumber, Table)
{
    struct { int year, month, day, number; } cases[] = {
        {1900, 1, 1, 1},     {1900, 3, 1, 60},    {1901, 1, 1, 366},  {1904, 12, 31, 1826},
        {2000, 1, 1, 36525}, {2079, 6, 5, 65535}, {2079, 6, 6, 0},    {2079, 6, 7, 1},
        // Before 1901 the leap-day count truncates toward zero: 1899 counts
        // none, where floor division would count one less.
        {1899, 1, 1, (uint16_t)(-365 + 1)}, {1896, 12, 31, (uint16_t)(-1460 - 1 + 366)},
    };
    for (auto c : cases)
        EXPECT_EQ(DayNumber((int16_t)c.year, (int16_t)c.month, (int16_t)c.day), c.number)
            << c.year << '-' << c.month << '-' << c.day;
}

// Every day from 1900 to 2099 against the Gregorian calendar: the number
// is the count of days since 31 December 1899 modulo 65536, and until the
// numbers wrap, the weekday follows from it.
TEST(DayNumber, EveryDayAgainstTheGregorianCalendar)
{
    using namespace std::chrono;
    const sys_days epoch = year{1899} / December / 31;
    for (sys_days d = year{1900} / January / 1; d <= year{2099} / December / 31; d += days{1}) {
        year_month_day ymd{d};
        int16_t y = (int16_t)(int)ymd.year();
        int16_t m = (int16_t)(unsigned)ymd.month();
        int16_t dd = (int16_t)(unsigned)ymd.day();
        long count = (d - epoch).count();
        uint16_t number = DayNumber(y, m, dd);
        ASSERT_EQ(number, (uint16_t)count) << y << '-' << m << '-' << dd;
        if (count <= 65535) {
            ASSERT_EQ(number % 7, weekday{d}.c_encoding()) << y << '-' << m << '-' << dd;
        }
    }
}

TEST(NameTables, Contents)
{
    EXPECT_STREQ(DayNames[0], "Sunday");
    EXPECT_STREQ(DayNames[3], "Wednesday");
    EXPECT_STREQ(DayNames[6], "Saturday");
    EXPECT_STREQ(MonthName(1), "January");
    EXPECT_STREQ(MonthName(9), "September");
    EXPECT_STREQ(MonthName(12), "December");
    for (int month : {0, 13, 14, -3, 127, -128})
        EXPECT_STREQ(MonthName((int16_t)month), "") << month;
    uint16_t before[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
    for (int m = 1; m <= 13; m++)
        EXPECT_EQ(DaysBeforeMonth[m], before[m - 1]) << m;
}
