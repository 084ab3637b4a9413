// The inputs that both sides of every pair render. They live in another
// file and are filled at run time, so the compiler sees neither their
// values nor their count of distinct values.
#ifndef CLKSYNC_BENCH_INPUTS_H
#define CLKSYNC_BENCH_INPUTS_H

#include <stddef.h>
#include <stdint.h>
#include <time.h>

#include "datetime/stamp.h"

// A power of two, so that the next input is one mask away.
enum { InputCount = 16, InputMask = InputCount - 1 };

// Recs[i] and Tms[i] are the same reading; Tms carries its weekday and
// day of the year as the C library's own readers would leave them.
extern DateTimeRec Recs[InputCount];
extern struct tm Tms[InputCount];
// Clock differences in seconds, as the program shows them.
extern double Diffs[InputCount];
extern uint16_t Words[InputCount];
extern int32_t Longs[InputCount];

void FillInputs();

#endif
