// The difference of two clock readings in seconds, and its text
// [-][H:]MM:SS.
#ifndef CLKSYNC_ELAPSED_H
#define CLKSYNC_ELAPSED_H

#include "datetime/stamp.h"
#include "datetime/text.h"

// a minus b in seconds; positive when a is ahead. Day numbers enter as
// they are, wrapped or not.
double ClockDiff(DateTimeRec a, DateTimeRec b);

// Hours without leading zeros (left out when 0), two-digit minutes and
// seconds; hundredths are cut off, and a value below 0 has a "-", even
// one that shows as 00:00.
//
// Every difference of two readings renders exactly. Beyond them: NaN
// renders as 00:00; a magnitude whose hours do not fit 32 bits, infinity
// included, renders as the largest that do, 2147483647:59:59, with its
// sign.
Text ElapsedStr(double x);

#endif
