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

static void AppendSlashed(Text &text, char letter, const DateTimeRec &rec)
{
    // Year mod 100 is a signed remainder: year -5 gives -5, shown as 31.
    const int16_t fields[3] = {(int16_t)(rec.Year % 100), rec.Month, rec.Day};
    const SlashedFormat *format = SlashedFormats;
    while (format->Letter != letter)
        format++;
    for (size_t i = 0; i < 3; i++) {
        if (i > 0)
            AppendChar(text, '/');
        AppendTwoDigits(text, AsWord(fields[format->Fields[i]]));
    }
}

static uint16_t DayNumberOf(const DateTimeRec &rec)
{
    return DayNumber(rec.Year, rec.Month, rec.Day);
}

void AppendDate(Text &text, char letter, DateTimeRec rec)
{
    switch (letter) {
    case 'C':
        AppendWord(text, DayNumberOf(rec));
        break;
    case 'D':
        AppendWord(text, DayOfYear(AsWord(rec.Year), AsWord(rec.Month), AsWord(rec.Day)));
        break;
    case 'E':
    case 'O':
    case 'U':
        AppendSlashed(text, letter, rec);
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
        Append(text, DayNames[DayNumberOf(rec) % 7]);
        break;
    }
}

Text DateStr(const Text &format, DateTimeRec rec)
{
    Text text = EmptyText();
    AppendDate(text, FormatLetter(format), rec);
    return text;
}
