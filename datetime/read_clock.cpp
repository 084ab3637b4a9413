#include "datetime/clock_rules.h"
#include "datetime/stamp.h"
#include "platform/platform.h"

// Each clock gives its date and its time in two calls, and midnight may
// pass between them: the time would then belong to the next day. So each
// reader asks the date again after the time, and when it has changed asks
// the time again too, which goes with the new date. Both halves of a
// reading are then those of one instant (a second call cannot cross
// another midnight). The day of the month changes at every midnight, so
// it alone tells that one passed. This is the one place that rule lives.

// The BIOS sets the carry while the clock is not running, and some BIOSes
// also while it is in the middle of its once-a-second update (about 2 ms).
// So a carry is asked again, and only a carry that lasts until the tick
// count has moved on three times counts as a stopped clock: the first
// move may come at once, the two after it are two whole ticks, 110 ms,
// far longer than an update. Counting moves, not the difference, keeps
// the wrap of the count at midnight from cutting the wait short. A tick
// count that never moves (IRQ 0 masked) ends the wait too: 65,535 calls
// again take longer than an update on any PC.
// One BIOS clock call, the date's or the time's, asked again while it
// answers with the carry; false when the carry lasts.
static bool CmosCall(RtcDateRegs *date, RtcTimeRegs *time)
{
    uint16_t calls = 0;  // asked again so far; wraps to 0 at the end
    uint16_t last = 0;   // the tick count at the latest carry
    uint8_t moves = 0;
    while (!(date ? PlatRtcReadDate(date) : PlatRtcReadTime(time))) {
        uint16_t now = PlatBiosTicks();
        if (calls != 0 && now != last)
            moves++;
        last = now;
        if (++calls == 0 || moves == 3)
            return false;
    }
    return true;
}

static bool CmosDate(RtcDateRegs &date) { return CmosCall(&date, nullptr); }
static bool CmosTime(RtcTimeRegs &time) { return CmosCall(nullptr, &time); }

// False when the clock is not running.
static bool CmosRegsOfOneInstant(RtcDateRegs &date, RtcTimeRegs &time)
{
    RtcDateRegs again;
    if (!CmosDate(date) || !CmosTime(time) || !CmosDate(again))
        return false;
    if (again.Day == date.Day)
        return true;
    date = again;
    return CmosTime(time);
}

static void DosRegsOfOneInstant(DosDateRegs &date, DosTimeRegs &time)
{
    date = PlatDosGetDate();
    time = PlatDosGetTime();
    DosDateRegs again = PlatDosGetDate();
    if (again.Day == date.Day)
        return;
    date = again;
    time = PlatDosGetTime();
}

static uint8_t ReadCmosClock(DateTimeRec &rec)
{
    RtcDateRegs date;
    RtcTimeRegs time;
    if (!CmosRegsOfOneInstant(date, time))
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
    DosRegsOfOneInstant(date, time);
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
