#include "app/app.h"
#include "datetime/calendar.h"
#include "datetime/clock_rules.h"
#include "datetime/format.h"
#include "platform/platform.h"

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
        date.Year = (uint16_t)WindowedYear(year);
    }
    date.Month = (uint8_t)ReadNumber(dateText, yearDigits + 1, yearDigits + 2);
    date.Day = (uint8_t)ReadNumber(dateText, yearDigits + 3, yearDigits + 4);
    return true;
}

// The CMOS time, written HH:MM:SS and read back from its positions. The
// hundredths are set to 50: the CMOS clock counts whole seconds, so the
// true time lies on average half a second past the reading. (A platform
// that knows where the second began sets the clock there: platform.h.)
static void TransferTime(const ClockStamp &cmos, DosTimeRegs &time)
{
    Text timeText = EmptyText();
    AppendTimeN(timeText, cmos.Reading);
    time.Hour = (uint8_t)ReadNumber(timeText, 1, 2);
    time.Minute = (uint8_t)ReadNumber(timeText, 4, 5);
    time.Second = (uint8_t)ReadNumber(timeText, 7, 8);
    time.Hundredths = 50;
}

// The DOS date and time a CMOS reading sets; Given is false when the
// reading has no DOS date.
struct DosSetting {
    DosDateRegs Date;
    DosTimeRegs Time;
    bool Given;
};

static DosSetting SettingOf(const ClockStamp &cmos)
{
    DosSetting setting;
    setting.Given = TransferDate(cmos, setting.Date);
    TransferTime(cmos, setting.Time);
    return setting;
}

// a minus b in hundredths, compared as instants (so that midnight passing
// between them, or a DOS that shows hour 24 after midnight, is no jump).
// Days further apart than one give a span beyond every bound used here.
static int32_t Span(const DateTimeRec &a, const DosSetting &b)
{
    int16_t days = (int16_t)(DayNumber(a.Year, a.Month, a.Day) -
                             DayNumber((int16_t)b.Date.Year, b.Date.Month, b.Date.Day));
    if (days < -1 || days > 1)
        return days < 0 ? -0x7FFFFFFF : 0x7FFFFFFF;
    int32_t seconds = (((int32_t)days * 24 + (a.Hour - b.Time.Hour)) * 60 +
                       (a.Minute - b.Time.Minute)) * 60 + (a.Second - b.Time.Second);
    return seconds * 100 + (a.Hundredths - b.Time.Hundredths);
}

static DateTimeRec AsReading(const DosSetting &setting)
{
    DateTimeRec reading;
    SetDateTime((int16_t)setting.Date.Year, setting.Date.Month, setting.Date.Day,
                setting.Time.Hour, setting.Time.Minute, setting.Time.Second,
                setting.Time.Hundredths, reading);
    return reading;
}

// Whether the DOS clock read back holds the date and time it was set to.
// The CMOS clock counts whole seconds: its reading says only that the
// time lies in that second, and the value set is half a second into it.
// So the read-back may show from the start of that second (50 hundredths
// less, room too for DOS's rounding of the value set to its 55 ms ticks)
// to a second more: the read-back comes two DOS calls after the set, so
// only the run's own time lies between them, which is far less on any
// machine or emulator. A set that did not take (midnight between the date
// and the time, a resident program, an emulator that ignores the set) is
// most often a day, or whatever the clock was off by, away; one that did
// not take on a clock already within these bounds did no harm.
static const int32_t EarliestHundredths = -50, LatestHundredths = 100;

static bool HoldsSetting(const DateTimeRec &read, const DosSetting &setting)
{
    int32_t hundredths = Span(read, setting);
    return hundredths >= EarliestHundredths && hundredths <= LatestHundredths;
}

enum : uint8_t { SetHeld, SetRefused, SetNotHeld };

// Sets the DOS clock, all or nothing: a date or a time that the DOS clock
// cannot hold sets neither. dos is the DOS clock read afterwards, set or
// not. A platform that checked the set itself has the last word on it.
static uint8_t SetFrom(const DosSetting &setting, ClockStamp &dos)
{
    uint8_t result = SetRefused;
    uint8_t set = DosDateRefused;
    if (setting.Given && DosDateAccepted(setting.Date) && DosTimeAccepted(setting.Time))
        set = PlatDosSetClock(&setting.Date, &setting.Time);
    if (set == 0 || set == DosSetHeld)
        result = SetNotHeld;
    ReadStamp(DosClock, dos);
    if (result == SetNotHeld && (set == DosSetHeld || HoldsSetting(dos.Reading, setting)))
        result = SetHeld;
    return result;
}

// On a DOS that writes every set into the CMOS clock (an AT's), a set that
// did not hold has written the CMOS clock as well: with midnight between
// the date and the time, DOS's next day; with the time ignored, the date
// with DOS's own time. A reading taken after it is used for the second set
// only when it cannot be such a write:
// - it lies 0 to 3 seconds past the reading just set: the CMOS clock does
//   not go back, and the set and this reading take no longer (each of the
//   DOS's two CMOS writes may wait for the clock's once-a-second update,
//   and a reading names only its second);
// - it is not what the DOS clock read back, to 1.5 seconds either way (a
//   write of the DOS clock's seconds, then the time to this reading): a
//   DOS that ignores the set time, less than 3 seconds ahead, would else
//   have its own time taken for the CMOS clock's and "held".
// Otherwise the second set is made from the reading just set, stale only
// by the time the first set took, which also puts back a CMOS clock that
// the set wrote. A DOS that ignores the set time fails that set too: the
// run ends with status 3, never with its own clock taken for the reading.
static const int32_t LatestNewReading = 300, DosOwnHundredths = 150;

static bool NewReadingTrusted(const DosSetting &fresh, const DosSetting &set, const ClockStamp &dos)
{
    if (!fresh.Given)
        return false;
    int32_t moved = Span(AsReading(fresh), set);
    int32_t fromDos = Span(dos.Reading, fresh);
    return moved >= 0 && moved <= LatestNewReading &&
           (fromDos < -DosOwnHundredths || fromDos > DosOwnHundredths);
}

bool SetDosClock(ClockStamp &cmos, ClockStamp &dos)
{
    ReadCmosOrEnd(cmos);
    DosSetting setting = SettingOf(cmos);
    uint8_t result = SetFrom(setting, dos);
    if (result != SetNotHeld)
        return result == SetHeld;
    // A set that did not hold is made once more, which mends midnight
    // passing between the date and the time. The clock has been set by
    // then: a CMOS clock that fails now gives its line, and the run ends
    // as one whose clock does not hold the reading.
    if (!ReadCmosOrSay(cmos))
        return false;
    DosSetting fresh = SettingOf(cmos);
    if (NewReadingTrusted(fresh, setting, dos))
        setting = fresh;
    return SetFrom(setting, dos) == SetHeld;
}
