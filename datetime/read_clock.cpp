#include "datetime/clock_rules.h"
#include "datetime/stamp.h"
#include "platform/platform.h"

// Each clock gives its date and its time in two calls, and midnight may
// pass between them: the time would then belong to the next day. So the
// date is asked again after the time, and when it has changed the time is
// asked again too and goes with the new date. Both halves of a reading are
// then those of one instant (a second call cannot cross another midnight).
// One routine does this for both clocks, given a clock's two calls (each
// false when it had nothing to give) and its comparison of dates.
template <typename DateRegs, typename TimeRegs>
static bool ReadOneInstant(bool (*readDate)(DateRegs &), bool (*readTime)(TimeRegs &),
                           bool (*sameDate)(const DateRegs &, const DateRegs &),
                           DateRegs &date, TimeRegs &time)
{
    DateRegs again;
    if (!readDate(date) || !readTime(time) || !readDate(again))
        return false;
    if (sameDate(date, again))
        return true;
    date = again;
    return readTime(time);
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

static bool CmosDate(RtcDateRegs &date) { return Retried(PlatRtcReadDate, date); }
static bool CmosTime(RtcTimeRegs &time) { return Retried(PlatRtcReadTime, time); }

static bool SameCmosDate(const RtcDateRegs &a, const RtcDateRegs &b)
{
    return a.Century == b.Century && a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

// The DOS calls always answer.
static bool DosDate(DosDateRegs &date)
{
    date = PlatDosGetDate();
    return true;
}

static bool DosTime(DosTimeRegs &time)
{
    time = PlatDosGetTime();
    return true;
}

static bool SameDosDate(const DosDateRegs &a, const DosDateRegs &b)
{
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
}

static uint8_t ReadCmosClock(DateTimeRec &rec)
{
    RtcDateRegs date;
    RtcTimeRegs time;
    if (!ReadOneInstant(CmosDate, CmosTime, SameCmosDate, date, time))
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
    ReadOneInstant(DosDate, DosTime, SameDosDate, date, time);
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
