#include "datetime/calendar.h"
#include "datetime/elapsed.h"

double ClockDiff(DateTimeRec a, DateTimeRec b)
{
    int32_t days = (int32_t)DayNumber(a.Year, a.Month, a.Day) -
                   (int32_t)DayNumber(b.Year, b.Month, b.Day);
    int16_t hours = (int16_t)(a.Hour - b.Hour);
    int16_t minutes = (int16_t)(a.Minute - b.Minute);
    int16_t seconds = (int16_t)(a.Second - b.Second);
    int16_t hundredths = (int16_t)(a.Hundredths - b.Hundredths);

    // 65535 days of seconds do not fit 32 bits: the day term is formed in
    // double. The others fit and are exact either way.
    double dayTerm = (double)days * 86400.0;
    double hourTerm = (double)((int32_t)hours * 3600);
    double minuteTerm = (double)((int32_t)minutes * 60);
    double secondTerm = (double)seconds;
    double hundredthTerm = (double)hundredths * 0.01;

    // Summed from the smallest term, so the hundredths round once.
    return hundredthTerm + secondTerm + minuteTerm + hourTerm + dayTerm;
}
