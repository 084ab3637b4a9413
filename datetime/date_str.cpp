#include "datetime/calendar.h"
#include "datetime/format.h"
#include "datetime/numtext.h"

enum { ShortYear, Month, Day };

// The three two-digit fields of the slashed formats, in their order.
struct SlashedFormat {
    char Letter;
    uint8_t Fields[3];
};

static const SlashedFormat SlashedFormats[] = {
    {'E', {Day, Month, ShortYear}},
    {'O', {ShortYear, Month, Day}},
    {'U', {Month, Day, ShortYear}},
};

static bool AppendSlashed(Text &text, char letter, const DateTimeRec &rec)
{
    // Year mod 100 is a signed remainder: year -5 gives -5, shown as 31.
    const int16_t fields[3] = {(int16_t)(rec.Year % 100), rec.Month, rec.Day};
    for (const SlashedFormat &format : SlashedFormats) {
        if (format.Letter != letter)
            continue;
        for (size_t i = 0; i < 3; i++) {
            if (i > 0)
                AppendChar(text, '/');
            AppendTwoDigits(text, AsWord(fields[format.Fields[i]]));
        }
        return true;
    }
    return false;
}

void AppendDate(Text &text, char letter, DateTimeRec rec)
{
    if (AppendSlashed(text, letter, rec))
        return;
    uint16_t dayNumber = DayNumber(rec.Year, rec.Month, rec.Day);
    switch (letter) {
    case 'C':
        AppendWord(text, dayNumber);
        break;
    case 'D':
        AppendWord(text, DayOfYear(AsWord(rec.Year), AsWord(rec.Month), AsWord(rec.Day)));
        break;
    case 'M':
        Append(text, MonthName(rec.Month));
        break;
    case 'N':
        AppendWord(text, AsWord(rec.Day));
        AppendChar(text, ' ');
        AppendAtMost(text, MonthName(rec.Month), 3);
        AppendChar(text, ' ');
        AppendWord(text, AsWord(rec.Year));
        break;
    case 'S':
        AppendWord(text, AsWord(rec.Year));
        AppendTwoDigits(text, AsWord(rec.Month));
        AppendTwoDigits(text, AsWord(rec.Day));
        break;
    case 'W':
        Append(text, DayNames[dayNumber % 7]);
        break;
    }
}

Text DateStr(const Text &format, DateTimeRec rec)
{
    Text text = EmptyText();
    AppendDate(text, FormatLetter(format), rec);
    return text;
}
