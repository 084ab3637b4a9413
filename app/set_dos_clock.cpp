#include "app/app.h"
#include "datetime/calendar.h"
#include "datetime/clock_rules.h"
#include "datetime/format.h"
#include "platform/platform.h"

// A year below 100 comes from a CMOS clock whose century register is 0;
// it is read in the window DOS accepts, 1980 to 2079.
static uint16_t WindowedYear(int16_t shortYear)
{
    return (uint16_t)(shortYear >= 80 ? 1900 + shortYear : 2000 + shortYear);
}

// The CMOS date, written YYYYMMDD and read back from its positions. A year
// below 100 is windowed; one that is not four digits long any other way
// (a century of 01 to 09) gives no date, as no DOS date has it.
static bool TransferDate(const ClockStamp &cmos, DosDateRegs &date)
{
    Text dateText = EmptyText();
    AppendDateS(dateText, cmos.Reading);
    size_t yearDigits = dateText.Length - 4;
    if (yearDigits == 4) {
        date.Year = (uint16_t)ReadNumber(dateText, 1, 4);
    } else {
        int16_t year = cmos.Reading.Year;
        if (year < 0 || year > 99)
            return false;
        date.Year = WindowedYear(ReadNumber(dateText, 1, yearDigits));
    }
    date.Month = (uint8_t)ReadNumber(dateText, yearDigits + 1, yearDigits + 2);
    date.Day = (uint8_t)ReadNumber(dateText, yearDigits + 3, yearDigits + 4);
    return true;
}

// The CMOS time, written HH:MM:SS and read back from its positions. The
// hundredths are set to 50: the CMOS clock counts whole seconds, so the
// true time lies on average half a second past the reading.
static void TransferTime(const ClockStamp &cmos, DosTimeRegs &time)
{
    Text timeText = EmptyText();
    AppendTimeN(timeText, cmos.Reading);
    time.Hour = (uint8_t)ReadNumber(timeText, 1, 2);
    time.Minute = (uint8_t)ReadNumber(timeText, 4, 5);
    time.Second = (uint8_t)ReadNumber(timeText, 7, 8);
    time.Hundredths = 50;
}

// Whether the DOS clock read back holds the date and time it was set to,
// compared as instants (so that midnight passing just after the set, or a
// DOS that shows hour 24 after midnight, is no mismatch). The CMOS clock
// counts whole seconds: its reading says only that the time lies in that
// second, and the value set is half a second into it. So the read-back
// may show from the start of that second (50 hundredths less, room too
// for DOS's rounding of the value set to its 55 ms ticks) to a second
// more: the read-back comes two DOS calls after the set, so only the
// run's own time lies between them, which is far less on any machine or
// emulator. A set that did not take (midnight between the date and the
// time, a resident program, an emulator that ignores the set) is most
// often a day, or whatever the clock was off by, away; one that did not
// take on a clock already within these bounds did no harm.
static const int32_t EarliestHundredths = -50, LatestHundredths = 100;

static bool HoldsSetting(const DateTimeRec &read, const DosDateRegs &date, const DosTimeRegs &time)
{
    int16_t days = (int16_t)(DayNumber(read.Year, read.Month, read.Day) -
                             DayNumber((int16_t)date.Year, date.Month, date.Day));
    if (days < -1 || days > 1)
        return false;
    int32_t seconds = (((int32_t)days * 24 + (read.Hour - time.Hour)) * 60 +
                       (read.Minute - time.Minute)) * 60 + (read.Second - time.Second);
    int32_t hundredths = seconds * 100 + (read.Hundredths - time.Hundredths);
    return hundredths >= EarliestHundredths && hundredths <= LatestHundredths;
}

enum : uint8_t { SetHeld, SetRefused, SetNotHeld };

// Sets the DOS clock from the CMOS reading, all or nothing: a date or a
// time that the DOS clock cannot hold sets neither. dos is the DOS clock
// read afterwards, set or not.
static uint8_t SetFrom(const ClockStamp &cmos, ClockStamp &dos)
{
    DosDateRegs date;
    DosTimeRegs time;
    bool dateGiven = TransferDate(cmos, date);
    TransferTime(cmos, time);
    uint8_t result = SetRefused;
    if (dateGiven && DosDateAccepted(date) && DosTimeAccepted(time) &&
        PlatDosSetClock(&date, &time) == 0)
        result = SetNotHeld;
    ReadStamp(DosClock, dos);
    if (result == SetNotHeld && HoldsSetting(dos.Reading, date, time))
        result = SetHeld;
    return result;
}

bool SetDosClock(ClockStamp &cmos, ClockStamp &dos)
{
    ReadCmosOrEnd(cmos);
    uint8_t result = SetFrom(cmos, dos);
    if (result != SetNotHeld)
        return result == SetHeld;
    // A set that did not hold is made once more from a new reading, which
    // mends midnight passing between the date and the time. The clock has
    // been set by then: a CMOS clock that fails now gives its line, and
    // the run ends as one whose clock does not hold the reading.
    return ReadCmosOrSay(cmos) && SetFrom(cmos, dos) == SetHeld;
}
