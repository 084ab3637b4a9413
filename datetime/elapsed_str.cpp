#include "datetime/elapsed.h"
#include "datetime/numtext.h"

// 1576800000 s are 438000 h, fifty years of 365 days: subtracting them
// brings a large difference into the 32-bit range without losing hours.
static const double ChunkSeconds = 1576800000.0;
static const int32_t ChunkHours = 438000;
static const double Largest32 = 2147483647.0;
// The first magnitude whose count of hours no longer fits 32 bits.
static const double TooManyHours = 2147483648.0 * 3600.0;

static void AppendElapsed(Text &text, int32_t hours, int32_t secs)
{
    if (hours > 0) {
        AppendLong(text, hours);
        AppendChar(text, ':');
    }
    AppendTwoDigits(text, (uint16_t)(secs / 60));
    AppendChar(text, ':');
    AppendTwoDigits(text, (uint16_t)(secs % 60));
}

Text ElapsedStr(double x)
{
    Text text = EmptyText();
    if (x != x)
        x = 0.0;
    if (x < 0.0) {
        AppendChar(text, '-');
        x = -x;
    }
    if (x >= TooManyHours) {
        AppendElapsed(text, 2147483647, 3599);
        return text;
    }
    int32_t chunkHours = 0;
    while (x > Largest32) {
        x -= ChunkSeconds;
        chunkHours += ChunkHours;
    }
    int32_t secs = (int32_t)x;
    int32_t hours = secs / 3600;
    AppendElapsed(text, chunkHours + hours, secs - hours * 3600);
    return text;
}
