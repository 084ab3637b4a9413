// The date and time formatters on any record and any format text.
// Input: 8 bytes of DateTimeRec (year little-endian, then month, day,
// hour, minute, second, hundredths), 1 byte of stamp kind, then the
// format text (its first 255 bytes).
#include "datetime/calendar.h"
#include "datetime/format.h"
#include "datetime/numtext.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool SameText(const Text &a, const Text &b)
{
    return Str(a) == Str(b);
}

bool OneOf(const std::string &text, const char *const *names, size_t count)
{
    for (size_t i = 0; i < count; i++)
        if (text == names[i])
            return true;
    return false;
}

// "5 Jan 1995": the day, up to three letters of the month, the year.
bool ShortMonthShape(const std::string &text)
{
    // at is the one cursor through the text: past the day, past the blank, then to the month's end
    // and past the year.
    size_t at = 0;
    if (!DigitRun(text, at, 1, 5) || at >= text.size() || text[at++] != ' ')
        return false;
    size_t blank = text.find(' ', at);
    // Two blanks in a row pass with zero letters between them, because a month outside 1 to 12 has
    // no name: "1  2024".
    if (blank == std::string::npos || blank - at > 3)
        return false;
    at = blank + 1;
    // The final comparison rejects anything left after the year.
    return DigitRun(text, at, 1, 5) && at == text.size();
}

bool DateShaped(char letter, const std::string &text)
{
    switch (letter) {
    case 'C': case 'D': return AllDigits(text, 1, 5);
    case 'E': case 'O': case 'U': return Shaped(text, "dd/dd/dd");
    // The 13 names include the empty one that a month out of range gives.
    case 'M': return OneOf(text, MonthNames, 13);
    case 'N': return ShortMonthShape(text);
    // The year is unpadded, 1 to 5 digits, and month and day add four: year 5 gives "50615", year
    // -1 gives "65535" and four more.
    case 'S': return AllDigits(text, 5, 9);
    case 'W': return OneOf(text, DayNames, 7);
    default: return text.empty();
    }
}

// "1:07pm": the hour without leading zero, two-digit minutes, am or pm.
bool TwelveHourShape(const std::string &text)
{
    size_t at = 0;
    // Exactly five characters must follow the hour, as in ":07pm". The hour itself may take five
    // digits, since -1 shows as 65535.
    if (!DigitRun(text, at, 1, 5) || text.size() != at + 5)
        return false;
    std::string rest = text.substr(at);
    return Shaped(rest, ":ddam") || Shaped(rest, ":ddpm");
}

bool TimeShaped(char letter, const std::string &text)
{
    switch (letter) {
    case 'C': return TwelveHourShape(text);
    case 'H': case 'M': return AllDigits(text, 1, 5);
    case 'L': return Shaped(text, "dd:dd:dd.dd");
    case 'N': return Shaped(text, "dd:dd:dd");
    // The comparison is 1 when the text starts with a minus sign and 0 otherwise, so substr skips
    // just that one sign.
    case 'S': return AllDigits(text.substr(text.rfind('-', 0) == 0), 1, 10);
    default: return text.empty();
    }
}

// The fields as the number routines get them: widened with their sign,
// then taken as unsigned.
std::string Word(int value)
{
    // The cast to uint16_t makes -1 into 65535, while 0 to 32767 stay as they are.
    return std::to_string((uint16_t)(int16_t)value);
}

std::string Two(int value)
{
    // The remainder is taken after the conversion to unsigned, so -1 gives 65535 % 100 = 35, and
    // both digits stay in '0' to '9'.
    unsigned n = (uint16_t)(int16_t)value % 100;
    return {(char)('0' + n / 10), (char)('0' + n % 10)};
}

// Kept apart from MonthNames, so a wrong entry there shows up as a difference.
const char *const Months[13] = {"", "January", "February", "March", "April", "May", "June",
                                "July", "August", "September", "October", "November",
                                "December"};

std::string Month(int month)
{
    // The range is tested before the table is indexed, as any int8_t value can arrive here.
    return month >= 1 && month <= 12 ? Months[month] : "";
}

// Each format built again from its description, to compare with.
std::string ExpectedDate(char letter, const DateTimeRec &r)
{
    // The remainder keeps the year's sign: -5 stays -5, and Two then turns it into 65531 and "31".
    int shortYear = r.Year % 100;
    uint16_t day = DayNumber(r.Year, r.Month, r.Day);
    switch (letter) {
    case 'C': return std::to_string(day);
    case 'D': return std::to_string(DayOfYear(AsWord(r.Year), AsWord(r.Month), AsWord(r.Day)));
    case 'E': return Two(r.Day) + "/" + Two(r.Month) + "/" + Two(shortYear);
    case 'M': return Month(r.Month);
    // substr(0, 3) is valid on an empty month name too, and leaves the two blanks next to each
    // other.
    case 'N': return Word(r.Day) + " " + Month(r.Month).substr(0, 3) + " " + Word(r.Year);
    case 'O': return Two(shortYear) + "/" + Two(r.Month) + "/" + Two(r.Day);
    case 'S': return Word(r.Year) + Two(r.Month) + Two(r.Day);
    case 'U': return Two(r.Month) + "/" + Two(r.Day) + "/" + Two(shortYear);
    // Day 1 is a Monday and has index 1, so the names start from Sunday at index 0.
    case 'W': return DayNames[day % 7];
    default: return "";
    }
}

std::string ExpectedTime(char letter, const DateTimeRec &r)
{
    // Hour 0 becomes 12 and 13 becomes 1; 12 and negative hours stay. The am or pm below must use
    // r.Hour, since midnight and noon both have 12 here.
    int hour12 = r.Hour == 0 ? 12 : (r.Hour > 12 ? r.Hour - 12 : r.Hour);
    switch (letter) {
    case 'C': return Word(hour12) + ":" + Two(r.Minute) + (r.Hour < 12 ? "am" : "pm");
    case 'H': return Word(r.Hour);
    case 'L': return Two(r.Hour) + ":" + Two(r.Minute) + ":" + Two(r.Second) + "." + Two(r.Hundredths);
    // Minutes wrap to 16 bits, so -1:00 gives -60 and shows as 65476; the seconds under S stay
    // signed.
    case 'M': return std::to_string((uint16_t)(r.Hour * 60 + r.Minute));
    case 'N': return Two(r.Hour) + ":" + Two(r.Minute) + ":" + Two(r.Second);
    case 'S': return std::to_string(r.Hour * 3600 + r.Minute * 60 + r.Second);
    default: return "";
    }
}

// Runs one formatter through all its properties. The form is checked before the exact text, so a
// malformed result is reported as such and not merely as a difference.
void CheckOne(bool date, const Text &format, DateTimeRec rec, uint8_t kind)
{
    auto render = [date](const Text &f, DateTimeRec r) {
        return date ? DateStr(f, r) : TimeStr(f, r);
    };
    Text first = render(format, rec);
    std::string shown = Str(first);
    Require(first.Length <= TextCapacity, "a text holds at most 255 bytes");
    Require(SameText(first, render(format, rec)), "a second call gives the same text", shown);

    // The switches above list capitals only, so a letter in lower case must already be folded
    // here.
    char letter = FormatLetter(format);
    Text letterOnly = EmptyText();
    // An empty format counts as N. Otherwise the first byte goes in unfolded, so the formatter
    // still has to handle its case itself.
    AppendChar(letterOnly, format.Length == 0 ? 'N' : format.Bytes[0]);
    Require(SameText(first, render(letterOnly, rec)), "only the first character counts", shown);
    Require(date ? DateShaped(letter, shown) : TimeShaped(letter, shown),
            "the text has the form of its letter", std::string(1, letter) + " " + shown);

    std::string want = date ? ExpectedDate(letter, rec) : ExpectedTime(letter, rec);
    Require(shown == want, "the text is the one its format describes",
            std::string(1, letter) + " gave " + shown + ", want " + want);

    // kind is a raw input byte, so values that no real stamp uses are tried too.
    ClockStamp stamp{kind, rec};
    Text ofStamp = date ? StampDateStr(format, stamp) : StampTimeStr(format, stamp);
    Require(SameText(first, ofStamp), "a stamp renders its reading, whatever its kind", shown);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    ByteReader in{data, size, 0};
    DateTimeRec rec = NextRec(in);
    uint8_t kind = NextByte(in);
    Text format = EmptyText();
    // NextByte stops at the end of the input, so in.At never exceeds size; with nine bytes or
    // fewer the format is empty and both formatters use N.
    AppendBytes(format, (const char *)data + in.At, size - in.At);
    // The same format goes to both formatters, where a letter can differ in meaning: M is the
    // month's name in one and the minutes since midnight in the other.
    CheckOne(true, format, rec, kind);
    CheckOne(false, format, rec, kind);
    return 0;
}
