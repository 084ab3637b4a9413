#include "datetime/format.h"
#include "datetime/numtext.h"

static Text ClockTime(const DateTimeRec &rec, bool withHundredths)
{
    Text text = TwoDigits(AsWord(rec.Hour));
    AppendChar(text, ':');
    Append(text, TwoDigits(AsWord(rec.Minute)));
    AppendChar(text, ':');
    Append(text, TwoDigits(AsWord(rec.Second)));
    if (withHundredths) {
        AppendChar(text, '.');
        Append(text, TwoDigits(AsWord(rec.Hundredths)));
    }
    return text;
}

static Text TwelveHourTime(const DateTimeRec &rec)
{
    int16_t hour = rec.Hour;
    const char *suffix = hour < 12 ? "am" : "pm";
    if (hour == 0)
        hour = 12;
    else if (hour > 12)
        hour = (int16_t)(hour - 12);
    Text text = WordToStr(AsWord(hour));
    AppendChar(text, ':');
    Append(text, TwoDigits(AsWord(rec.Minute)));
    Append(text, suffix);
    return text;
}

Text TimeStr(const Text &format, DateTimeRec rec)
{
    switch (FormatLetter(format)) {
    case 'C': return TwelveHourTime(rec);
    case 'H': return WordToStr(AsWord(rec.Hour));
    case 'L': return ClockTime(rec, true);
    case 'M': return WordToStr((uint16_t)(rec.Hour * 60 + rec.Minute));
    case 'N': return ClockTime(rec, false);
    case 'S': return LongToStr((int32_t)rec.Hour * 3600 + (int32_t)rec.Minute * 60 + rec.Second);
    default: return EmptyText();
    }
}
