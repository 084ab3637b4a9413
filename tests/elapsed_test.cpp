#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "datetime/elapsed.h"
#include "tests/helpers.h"

TEST(ClockDiff, Table)
{
    struct { DateTimeRec a, b; double seconds; } cases[] = {
        {Rec(2024, 5, 6, 12, 0, 0), Rec(2024, 5, 6, 12, 0, 0), 0.0},
        {Rec(2024, 5, 6, 12, 0, 0, 0), Rec(2024, 5, 6, 12, 0, 0, 40), -0.4},
        {Rec(2024, 5, 6, 12, 0, 30), Rec(2024, 5, 6, 12, 0, 0), 30.0},
        {Rec(2024, 5, 6, 12, 0, 30), Rec(2024, 5, 6, 12, 0, 0, 50), 29.5},
        {Rec(2024, 5, 6, 13, 2, 5, 50), Rec(2024, 5, 6, 12, 0, 0, 0), 3725.5},
        {Rec(2024, 5, 7, 12, 0, 0), Rec(2024, 5, 6, 12, 0, 0), 86400.0},
        {Rec(2024, 1, 1, 0, 0, 0), Rec(2023, 12, 31, 23, 59, 59), 1.0},
        {Rec(2024, 3, 1, 0, 0, 0), Rec(2024, 2, 28, 0, 0, 0), 2 * 86400.0},
        // Across the wrap the later day has the smaller number.
        {Rec(2079, 6, 6, 0, 0, 0), Rec(2079, 6, 5, 0, 0, 0), -65535 * 86400.0},
        {Rec(2079, 6, 5, 0, 0, 0), Rec(1900, 1, 1, 0, 0, 0), 65534 * 86400.0},
        // Differences of 200 in every field: none fits 8 bits.
        {Rec(2024, 5, 6, 100, 100, 100, 100), Rec(2024, 5, 6, -100, -100, -100, -100),
         200 * 3600.0 + 200 * 60.0 + 200.0 + 2.0},
        // The terms are summed from the hundredths up; from the days down
        // the sum is -507.91000000000003.
        {Rec(2024, 5, 6, 12, 0, 33, 0), Rec(2024, 5, 6, 12, 9, 0, 91), -507.90999999999997},
    };
    // Exactly: the order of the sum decides the last bit.
    for (auto c : cases)
        EXPECT_EQ(ClockDiff(c.a, c.b), c.seconds) << c.a << " - " << c.b;
}

TEST(ClockDiff, SumsFromTheHundredthsUp)
{
    DateTimeRec a = Rec(2024, 5, 7, 1, 2, 3, 4);
    DateTimeRec b = Rec(2024, 5, 6, 0, 0, 0, 0);
    EXPECT_EQ(ClockDiff(a, b), (((4 * 0.01 + 3.0) + 120.0) + 3600.0) + 86400.0);
}

TEST(ClockDiff, LeavesTheCallersRecordsAlone)
{
    DateTimeRec a = Rec(2024, 5, 7, 1, 2, 3, 4), b = Rec(1999, 1, 1);
    DateTimeRec a0 = a, b0 = b;
    ClockDiff(a, b);
    EXPECT_EQ(a, a0);
    EXPECT_EQ(b, b0);
}

TEST(ElapsedStr, Table)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct { double x; const char *text; } cases[] = {
        {0.0, "00:00"},
        {-0.0, "00:00"},
        {-0.4, "-00:00"},
        {0.99, "00:00"},
        {30.0, "00:30"},
        {-30.0, "-00:30"},
        {29.5, "00:29"},
        {59.99, "00:59"},
        {3599.99, "59:59"},
        {3600.0, "1:00:00"},
        {3725.5, "1:02:05"},
        {-3725.5, "-1:02:05"},
        {86400.0, "24:00:00"},
        {25 * 3600.0 + 61, "25:01:01"},
        {2147483647.0, "596523:14:07"},
        {2147483648.0, "596523:14:08"},
        {65535 * 86400.0, "1572840:00:00"},
        {-65535 * 86400.0, "-1572840:00:00"},
        {7730941132799.0, "2147483647:59:59"},
        // No count of hours that fits 32 bits: the largest that does.
        {7730941132800.0, "2147483647:59:59"},
        {1e300, "2147483647:59:59"},
        {inf, "2147483647:59:59"},
        {-inf, "-2147483647:59:59"},
        {std::nan(""), "00:00"},
        {-std::nan(""), "00:00"},
        {std::numeric_limits<double>::denorm_min(), "00:00"},
        {-std::numeric_limits<double>::denorm_min(), "-00:00"},
    };
    for (auto c : cases)
        EXPECT_EQ(Str(ElapsedStr(c.x)), c.text) << c.x;
}

// Beyond 2^31 seconds the text must be the one that unlimited integers
// give: the chunks of fifty years lose no hour.
TEST(ElapsedStr, AgreesWithWideIntegersUpTo2To40)
{
    std::mt19937_64 random(2024);
    std::uniform_int_distribution<long long> seconds(0, 1LL << 40);
    std::uniform_int_distribution<int> hundredths(0, 99);
    for (int i = 0; i < 20000; i++) {
        long long s = seconds(random);
        double x = (double)s + hundredths(random) / 100.0;
        if ((long long)x != s)
            continue;  // rounded up into the next second
        long long hours = s / 3600;
        char want[40];
        if (hours > 0)
            snprintf(want, sizeof want, "%lld:%02lld:%02lld", hours, s / 60 % 60, s % 60);
        else
            snprintf(want, sizeof want, "%02lld:%02lld", s / 60 % 60, s % 60);
        ASSERT_EQ(Str(ElapsedStr(x)), want) << s;
        ASSERT_EQ(Str(ElapsedStr(-x)), (x > 0 ? "-" : "") + std::string(want)) << s;
    }
}
