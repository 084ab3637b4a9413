/*
 * Renders a time of day in six layouts: clock strings, the bare hour, and minutes or seconds since
 * midnight. Each routine appends to the caller's text and takes the same arguments, so AppendTime
 * can pick one from its table by letter.
 */
#include "datetime/format.h"
#include "datetime/numtext.h"

// HH:MM:SS, and .hh after it when withHundredths.
static void AppendClock(Text &text, const DateTimeRec &rec, bool withHundredths)
{
    const int8_t fields[4] = {rec.Hour, rec.Minute, rec.Second, rec.Hundredths};
    const char separators[4] = {0, ':', ':', '.'};
    size_t count = withHundredths ? 4 : 3;
    for (size_t i = 0; i < count; i++) {
        if (i > 0)
            AppendChar(text, separators[i]);
        AppendTwoDigits(text, AsWord(fields[i]));
    }
}

// The suffix is chosen before the hour is folded to 1..12: 0:05 gives 12:05am, 13:05 gives 1:05pm.
void AppendTimeC(Text &text, DateTimeRec rec)
{
    int16_t hour = rec.Hour;
    const char *suffix = hour < 12 ? "am" : "pm";
    if (hour == 0)
        hour = 12;
    else if (hour > 12)
        hour = (int16_t)(hour - 12);
    AppendWord(text, AsWord(hour));
    AppendChar(text, ':');
    AppendTwoDigits(text, AsWord(rec.Minute));
    Append(text, suffix);
}

void AppendTimeH(Text &text, DateTimeRec rec)
{
    AppendWord(text, AsWord(rec.Hour));
}

void AppendTimeL(Text &text, DateTimeRec rec)
{
    AppendClock(text, rec, true);
}

void AppendTimeM(Text &text, DateTimeRec rec)
{
    AppendWord(text, (uint16_t)(rec.Hour * 60 + rec.Minute));
}

void AppendTimeN(Text &text, DateTimeRec rec)
{
    AppendClock(text, rec, false);
}

void AppendTimeS(Text &text, DateTimeRec rec)
{
    // 23:59:59 gives 86399, more than 16 bits hold, hence the long.
    AppendLong(text, (int32_t)rec.Hour * 3600 + (int32_t)rec.Minute * 60 + rec.Second);
}
