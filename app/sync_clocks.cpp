#include "app/app.h"
#include "datetime/elapsed.h"
#include "datetime/format.h"
#include "platform/platform.h"

static const uint8_t LightGreen = 10;
static const uint8_t LightRed = 12;
static const uint8_t Yellow = 14;

enum { DateTextCapacity = 10, TimeTextCapacity = 8 };

// Both clocks' readings are shown as MM/DD/YY HH:MM:SS.
static Text Reading(const char *label, const ClockStamp &stamp)
{
    Text line = TextOf(label);
    Append(line, StampDateStr(TextOf("u"), stamp));
    AppendChar(line, ' ');
    Append(line, StampTimeStr(TextOf("N"), stamp));
    return line;
}

// A year below 100 comes from a CMOS clock whose century register is 0;
// it is read in the window DOS accepts, 1980 to 2079.
static int16_t WindowedYear(int16_t shortYear)
{
    return (int16_t)(shortYear >= 80 ? 1900 + shortYear : 2000 + shortYear);
}

// The CMOS date, written YYYYMMDD and read back from its positions. A year
// that is not four digits long moves the month and the day; one below 100
// is windowed, any other leaves the DOS date alone rather than set one
// the CMOS clock does not hold. So does a month or day of 100 or more
// (a broken clock): its two digits would read back as another date, one
// that DOS may well take.
static void TransferDate(const ClockStamp &cmos)
{
    Text dateText = CutText(StampDateStr(TextOf("S"), cmos), DateTextCapacity);
    DosDateRegs date;
    if (dateText.Length == 8) {
        date.Year = (uint16_t)ReadNumber(dateText, 1, 4);
    } else {
        int16_t year = cmos.Reading.Year;
        if (year < 0 || year > 99 || dateText.Length < 4)
            return;
        date.Year = (uint16_t)WindowedYear(ReadNumber(dateText, 1, dateText.Length - 4));
    }
    size_t monthAt = dateText.Length - 3;
    int16_t month = ReadNumber(dateText, monthAt, monthAt + 1);
    int16_t day = ReadNumber(dateText, monthAt + 2, monthAt + 3);
    if (month != cmos.Reading.Month || day != cmos.Reading.Day)
        return;
    date.Month = (uint8_t)month;
    date.Day = (uint8_t)day;
    PlatDosSetDate(date);
}

// The CMOS time, written HH:MM:SS and read back from its positions. The
// hundredths are set to 50: the CMOS clock counts whole seconds, so the
// true time lies on average half a second past the reading. A field whose
// two digits do not read back as itself leaves the DOS time alone, for
// the same reason as in the date.
static void TransferTime(const ClockStamp &cmos)
{
    Text timeText = CutText(StampTimeStr(TextOf("N"), cmos), TimeTextCapacity);
    int16_t hour = ReadNumber(timeText, 1, 2);
    int16_t minute = ReadNumber(timeText, 4, 5);
    int16_t second = ReadNumber(timeText, 7, 8);
    const DateTimeRec &rec = cmos.Reading;
    if (hour != rec.Hour || minute != rec.Minute || second != rec.Second)
        return;
    DosTimeRegs time;
    time.Hour = (uint8_t)hour;
    time.Minute = (uint8_t)minute;
    time.Second = (uint8_t)second;
    time.Hundredths = 50;
    PlatDosSetTime(time);
}

void SyncClocks()
{
    ClockStamp cmosStamp;
    ClockStamp dosStamp;

    PlatClearScreen();
    StdOpenChecked();
    ReadStamp(CmosClock, cmosStamp);
    ReadStamp(DosClock, dosStamp);
    bool lineMode = SwitchGiven(TextOf("S"));
    if (lineMode)
        StdLineChecked(Reading("CMOS Clock: ", cmosStamp));
    StdCloseChecked();

    PlatSetTextColour(Yellow);
    if (!lineMode)
        ScreenLine(Reading(" CMOS Clock time:  ", cmosStamp));

    PlatSetTextColour(LightRed);
    if (!lineMode) {
        Text line = TextOf(" CMOS/DOS Clock differential was: ");
        Append(line, ElapsedStr(ClockDiff(cmosStamp.Reading, dosStamp.Reading)));
        ScreenLine(line);
    }

    TransferDate(cmosStamp);
    TransferTime(cmosStamp);
    ReadStamp(DosClock, dosStamp);

    PlatSetTextColour(LightGreen);
    if (!lineMode)
        ScreenLine(Reading(" DOS Clock set to: ", dosStamp));
    PlatNormalColours();
    PlatExit(0);
}
