// ElapsedStr against snprintf after the same split into sign, hours,
// minutes and seconds, for differences the program can show.
#include <stdio.h>

#include "bench/pair.h"
#include "datetime/elapsed.h"

static Text OursElapsed(size_t i) { return ElapsedStr(Diffs[i]); }

static size_t LibcElapsed(size_t i, char *buffer, size_t size)
{
    double x = Diffs[i];
    const char *sign = "";
    if (x < 0.0) {
        sign = "-";
        x = -x;
    }
    long secs = (long)x;
    long hours = secs / 3600;
    secs -= hours * 3600;
    int length = hours > 0
        ? snprintf(buffer, size, "%s%ld:%02ld:%02ld", sign, hours, secs / 60, secs % 60)
        : snprintf(buffer, size, "%s%02ld:%02ld", sign, secs / 60, secs % 60);
    return (size_t)length;
}

bool AddElapsedPairs()
{
    return AddPair<OursElapsed, LibcElapsed>("ElapsedStr");
}
