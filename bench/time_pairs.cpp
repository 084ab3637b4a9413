// TimeStr in the format the program shows (N) and the 12-hour clock (C),
// against strftime on the same reading.
#include <time.h>

#include "bench/pair.h"
#include "datetime/format.h"

static Text FormatN, FormatC;

static Text OursN(size_t i) { return TimeStr(FormatN, Recs[i]); }
static Text OursC(size_t i) { return TimeStr(FormatC, Recs[i]); }

static size_t LibcN(size_t i, char *buffer, size_t size) { return strftime(buffer, size, "%H:%M:%S", &Tms[i]); }
// %-I: the hour without padding; %P: a lower-case am or pm.
static size_t LibcC(size_t i, char *buffer, size_t size) { return strftime(buffer, size, "%-I:%M%P", &Tms[i]); }

bool AddTimePairs()
{
    FormatN = TextOf("N");
    FormatC = TextOf("C");
    bool same = AddPair<OursN, LibcN>("TimeStr_N");
    same = AddPair<OursC, LibcC>("TimeStr_C") && same;
    return same;
}
