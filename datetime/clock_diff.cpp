#include "datetime/calendar.h"
#include "datetime/elapsed.h"

// Seconds in one unit of each term, from the hundredths up: the terms are
// summed in this order, which decides how the hundredths round.
static const double TermSeconds[5] = {0.01, 1.0, 60.0, 3600.0, 86400.0};

double ClockDiff(DateTimeRec a, DateTimeRec b)
{
    const int32_t counts[5] = {
        (int16_t)(a.Hundredths - b.Hundredths),
        (int16_t)(a.Second - b.Second),
        (int16_t)(a.Minute - b.Minute),
        (int16_t)(a.Hour - b.Hour),
        (int32_t)DayNumber(a.Year, a.Month, a.Day) - (int32_t)DayNumber(b.Year, b.Month, b.Day),
    };
    // Each term is formed in double: 65535 days of seconds do not fit 32
    // bits. Starting from +0 changes no sum, since no term is -0.
    double sum = 0.0;
    for (size_t i = 0; i < 5; i++)
        sum = sum + (double)counts[i] * TermSeconds[i];
    return sum;
}
