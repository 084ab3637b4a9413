/*
 * Formats a stamp by passing its reading on to the record formatters.
 */
#include "datetime/format.h"

Text StampDateStr(const Text &format, ClockStamp stamp)
{
    return DateStr(format, stamp.Reading);
}

Text StampTimeStr(const Text &format, ClockStamp stamp)
{
    return TimeStr(format, stamp.Reading);
}
