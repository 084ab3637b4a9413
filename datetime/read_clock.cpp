#include "datetime/clock_rules.h"
#include "datetime/stamp.h"
#include "platform/platform.h"

// Each clock gives its date and its time in two calls, and midnight may
// pass between them: the time would then belong to the next day. So the
// date is asked again after the time, and when it has changed the time is
// asked again too and goes with the new date. Both halves of a reading are
// then those of one instant (a second call cannot cross another midnight).
// One routine does this for both clocks; Calls gives a clock's two calls,
// each false when it had nothing to give.
template <typename Calls, typename DateRegs, typename TimeRegs>
static bool ReadOneInstant(DateRegs &date, TimeRegs &time)
{
    DateRegs again;
    if (!Calls::Date(date) || !Calls::Time(time) || !Calls::Date(again))
        return false;
    if (Calls::SameDate(date, again))
        return true;
    date = again;
    return Calls::Time(time);
}

// The BIOS sets the carry while the clock is not running, and some BIOSes
// also while it is in the middle of its once-a-second update (about 2 ms).
// So a carry is asked again, and only a carry that lasts until the tick
// count has moved on three times counts as a stopped clock: the first
// move may come at once, the two after it are two whole ticks, 110 ms,
// far longer than an update. Counting moves, not the difference, keeps
// the wrap of the count at midnight from cutting the wait short.
template <typename Regs>
static bool Retried(bool (*call)(Regs *), Regs &regs)
{
    if (call(&regs))
        return true;
    uint16_t last = PlatBiosTicks();
    for (uint8_t moves = 0; moves < 3;) {
        if (call(&regs))
            return true;
        uint16_t now = PlatBiosTicks();
        if (now != last) {
            last = now;
            moves++;
        }
    }
    return false;
}

struct CmosCalls {
    static bool Date(RtcDateRegs &date) { return Retried(PlatRtcReadDate, date); }
    static bool Time(RtcTimeRegs &time) { return Retried(PlatRtcReadTime, time); }
    static bool SameDate(const RtcDateRegs &a, const RtcDateRegs &b)
    {
        return a.Century == b.Century && a.Year == b.Year && a.Month == b.Month &&
               a.Day == b.Day;
    }
};

struct DosCalls {
    static bool Date(DosDateRegs &date)
    {
        date = PlatDosGetDate();
        return true;
    }
    static bool Time(DosTimeRegs &time)
    {
        time = PlatDosGetTime();
        return true;
    }
    static bool SameDate(const DosDateRegs &a, const DosDateRegs &b)
    {
        return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
    }
};

static uint8_t ReadCmosClock(DateTimeRec &rec)
{
    RtcDateRegs date;
    RtcTimeRegs time;
    if (!ReadOneInstant<CmosCalls>(date, time))
        return ClockNotRunning;
    int16_t year = (int16_t)(BcdToInt(date.Year) + BcdToInt(date.Century) * 100);
    SetDateTime(year, BcdToInt(date.Month), BcdToInt(date.Day),
                BcdToInt(time.Hours), BcdToInt(time.Minutes),
                BcdToInt(time.Seconds), 0, rec);
    return CmosRegsValid(date, time) ? ReadingTaken : ReadingNotValid;
}

static uint8_t ReadDosClock(DateTimeRec &rec)
{
    DosDateRegs date;
    DosTimeRegs time;
    ReadOneInstant<DosCalls>(date, time);  // the DOS calls always answer
    SetDateTime((int16_t)date.Year, date.Month, date.Day, time.Hour,
                time.Minute, time.Second, time.Hundredths, rec);
    return ReadingTaken;
}

uint8_t ReadClock(DateTimeRec &rec, uint8_t kind)
{
    if (kind == CmosClock)
        return ReadCmosClock(rec);
    if (kind == DosClock)
        return ReadDosClock(rec);
    return ReadingTaken;
}

uint8_t ReadStamp(uint8_t kind, ClockStamp &stamp)
{
    stamp.Kind = kind;
    return ReadClock(stamp.Reading, kind);
}
