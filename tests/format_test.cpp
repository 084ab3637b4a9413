/*
 * Pins the exact text of the date and time formatters for fixed records. Each table passes a
 * format and a record to DateStr or TimeStr and compares the whole string, so padding, sign and
 * blanks count. Separate tests cover the two stamp formatters and check that the caller's record
 * stays unchanged. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "datetime/format.h"
#include "tests/helpers.h"

// One row of either table. An empty text is what an unknown letter, or a month outside 1 to 12
// under M, must give.
struct FormatCase {
    const char *format;
    DateTimeRec rec;
    const char *text;
};

TEST(DateStr, Table)
{
    // Day 1 is Monday, 1 January 1900, and that year has 365 days, so C gives 366 one year later.
    // A negative field shows the last two digits of its unsigned 16-bit value: month -1 is 65535
    // and gives 35, year -5 is 65531 and gives 31.
    FormatCase cases[] = {
        {"U", Rec(1995, 12, 31), "12/31/95"},
        {"u", Rec(2024, 1, 5), "01/05/24"},
        {"Universal", Rec(2000, 2, 29), "02/29/00"},
        {"E", Rec(1995, 12, 31), "31/12/95"},
        {"O", Rec(1995, 12, 31), "95/12/31"},
        {"S", Rec(1995, 12, 31), "19951231"},
        {"s", Rec(2024, 3, 9), "20240309"},
        {"S", Rec(95, 6, 15), "950615"},
        {"S", Rec(5, 6, 15), "50615"},
        {"N", Rec(1995, 1, 5), "5 Jan 1995"},
        {"", Rec(2024, 5, 17), "17 May 2024"},
        {"n", Rec(2024, 9, 1), "1 Sep 2024"},
        {"M", Rec(2024, 9, 1), "September"},
        {"m", Rec(2024, 5, 1), "May"},
        {"W", Rec(1900, 1, 1), "Monday"},
        {"W", Rec(2024, 12, 22), "Sunday"},
        {"w", Rec(2000, 1, 1), "Saturday"},
        {"C", Rec(1900, 1, 1), "1"},
        {"C", Rec(1901, 1, 1), "366"},
        {"D", Rec(1996, 12, 31), "366"},
        {"D", Rec(1900, 3, 1), "60"},
        {"X", Rec(1995, 12, 31), ""},
        {"?", Rec(1995, 12, 31), ""},
        {"\xE9", Rec(1995, 12, 31), ""},
        // Fields out of range render through the same rules, never outside
        // a table.
        {"U", Rec(-5, -1, 0), "35/00/31"},
        {"U", Rec(-100, 1, 2), "01/02/00"},
        {"M", Rec(2024, 0, 1), ""},
        {"N", Rec(2024, 14, 1), "1  2024"},
        {"W", Rec(2024, -3, 100), "Wednesday"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(Str(DateStr(T(c.format), c.rec)), c.text) << "format " << c.format << " of " << c.rec;
}

TEST(TimeStr, Table)
{
    // Hour -1 separates the unsigned fields from the signed total: H shows 65535, but S shows
    // -3600.
    FormatCase cases[] = {
        {"N", Rec(2024, 1, 1, 9, 5, 7), "09:05:07"},
        {"", Rec(2024, 1, 1, 23, 59, 59), "23:59:59"},
        {"Normal", Rec(2024, 1, 1, 24, 0, 0), "24:00:00"},
        {"L", Rec(2024, 1, 1, 13, 4, 5, 6), "13:04:05.06"},
        {"L", Rec(2024, 1, 1, 0, 0, 0, 0), "00:00:00.00"},
        {"H", Rec(2024, 1, 1, 7, 30), "7"},
        {"H", Rec(2024, 1, 1, -1, 30), "65535"},
        {"M", Rec(2024, 1, 1, 0, 59), "59"},
        {"M", Rec(2024, 1, 1, 1, 0), "60"},
        {"M", Rec(2024, 1, 1, 23, 59), "1439"},
        {"S", Rec(2024, 1, 1, 0, 1, 5), "65"},
        {"S", Rec(2024, 1, 1, 23, 59, 59), "86399"},
        {"S", Rec(2024, 1, 1, -1, 0, 0), "-3600"},
        {"C", Rec(2024, 1, 1, 0, 5), "12:05am"},
        {"C", Rec(2024, 1, 1, 11, 59), "11:59am"},
        {"C", Rec(2024, 1, 1, 12, 30), "12:30pm"},
        {"c", Rec(2024, 1, 1, 13, 7), "1:07pm"},
        {"C", Rec(2024, 1, 1, 23, 0), "11:00pm"},
        {"C", Rec(2024, 1, 1, -1, 0), "65535:00am"},
        {"Z", Rec(2024, 1, 1, 12, 0), ""},
        {"1", Rec(2024, 1, 1, 12, 0), ""},
        {"X", Rec(2024, 1, 1, 12, 0), ""},
        {"?", Rec(2024, 1, 1, 12, 0), ""},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(Str(TimeStr(T(c.format), c.rec)), c.text) << "format " << c.format << " of " << c.rec;
}

TEST(StampStr, RenderTheReadingWhateverTheKind)
{
    ClockStamp stamp{7, Rec(1995, 12, 31, 23, 59, 58)};
    EXPECT_EQ(Str(StampDateStr(T("u"), stamp)), "12/31/95");
    EXPECT_EQ(Str(StampTimeStr(T("N"), stamp)), "23:59:58");
}

TEST(TimeStr, WorksOnACopy)
{
    // The text for this hour is 1:07pm, so 12 is taken off along the way; the caller must still
    // see 13.
    DateTimeRec rec = Rec(2024, 1, 1, 13, 7, 0);
    TimeStr(T("C"), rec);
    EXPECT_EQ(rec.Hour, 13);
}
