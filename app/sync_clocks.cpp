#include "app/app.h"
#include "datetime/elapsed.h"
#include "datetime/format.h"
#include "platform/platform.h"

static const uint8_t LightGreen = 10;
static const uint8_t LightRed = 12;
static const uint8_t Yellow = 14;

enum { DateTextCapacity = 10, TimeTextCapacity = 8 };

// Both clocks' readings are shown as MM/DD/YY HH:MM:SS.
__attribute__((noinline)) static Text Reading(const char *label, const ClockStamp &stamp)
{
    Text line = TextOf(label);
    AppendDateU(line, stamp.Reading);
    AppendChar(line, ' ');
    AppendTimeN(line, stamp.Reading);
    return line;
}

__attribute__((noinline)) static void ShowReading(const char *label, const ClockStamp &stamp)
{
    ScreenLineFrom(Reading(label, stamp), CALL_SITE);
}

// A year below 100 comes from a CMOS clock whose century register is 0;
// it is read in the window DOS accepts, 1980 to 2079.
static uint16_t WindowedYear(int16_t shortYear)
{
    return (uint16_t)(shortYear >= 80 ? 1900 + shortYear : 2000 + shortYear);
}

// The CMOS date, written YYYYMMDD and read back from its positions. A year
// that is not four digits long moves the month and the day; one below 100
// is windowed, any other leaves the DOS date alone rather than set one
// the CMOS clock does not hold. So does a month or day of 100 or more
// (a broken clock): its two digits would read back as another date, one
// that DOS may well take.
static bool TransferDate(const ClockStamp &cmos, DosDateRegs &date)
{
    Text dateText = EmptyText();
    AppendDateS(dateText, cmos.Reading);
    CutText(dateText, DateTextCapacity);
    size_t yearDigits = dateText.Length - 4;
    if (yearDigits == 4) {
        date.Year = (uint16_t)ReadNumber(dateText, 1, 4);
    } else {
        int16_t year = cmos.Reading.Year;
        if (year < 0 || year > 99)
            return false;
        date.Year = WindowedYear(ReadNumber(dateText, 1, yearDigits));
    }
    int16_t month = ReadNumber(dateText, yearDigits + 1, yearDigits + 2);
    int16_t day = ReadNumber(dateText, yearDigits + 3, yearDigits + 4);
    if (month != cmos.Reading.Month || day != cmos.Reading.Day)
        return false;
    date.Month = (uint8_t)month;
    date.Day = (uint8_t)day;
    return true;
}

// The CMOS time, written HH:MM:SS and read back from its positions. The
// hundredths are set to 50: the CMOS clock counts whole seconds, so the
// true time lies on average half a second past the reading. A field whose
// two digits do not read back as itself leaves the DOS time alone, for
// the same reason as in the date.
static bool TransferTime(const ClockStamp &cmos, DosTimeRegs &time)
{
    Text timeText = EmptyText();
    AppendTimeN(timeText, cmos.Reading);
    CutText(timeText, TimeTextCapacity);
    int16_t hour = ReadNumber(timeText, 1, 2);
    int16_t minute = ReadNumber(timeText, 4, 5);
    int16_t second = ReadNumber(timeText, 7, 8);
    const DateTimeRec &rec = cmos.Reading;
    if (hour != rec.Hour || minute != rec.Minute || second != rec.Second)
        return false;
    time.Hour = (uint8_t)hour;
    time.Minute = (uint8_t)minute;
    time.Second = (uint8_t)second;
    time.Hundredths = 50;
    return true;
}

// Sets the DOS clock from the CMOS reading; true when both the date and
// the time were set as the CMOS clock holds them. A part that the reading
// cannot give, or that DOS refuses, leaves the run unfinished.
static bool Transfer(const ClockStamp &cmos)
{
    DosDateRegs date;
    DosTimeRegs time;
    bool dateGiven = TransferDate(cmos, date);
    bool timeGiven = TransferTime(cmos, time);
    uint8_t refused = PlatDosSetClock(dateGiven ? &date : nullptr, timeGiven ? &time : nullptr);
    return dateGiven && timeGiven && refused == 0;
}

__attribute__((noinline)) static void ShowDifferential(const ClockStamp &cmos,
                                                       const ClockStamp &dos)
{
    Text line = TextOf(" CMOS/DOS Clock differential was: ");
    Append(line, ElapsedStr(ClockDiff(cmos.Reading, dos.Reading)));
    ScreenLineFrom(line, CALL_SITE);
}

__attribute__((noinline)) static void WriteCmosLine(const ClockStamp &cmos)
{
    StdLineFrom(Reading("CMOS Clock: ", cmos), CALL_SITE);
}

void SyncClocks()
{
    ClockStamp cmosStamp;
    ClockStamp dosStamp;

    PlatClearScreen();
    StdOpenChecked();
    ReadStamp(CmosClock, cmosStamp);
    ReadStamp(DosClock, dosStamp);
    bool lineMode = SwitchNamed("S");
    if (lineMode)
        WriteCmosLine(cmosStamp);
    StdCloseChecked();

    PlatSetTextColour(Yellow);
    if (!lineMode)
        ShowReading(" CMOS Clock time:  ", cmosStamp);
    PlatSetTextColour(LightRed);
    if (!lineMode)
        ShowDifferential(cmosStamp, dosStamp);

    // The lines above may have taken long (a slow or stalled output): the
    // clock is set from a new reading of the CMOS clock, not the shown one.
    ReadStamp(CmosClock, cmosStamp);
    bool clockSet = Transfer(cmosStamp);
    ReadStamp(DosClock, dosStamp);

    PlatSetTextColour(LightGreen);
    if (!lineMode)
        ShowReading(" DOS Clock set to: ", dosStamp);
    PlatNormalColours();
    PlatExit(clockSet ? ExitDone : ExitClockNotSet);
}
