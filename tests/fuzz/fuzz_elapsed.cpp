// The clock difference of any two records, and the elapsed-time text of
// any double. Input: two DateTimeRec of 8 bytes each (as in fuzz_format),
// then 8 bytes taken as a double: NaN, infinities, subnormals, 1e300.
#include <cmath>

#include "datetime/calendar.h"
#include "datetime/elapsed.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::string TwoDigitText(uint64_t n)
{
    return {(char)('0' + n / 10), (char)('0' + n % 10)};
}

// [-][H:]MM:SS of a sign and a count of whole seconds.
std::string ElapsedOf(bool negative, uint64_t seconds)
{
    std::string text = negative ? "-" : "";
    if (seconds / 3600 > 0)
        text += std::to_string(seconds / 3600) + ":";
    return text + TwoDigitText(seconds % 3600 / 60) + ":" + TwoDigitText(seconds % 60);
}

// The difference in hundredths, in integers wide enough for any records.
int64_t HundredthsApart(const DateTimeRec &a, const DateTimeRec &b)
{
    int64_t days = (int64_t)DayNumber(a.Year, a.Month, a.Day) - DayNumber(b.Year, b.Month, b.Day);
    int64_t seconds = days * 86400 + (int64_t)(a.Hour - b.Hour) * 3600 +
                      (int64_t)(a.Minute - b.Minute) * 60 + (a.Second - b.Second);
    return seconds * 100 + (a.Hundredths - b.Hundredths);
}

std::string Hex(double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

void CheckDifference(const DateTimeRec &a, const DateTimeRec &b)
{
    double diff = ClockDiff(a, b);
    int64_t apart = HundredthsApart(a, b);
    Require(std::isfinite(diff), "a difference is finite", Hex(diff));
    Require(std::fabs(diff - (double)apart / 100.0) < 1e-6, "the difference is a minus b", Hex(diff));
    Require(ClockDiff(b, a) == -diff, "b minus a is the negated difference", Hex(diff));
    uint64_t magnitude = (uint64_t)(apart < 0 ? -apart : apart);
    Require(Str(ElapsedStr(diff)) == ElapsedOf(apart < 0, magnitude / 100),
            "every difference renders exactly", Hex(diff) + " " + Str(ElapsedStr(diff)));
}

// Seconds whose count of hours no longer fits 32 bits.
const double TooManyHours = 2147483648.0 * 3600.0;

void CheckElapsed(double x)
{
    std::string shown = Str(ElapsedStr(x));
    Require(shown == Str(ElapsedStr(x)), "a second call gives the same text", shown);
    std::string want;
    if (std::isnan(x))
        want = "00:00";
    else if (std::fabs(x) >= TooManyHours)
        want = std::string(x < 0 ? "-" : "") + "2147483647:59:59";
    else
        want = ElapsedOf(x < 0, (uint64_t)std::trunc(std::fabs(x)));
    Require(shown == want, "the text is [-][H:]MM:SS of the truncated value",
            Hex(x) + " gave " + shown + ", want " + want);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ByteReader in{data, size, 0};
    DateTimeRec a = NextRec(in);
    DateTimeRec b = NextRec(in);
    uint8_t bytes[8];
    for (uint8_t &byte : bytes)
        byte = NextByte(in);
    double x;
    std::memcpy(&x, bytes, sizeof x);
    CheckDifference(a, b);
    CheckElapsed(x);
    return 0;
}
