#include "datetime/stamp.h"
#include "platform/platform.h"

static void ReadCmosClock(DateTimeRec &rec)
{
    RtcDateRegs date = PlatRtcReadDate();
    RtcTimeRegs time = PlatRtcReadTime();
    int16_t year = (int16_t)(BcdToInt(date.Year) + BcdToInt(date.Century) * 100);
    SetDateTime(year, BcdToInt(date.Month), BcdToInt(date.Day),
                BcdToInt(time.Hours), BcdToInt(time.Minutes),
                BcdToInt(time.Seconds), 0, rec);
}

static void ReadDosClock(DateTimeRec &rec)
{
    DosDateRegs date = PlatDosGetDate();
    DosTimeRegs time = PlatDosGetTime();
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
