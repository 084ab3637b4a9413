#include <gtest/gtest.h>

#include "datetime/format.h"
#include "tests/helpers.h"

TEST(BcdToInt, DigitsAtFaceValue)
{
    struct { uint8_t bcd; int value; } cases[] = {
        {0x00, 0}, {0x59, 59}, {0x99, 99}, {0x1A, 20}, {0xFF, 165}, {0xA0, 100},
    };
    for (auto c : cases)
        EXPECT_EQ(BcdToInt(c.bcd), c.value) << std::hex << (int)c.bcd;
}

TEST(SetDateTime, EightBitFieldsKeepTheLowByte)
{
    DateTimeRec rec = Rec(-1, 165, 256, 255, -129, 128, 300);
    EXPECT_EQ(rec.Year, -1);
    EXPECT_EQ(rec.Month, -91);
    EXPECT_EQ(rec.Day, 0);
    EXPECT_EQ(rec.Hour, -1);
    EXPECT_EQ(rec.Minute, 127);
    EXPECT_EQ(rec.Second, -128);
    EXPECT_EQ(rec.Hundredths, 44);
}

struct CmosCase {
    const char *name;
    RtcDateRegs date;
    RtcTimeRegs time;
    int year, month, day, hour, minute, second;
    uint8_t read = ReadingTaken;
    const char *timeL = nullptr;  // the reading in time format L, when given
};

TEST(ReadClock, CmosDecodesBcdRegisters)
{
    CmosCase cases[] = {
        {"1995-12-31", {0x19, 0x95, 0x12, 0x31}, {0x23, 0x59, 0x58}, 1995, 12, 31, 23, 59, 58},
        {"century 00", {0x00, 0x95, 0x06, 0x15}, {0x08, 0x00, 0x01}, 95, 6, 15, 8, 0, 1},
        {"2000-01-01", {0x20, 0x00, 0x01, 0x01}, {0x00, 0x00, 0x00}, 2000, 1, 1, 0, 0, 0},
        // Registers that are no date and time are decoded at face value
        // all the same, and said to be no reading.
        {"stopped FF", {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0xFF}, 16665, -91, -91, -91, -91, -91,
         ReadingNotValid},
        {"century 1Ah", {0x1A, 0x24, 0x05, 0x06}, {0x12, 0x34, 0x56}, 2024, 5, 6, 12, 34, 56,
         ReadingNotValid},
        {"31 June", {0x20, 0x24, 0x06, 0x31}, {0x12, 0x34, 0x56}, 2024, 6, 31, 12, 34, 56,
         ReadingNotValid},
        {"seconds 59", {0x20, 0x24, 0x06, 0x30}, {0x23, 0x59, 0x59}, 2024, 6, 30, 23, 59, 59},
        // The CMOS clock counts whole seconds.
        {"time L", {0x20, 0x24, 0x05, 0x06}, {0x12, 0x34, 0x56}, 2024, 5, 6, 12, 34, 56,
         ReadingTaken, "12:34:56.00"},
    };
    for (const CmosCase &c : cases) {
        SimReset();
        Sim().RtcDate = c.date;
        Sim().RtcTime = c.time;
        DateTimeRec rec = Rec(1, 2, 3, 4, 5, 6, 77);
        EXPECT_EQ(ReadClock(rec, CmosClock), c.read) << c.name;
        DateTimeRec want = Rec(c.year, c.month, c.day, c.hour, c.minute, c.second, 0);
        EXPECT_EQ(rec, want) << c.name;
        if (c.timeL) {
            EXPECT_EQ(Str(TimeStr(T("L"), rec)), c.timeL) << c.name;
        }
    }
}

TEST(ReadClock, DosCarriesHundredths)
{
    SimReset();
    SetDos(2023, 7, 14, 21, 5, 9, 87);
    DateTimeRec rec = Rec(0, 0, 0);
    ReadClock(rec, DosClock);
    DateTimeRec want = Rec(2023, 7, 14, 21, 5, 9, 87);
    EXPECT_EQ(rec, want);
    EXPECT_EQ(Sim().Log, (std::vector<std::string>{"DosGetDate", "DosGetTime", "DosGetDate"}));
}

// Midnight passes after call n of a reading (date, time, date, ...): the
// reading is one instant, the old day's or the new day's, never the old
// date with the new time. At the end of a year every field of the date
// changes; in the middle of a month only the day does.
TEST(ReadClock, OneInstantWhenMidnightPassesTable)
{
    const std::vector<std::string> cmos3 = {"RtcReadDate", "RtcReadTime", "RtcReadDate"};
    const std::vector<std::string> cmos4 = {"RtcReadDate", "RtcReadTime", "RtcReadDate",
                                            "RtcReadTime"};
    const std::vector<std::string> dos3 = {"DosGetDate", "DosGetTime", "DosGetDate"};
    const std::vector<std::string> dos4 = {"DosGetDate", "DosGetTime", "DosGetDate",
                                           "DosGetTime"};
    const DateTimeRec yearEnd = Rec(1999, 12, 31, 23, 59, 59), newYear = Rec(2000, 1, 1, 0, 0, 0);
    const DateTimeRec mayEve = Rec(2024, 5, 6, 23, 59, 59), mayDay = Rec(2024, 5, 7, 0, 0, 0);
    struct {
        const char *name;
        uint8_t kind;
        DateTimeRec before, after;  // the clock before midnight, and after it
        int midnightAfter;          // call number; 0: midnight does not come
        bool late;                  // the reading is the new day's
        std::vector<std::string> calls;
    } cases[] = {
        {"CMOS, no midnight", CmosClock, yearEnd, newYear, 0, false, cmos3},
        {"CMOS, after the date", CmosClock, yearEnd, newYear, 1, true, cmos4},
        {"CMOS, after the time", CmosClock, yearEnd, newYear, 2, true, cmos4},
        {"CMOS, after the date again", CmosClock, yearEnd, newYear, 3, false, cmos3},
        {"CMOS, mid-month, after the date", CmosClock, mayEve, mayDay, 1, true, cmos4},
        {"CMOS, mid-month, after the time", CmosClock, mayEve, mayDay, 2, true, cmos4},
        {"DOS, no midnight", DosClock, yearEnd, newYear, 0, false, dos3},
        {"DOS, after the date", DosClock, yearEnd, newYear, 1, true, dos4},
        {"DOS, after the time", DosClock, yearEnd, newYear, 2, true, dos4},
        {"DOS, after the date again", DosClock, yearEnd, newYear, 3, false, dos3},
        {"DOS, mid-month, after the date", DosClock, mayEve, mayDay, 1, true, dos4},
        {"DOS, mid-month, after the time", DosClock, mayEve, mayDay, 2, true, dos4},
    };
    for (auto &c : cases) {
        SimReset();
        // The DOS clock carries hundredths: 99 before midnight, 0 after.
        auto put = [](const DateTimeRec &r, int hundredths) {
            SetCmos(r.Year, r.Month, r.Day, r.Hour, r.Minute, r.Second);
            SetDos(r.Year, r.Month, r.Day, r.Hour, r.Minute, r.Second, hundredths);
        };
        put(c.before, 99);
        int n = c.midnightAfter;
        DateTimeRec after = c.after;
        Sim().AfterRtcCall = [n, after, put] {
            if (Sim().RtcCalls == n)
                put(after, 0);
        };
        Sim().AfterDosGetCall = [n, after, put] {
            if (Sim().DosGetCalls == n)
                put(after, 0);
        };
        DateTimeRec rec = Rec(1, 2, 3);
        ReadClock(rec, c.kind);
        DateTimeRec want = c.late ? c.after : c.before;
        if (c.kind == DosClock)
            want.Hundredths = c.late ? 0 : 99;
        EXPECT_EQ(rec, want) << c.name;
        EXPECT_EQ(Sim().Log, c.calls) << c.name;
    }
}

// A BIOS clock call that answers with the carry is asked again, the same
// call, until the BIOS tick count has moved on three times since the
// first carry (each simulated call takes a tick here): then the clock is not
// running and the record is left as it was.
TEST(ReadClock, CmosCarryIsRetriedTable)
{
    const std::string D = "RtcReadDate", T = "RtcReadTime", C = "RtcCarry";
    struct {
        const char *name;
        std::vector<int> carryAt;
        int stopsAt;
        uint8_t read;
        std::vector<std::string> calls;
    } cases[] = {
        {"no carry", {}, 0, ReadingTaken, {D, T, D}},
        {"date", {1}, 0, ReadingTaken, {D, C, D, T, D}},
        {"time", {2}, 0, ReadingTaken, {D, T, C, T, D}},
        {"repeated date", {3}, 0, ReadingTaken, {D, T, D, C, D}},
        {"date three times", {1, 2, 3}, 0, ReadingTaken, {D, C, D, C, D, C, D, T, D}},
        {"date four times", {1, 2, 3, 4}, 0, ClockNotRunning, {D, C, D, C, D, C, D, C}},
        {"time for ever", {}, 2, ClockNotRunning, {D, T, C, T, C, T, C, T, C}},
        {"repeated date for ever", {}, 3, ClockNotRunning, {D, T, D, C, D, C, D, C, D, C}},
    };
    for (auto &c : cases) {
        SimReset();
        SetCmos(2024, 5, 6, 12, 34, 56);
        Sim().RtcCarryAt = c.carryAt;
        Sim().RtcStopsAt = c.stopsAt;
        DateTimeRec rec = Rec(1, 2, 3, 4, 5, 6, 7);
        EXPECT_EQ(ReadClock(rec, CmosClock), c.read) << c.name;
        DateTimeRec want = c.read == ReadingTaken ? Rec(2024, 5, 6, 12, 34, 56) : Rec(1, 2, 3, 4, 5, 6, 7);
        EXPECT_EQ(rec, want) << c.name;
        EXPECT_EQ(Sim().Log, c.calls) << c.name;
    }
}

// The tick count starts again from 0 at midnight (its low word from 00B0h
// or so): a wait counts moves of the count, so the reset right after the
// first carry is one move, not the end of the wait.
TEST(ReadClock, CarryWaitSurvivesTheMidnightReset)
{
    SimReset();
    SetCmos(2024, 5, 6, 12, 34, 56);
    Sim().BiosTicks = 0x00AF;
    Sim().RtcCarryAt = {1, 2, 3};
    Sim().AfterRtcCall = [] { if (Sim().RtcCalls == 2) Sim().BiosTicks = 0; };
    DateTimeRec rec = Rec(0, 0, 0);
    EXPECT_EQ(ReadClock(rec, CmosClock), ReadingTaken);
    EXPECT_EQ(rec, Rec(2024, 5, 6, 12, 34, 56));
}

// A carry that lasts a time: the calls take a tenth of a tick or so, so a
// carry of one tick is ten calls and more, and the wait counts the moves
// of the tick count, not the calls. Two ticks and less are an update that
// ends; three are a stopped clock.
TEST(ReadClock, CarryLastingTicksTable)
{
    struct {
        const char *name;
        long carryMicros;
        uint8_t read;
    } cases[] = {
        {"a tick", SimMicrosPerTick, ReadingTaken},
        {"two ticks", 2 * SimMicrosPerTick, ReadingTaken},
        {"three ticks", 3 * SimMicrosPerTick, ClockNotRunning},
    };
    for (auto &c : cases) {
        SimReset();
        SetCmos(2024, 5, 6, 12, 34, 56);
        Sim().RtcCallMicros = 5000;
        Sim().RtcCarryMicros = c.carryMicros;
        DateTimeRec rec = Rec(1, 2, 3, 4, 5, 6, 7);
        EXPECT_EQ(ReadClock(rec, CmosClock), c.read) << c.name;
        DateTimeRec want = c.read == ReadingTaken ? Rec(2024, 5, 6, 12, 34, 56) : Rec(1, 2, 3, 4, 5, 6, 7);
        EXPECT_EQ(rec, want) << c.name;
    }
}

// With IRQ 0 masked the tick count never moves: a carry that lasts still
// ends the wait, after the first call and 65,535 more. A carry of a few
// calls is still waited out.
TEST(ReadClock, CarryWaitEndsWhileTheTicksStand)
{
    struct {
        const char *name;
        int stopsAt;
        std::vector<int> carryAt;
        uint8_t read;
        int calls;
    } cases[] = {
        {"stopped", 1, {}, ClockNotRunning, 65536},
        {"carry for three calls", 0, {1, 2, 3}, ReadingTaken, 6},
    };
    for (auto &c : cases) {
        SimReset();
        SetCmos(2024, 5, 6, 12, 34, 56);
        Sim().TicksFrozen = true;
        Sim().RtcStopsAt = c.stopsAt;
        Sim().RtcCarryAt = c.carryAt;
        DateTimeRec rec = Rec(1, 2, 3);
        EXPECT_EQ(ReadClock(rec, CmosClock), c.read) << c.name;
        EXPECT_EQ(Sim().RtcCalls, c.calls) << c.name;
        EXPECT_EQ(Sim().BiosTicks, 0) << c.name;
    }
}

TEST(ReadStamp, OtherKindsReadNothing)
{
    SimReset();
    ClockStamp stamp;
    stamp.Kind = 0;
    stamp.Reading = Rec(1980, 2, 3, 4, 5, 6, 7);
    ReadStamp(2, stamp);
    DateTimeRec want = Rec(1980, 2, 3, 4, 5, 6, 7);
    EXPECT_EQ(stamp.Kind, 2);
    EXPECT_EQ(stamp.Reading, want);
    EXPECT_TRUE(Sim().Log.empty());

    ReadStamp(DosClock, stamp);
    EXPECT_EQ(stamp.Kind, DosClock);
    EXPECT_EQ(stamp.Reading.Year, 2024);
}
