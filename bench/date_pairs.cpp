// DateStr in the formats the program shows (U, S) and two that look up
// names (N, W), against strftime on the same reading.
#include <time.h>

#include "bench/pair.h"
#include "datetime/format.h"

// Built once: the program, too, hands DateStr a format it already holds.
static Text FormatU, FormatS, FormatN, FormatW;

static Text OursU(size_t i) { return DateStr(FormatU, Recs[i]); }
static Text OursS(size_t i) { return DateStr(FormatS, Recs[i]); }
static Text OursN(size_t i) { return DateStr(FormatN, Recs[i]); }
static Text OursW(size_t i) { return DateStr(FormatW, Recs[i]); }

static size_t LibcU(size_t i, char *buffer, size_t size) { return strftime(buffer, size, "%m/%d/%y", &Tms[i]); }
static size_t LibcS(size_t i, char *buffer, size_t size) { return strftime(buffer, size, "%Y%m%d", &Tms[i]); }
// %-d: the day without padding, as format N has it.
static size_t LibcN(size_t i, char *buffer, size_t size) { return strftime(buffer, size, "%-d %b %Y", &Tms[i]); }
static size_t LibcW(size_t i, char *buffer, size_t size) { return strftime(buffer, size, "%A", &Tms[i]); }

// Format W again, with the C library finding the weekday from the date
// as DateStr has to: Tms carries a weekday that DateStr is never given.
static size_t LibcWFromDate(size_t i, char *buffer, size_t size)
{
    struct tm date = Tms[i];
    timegm(&date);
    return strftime(buffer, size, "%A", &date);
}

bool AddDatePairs()
{
    FormatU = TextOf("U");
    FormatS = TextOf("S");
    FormatN = TextOf("N");
    FormatW = TextOf("W");
    bool same = AddPair<OursU, LibcU>("DateStr_U");
    same = AddPair<OursS, LibcS>("DateStr_S") && same;
    same = AddPair<OursN, LibcN>("DateStr_N") && same;
    same = AddPair<OursW, LibcW>("DateStr_W") && same;
    same = AddPair<OursW, LibcWFromDate>("DateStr_W_timegm") && same;
    return same;
}
