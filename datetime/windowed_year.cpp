/*
 * Maps 80..99 to 1980..1999, 0..79 to 2000..2079; others pass unchanged.
 */
#include "datetime/clock_rules.h"

int16_t WindowedYear(int16_t year)
{
    if (year < 0 || year > 99)
        return year;
    return (int16_t)(year >= 80 ? 1900 + year : 2000 + year);
}
