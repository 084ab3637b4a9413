#include "datetime/stamp.h"
#include "platform/platform.h"

// Each clock gives its date and its time in two calls, and midnight may
// pass between them: the time would then belong to the next day. So the
// date is asked again after the time, and when it has changed the time is
// asked again too and goes with the new date. Both halves of a reading are
// then those of one instant (a second call cannot cross another midnight).

static bool SameDate(const RtcDateRegs &a, const RtcDateRegs &b)
{
    return a.Century == b.Century && a.Year == b.Year && a.Month == b.Month &&
           a.Day == b.Day;
}

static bool SameDate(const DosDateRegs &a, const DosDateRegs &b)
{
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

static void ReadCmosClock(DateTimeRec &rec)
{
    RtcDateRegs date = PlatRtcReadDate();
    RtcTimeRegs time = PlatRtcReadTime();
    RtcDateRegs again = PlatRtcReadDate();
    if (!SameDate(date, again)) {
        date = again;
        time = PlatRtcReadTime();
    }
    int16_t year = (int16_t)(BcdToInt(date.Year) + BcdToInt(date.Century) * 100);
    SetDateTime(year, BcdToInt(date.Month), BcdToInt(date.Day),
                BcdToInt(time.Hours), BcdToInt(time.Minutes),
                BcdToInt(time.Seconds), 0, rec);
}

static void ReadDosClock(DateTimeRec &rec)
{
    DosDateRegs date = PlatDosGetDate();
    DosTimeRegs time = PlatDosGetTime();
    DosDateRegs again = PlatDosGetDate();
    if (!SameDate(date, again)) {
        date = again;
        time = PlatDosGetTime();
    }
    SetDateTime((int16_t)date.Year, date.Month, date.Day, time.Hour,
                time.Minute, time.Second, time.Hundredths, rec);
}

void ReadClock(DateTimeRec &rec, uint8_t kind)
{
    if (kind == CmosClock)
        ReadCmosClock(rec);
    else if (kind == DosClock)
        ReadDosClock(rec);
}

void ReadStamp(uint8_t kind, ClockStamp &stamp)
{
    stamp.Kind = kind;
    ReadClock(stamp.Reading, kind);
}
