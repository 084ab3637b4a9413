#include "datetime/calendar.h"
#include "datetime/format.h"
#include "datetime/numtext.h"

// Three fields of two digits joined by "/".
static Text SlashedDate(int16_t first, int16_t second, int16_t third)
{
    Text text = TwoDigits(AsWord(first));
    AppendChar(text, '/');
    Append(text, TwoDigits(AsWord(second)));
    AppendChar(text, '/');
    Append(text, TwoDigits(AsWord(third)));
    return text;
}

static Text ShortMonthDate(const DateTimeRec &rec)
{
    Text text = WordToStr(AsWord(rec.Day));
    AppendChar(text, ' ');
    Append(text, CutText(TextOf(MonthName(rec.Month)), 3));
    AppendChar(text, ' ');
    Append(text, WordToStr(AsWord(rec.Year)));
    return text;
}

static Text CompactDate(const DateTimeRec &rec)
{
    Text text = WordToStr(AsWord(rec.Year));
    Append(text, TwoDigits(AsWord(rec.Month)));
    Append(text, TwoDigits(AsWord(rec.Day)));
    return text;
}

Text DateStr(const Text &format, DateTimeRec rec)
{
    // A signed remainder: year -5 gives -5, shown as 31 (65531 mod 100).
    int16_t shortYear = (int16_t)(rec.Year % 100);
    switch (FormatLetter(format)) {
    case 'C': return WordToStr(DayNumber(rec.Year, rec.Month, rec.Day));
    case 'D': return WordToStr(DayOfYear(AsWord(rec.Year), AsWord(rec.Month), AsWord(rec.Day)));
    case 'E': return SlashedDate(rec.Day, rec.Month, shortYear);
    case 'M': return TextOf(MonthName(rec.Month));
    case 'N': return ShortMonthDate(rec);
    case 'O': return SlashedDate(shortYear, rec.Month, rec.Day);
    case 'S': return CompactDate(rec);
    case 'U': return SlashedDate(rec.Month, rec.Day, shortYear);
    case 'W': return TextOf(DayNames[DayNumber(rec.Year, rec.Month, rec.Day) % 7]);
    default: return EmptyText();
    }
}
