/*
 * Writes one date format per routine, each appending to the caller's text. The slashed formats
 * share one helper and differ only in the order of fields they hand it; the day number and weekday
 * formats both start from the same 16-bit day number.
 */
#include "datetime/calendar.h"
#include "datetime/format.h"
#include "datetime/numtext.h"

// Indexes into the fields array of AppendSlashed, whose entries must stay in this order.
enum { ShortYear, Month, Day };

// The three two-digit fields of a slashed format, in its order.
static void AppendSlashed(Text &text, const DateTimeRec &rec, const uint8_t (&order)[3])
{
    // Year mod 100 is a signed remainder: year -5 gives -5, shown as 31.
    const int16_t fields[3] = {(int16_t)(rec.Year % 100), rec.Month, rec.Day};
    for (size_t i = 0; i < 3; i++) {
        if (i > 0)
            AppendChar(text, '/');
        AppendTwoDigits(text, AsWord(fields[order[i]]));
    }
}

static uint16_t DayNumberOf(const DateTimeRec &rec)
{
    return DayNumber(rec.Year, rec.Month, rec.Day);
}

void AppendDateC(Text &text, DateTimeRec rec)
{
    AppendWord(text, DayNumberOf(rec));
}

void AppendDateD(Text &text, DateTimeRec rec)
{
    AppendWord(text, DayOfYear(AsWord(rec.Year), AsWord(rec.Month), AsWord(rec.Day)));
}

void AppendDateE(Text &text, DateTimeRec rec)
{
    // For 5 January 1995 this order gives 05/01/95.
    static const uint8_t order[3] = {Day, Month, ShortYear};
    AppendSlashed(text, rec, order);
}

void AppendDateM(Text &text, DateTimeRec rec)
{
    Append(text, MonthName(rec.Month));
}

void AppendDateN(Text &text, DateTimeRec rec)
{
    AppendWord(text, AsWord(rec.Day));
    AppendChar(text, ' ');
    // A month without a name adds nothing here, so both spaces remain side by side.
    AppendAtMost(text, MonthName(rec.Month), 3);
    AppendChar(text, ' ');
    AppendWord(text, AsWord(rec.Year));
}

void AppendDateO(Text &text, DateTimeRec rec)
{
    static const uint8_t order[3] = {ShortYear, Month, Day};
    AppendSlashed(text, rec, order);
}

void AppendDateS(Text &text, DateTimeRec rec)
{
    // The year is written without padding; only month and day have a fixed width, as in 19950105.
    AppendWord(text, AsWord(rec.Year));
    AppendTwoDigits(text, AsWord(rec.Month));
    AppendTwoDigits(text, AsWord(rec.Day));
}

void AppendDateU(Text &text, DateTimeRec rec)
{
    static const uint8_t order[3] = {Month, Day, ShortYear};
    AppendSlashed(text, rec, order);
}

void AppendDateW(Text &text, DateTimeRec rec)
{
    // Day 1 is a Monday and index 1 is Monday, so the remainder needs no offset: 5 January 1995 is
    // day 34703, remainder 4, Thursday.
    Append(text, DayNames[DayNumberOf(rec) % 7]);
}
