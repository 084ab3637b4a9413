/*
 * Checks the routines that turn numbers into decimal text, converting each result with Str so it
 * compares as an ordinary string. A table covers the limits of each routine's type, a second test
 * passes negative numbers through AsWord first, and the last compares every 16-bit value with
 * std::to_string.
 */
#include <gtest/gtest.h>

#include "datetime/numtext.h"
#include "tests/helpers.h"

TEST(NumberText, Table)
{
    // Lambdas without captures convert to plain function pointers, so routines with different
    // parameter types share one column; each casts the long to its own type. TwoDigits keeps the
    // last two digits: 123 gives "23".
    struct { const char *routine; Text (*render)(long); long n; const char *text; } cases[] = {
        {"TwoDigits", [](long n) { return TwoDigits((uint16_t)n); }, 7, "07"},
        {"TwoDigits", [](long n) { return TwoDigits((uint16_t)n); }, 0, "00"},
        {"TwoDigits", [](long n) { return TwoDigits((uint16_t)n); }, 123, "23"},
        {"TwoDigits", [](long n) { return TwoDigits((uint16_t)n); }, 65535, "35"},
        {"WordToStr", [](long n) { return WordToStr((uint16_t)n); }, 0, "0"},
        {"WordToStr", [](long n) { return WordToStr((uint16_t)n); }, 10, "10"},
        {"WordToStr", [](long n) { return WordToStr((uint16_t)n); }, 65535, "65535"},
        {"LongToStr", [](long n) { return LongToStr((int32_t)n); }, 0, "0"},
        {"LongToStr", [](long n) { return LongToStr((int32_t)n); }, -5, "-5"},
        {"LongToStr", [](long n) { return LongToStr((int32_t)n); }, 1000000, "1000000"},
        {"LongToStr", [](long n) { return LongToStr((int32_t)n); }, 2147483647, "2147483647"},
        {"LongToStr", [](long n) { return LongToStr((int32_t)n); }, -2147483648L, "-2147483648"},
    };
    for (auto c : cases)
        EXPECT_EQ(Str(c.render(c.n)), c.text) << c.routine << "(" << c.n << ")";
}

// As a 16-bit word -1 is 65535, whose last two digits are 35.
TEST(NumberText, NegativeFieldsArriveAsWords)
{
    EXPECT_EQ(Str(TwoDigits(AsWord(-1))), "35");
    EXPECT_EQ(Str(WordToStr(AsWord(-1))), "65535");
}

TEST(NumberText, EveryWordRoundTrips)
{
    // The counter is wider than 16 bits so that it can pass 65535 and end the loop. ASSERT stops
    // at the first mismatch instead of reporting thousands.
    for (long n = 0; n <= 65535; n++)
        ASSERT_EQ(Str(WordToStr((uint16_t)n)), std::to_string(n));
}
