// The Linux target's conversions between the clocks' fields and their
// instants, over tables of zones and instants: each side of every change
// of 2024. TZ is set in this process only; no clock is read or set.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <string>

#include "platform/linux/dos_time.h"
#include "platform/linux/zone.h"

namespace {

// "YYYY-MM-DD HH:MM:SS" as broken-down fields.
struct tm FieldsOf(const char *text)
{
    struct tm f = {};
    int n = sscanf(text, "%d-%d-%d %d:%d:%d", &f.tm_year, &f.tm_mon, &f.tm_mday, &f.tm_hour,
                   &f.tm_min, &f.tm_sec);
    EXPECT_EQ(n, 6) << text;
    f.tm_year -= 1900;
    f.tm_mon -= 1;
    return f;
}

std::string TextOf(const struct tm &f)
{
    char text[32];
    snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", f.tm_year + 1900,
             f.tm_mon + 1, f.tm_mday, f.tm_hour, f.tm_min, f.tm_sec);
    return text;
}

time_t UtcInstant(const char *text)
{
    struct tm f = FieldsOf(text);
    return timegm(&f);
}

std::string UtcText(time_t instant)
{
    struct tm f;
    gmtime_r(&instant, &f);
    return TextOf(f);
}

// TZ for one test, as a user's environment would set it.
class Zoned : public ::testing::Test {
protected:
    void Use(const char *zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }
    void TearDown() override
    {
        unsetenv("TZ");
        tzset();
    }
};

const char *const Berlin = "Europe/Berlin";
const char *const NewYork = "America/New_York";
const char *const Nuuk = "America/Nuuk";
const char *const LordHowe = "Australia/Lord_Howe";
const char *const Sydney = "Australia/Sydney";
const char *const PosixRule = "EST5EDT,M3.2.0,M11.1.0";
const char *const Utc = "UTC";
const char *const Dublin = "Europe/Dublin";
const char *const Moscow = "Europe/Moscow";
const char *const Pyongyang = "Asia/Pyongyang";
const char *const Apia = "Pacific/Apia";

// A hardware clock kept in UTC: its instant is its own reading; the
// screen shows that instant in the zone's offset at it, and those fields,
// set back through the same offset, name the instant again. Each side of
// every change of 2024.
TEST_F(Zoned, UtcRtcEachSideOfEveryChange)
{
    static const struct {
        const char *Zone, *Rtc, *Local;
        long Offset;
    } Cases[] = {
        {Berlin, "2024-03-31 00:59:59", "2024-03-31 01:59:59", 3600},
        {Berlin, "2024-03-31 01:00:00", "2024-03-31 03:00:00", 7200},
        {Berlin, "2024-10-27 00:59:40", "2024-10-27 02:59:40", 7200},
        {Berlin, "2024-10-27 01:00:00", "2024-10-27 02:00:00", 3600},
        {NewYork, "2024-03-10 06:59:59", "2024-03-10 01:59:59", -18000},
        {NewYork, "2024-03-10 07:00:00", "2024-03-10 03:00:00", -14400},
        {NewYork, "2024-11-03 05:30:00", "2024-11-03 01:30:00", -14400},
        {NewYork, "2024-11-03 06:30:00", "2024-11-03 01:30:00", -18000},
        {Nuuk, "2024-03-30 12:00:00", "2024-03-30 10:00:00", -7200},
        {Nuuk, "2024-03-31 00:59:59", "2024-03-30 22:59:59", -7200},
        {Nuuk, "2024-03-31 01:00:00", "2024-03-31 00:00:00", -3600},
        {Nuuk, "2024-10-27 00:59:59", "2024-10-26 23:59:59", -3600},
        {Nuuk, "2024-10-27 01:00:00", "2024-10-26 23:00:00", -7200},
        {LordHowe, "2024-04-06 14:59:59", "2024-04-07 01:59:59", 39600},
        {LordHowe, "2024-04-06 15:00:00", "2024-04-07 01:30:00", 37800},
        {LordHowe, "2024-10-05 15:29:59", "2024-10-06 01:59:59", 37800},
        {LordHowe, "2024-10-05 15:30:00", "2024-10-06 02:30:00", 39600},
        {Sydney, "2024-04-06 15:59:59", "2024-04-07 02:59:59", 39600},
        {Sydney, "2024-04-06 16:00:00", "2024-04-07 02:00:00", 36000},
        {Sydney, "2024-10-05 15:59:59", "2024-10-06 01:59:59", 36000},
        {Sydney, "2024-10-05 16:00:00", "2024-10-06 03:00:00", 39600},
        {PosixRule, "2024-03-10 06:59:59", "2024-03-10 01:59:59", -18000},
        {PosixRule, "2024-03-10 07:00:00", "2024-03-10 03:00:00", -14400},
        {PosixRule, "2024-11-03 05:59:59", "2024-11-03 01:59:59", -14400},
        {PosixRule, "2024-11-03 06:00:00", "2024-11-03 01:00:00", -18000},
        {Utc, "2024-03-31 01:00:00", "2024-03-31 01:00:00", 0},
        {Utc, "2024-12-31 23:59:59", "2024-12-31 23:59:59", 0},
    };
    for (const auto &c : Cases) {
        Use(c.Zone);
        SCOPED_TRACE(std::string(c.Zone) + " RTC " + c.Rtc);
        struct ZonedTime zoned;
        ASSERT_TRUE(ZonedFromRtc(FieldsOf(c.Rtc), false, &zoned));
        EXPECT_EQ(UtcText(zoned.Instant), c.Rtc);
        EXPECT_EQ(TextOf(zoned.Fields), c.Local);
        EXPECT_EQ(zoned.Offset, c.Offset);
        time_t back;
        ASSERT_TRUE(InstantInOffset(zoned.Fields, zoned.Offset, &back));
        EXPECT_EQ(UtcText(back), c.Rtc);
    }
}

// A hardware clock kept in local time (tested against hwclock itself in
// the virtual machine): a repeated time in the offset in force when UTC
// shows the same fields, a skipped one in the offset before the skip.
// The fields stay as read, so the screen shows what the hardware clock
// holds.
TEST_F(Zoned, LocalRtcEachSideOfEveryChange)
{
    static const struct {
        const char *Zone, *Rtc, *Utc;
        long Offset;
    } Cases[] = {
        {Berlin, "2024-03-31 01:59:59", "2024-03-31 00:59:59", 3600},
        {Berlin, "2024-03-31 02:00:00", "2024-03-31 01:00:00", 3600},  // skipped
        {Berlin, "2024-03-31 02:30:00", "2024-03-31 01:30:00", 3600},  // skipped
        {Berlin, "2024-03-31 03:00:00", "2024-03-31 01:00:00", 7200},
        {Berlin, "2024-10-27 01:59:59", "2024-10-26 23:59:59", 7200},
        {Berlin, "2024-10-27 02:00:00", "2024-10-27 01:00:00", 3600},  // twice
        {Berlin, "2024-10-27 02:59:40", "2024-10-27 01:59:40", 3600},  // twice
        {Berlin, "2024-10-27 03:00:00", "2024-10-27 02:00:00", 3600},
        {NewYork, "2024-03-10 01:59:59", "2024-03-10 06:59:59", -18000},
        {NewYork, "2024-03-10 02:30:00", "2024-03-10 07:30:00", -18000},  // skipped
        {NewYork, "2024-03-10 03:00:00", "2024-03-10 07:00:00", -14400},
        {NewYork, "2024-11-03 00:59:59", "2024-11-03 04:59:59", -14400},
        {NewYork, "2024-11-03 01:00:00", "2024-11-03 05:00:00", -14400},  // twice
        {NewYork, "2024-11-03 01:59:59", "2024-11-03 05:59:59", -14400},  // twice
        {NewYork, "2024-11-03 02:00:00", "2024-11-03 07:00:00", -18000},
        {Nuuk, "2024-03-30 12:00:00", "2024-03-30 14:00:00", -7200},
        {Nuuk, "2024-03-30 22:59:59", "2024-03-31 00:59:59", -7200},
        {Nuuk, "2024-03-30 23:30:00", "2024-03-31 01:30:00", -7200},  // skipped
        {Nuuk, "2024-03-31 00:00:00", "2024-03-31 01:00:00", -3600},
        {Nuuk, "2024-10-26 22:59:59", "2024-10-26 23:59:59", -3600},
        {Nuuk, "2024-10-26 23:30:00", "2024-10-27 00:30:00", -3600},  // twice
        {Nuuk, "2024-10-27 00:00:00", "2024-10-27 02:00:00", -7200},
        {LordHowe, "2024-04-07 01:29:59", "2024-04-06 14:29:59", 39600},
        {LordHowe, "2024-04-07 01:45:00", "2024-04-06 15:15:00", 37800},  // twice
        {LordHowe, "2024-04-07 02:00:00", "2024-04-06 15:30:00", 37800},
        {LordHowe, "2024-10-06 01:59:59", "2024-10-05 15:29:59", 37800},
        {LordHowe, "2024-10-06 02:15:00", "2024-10-05 15:45:00", 37800},  // skipped
        {LordHowe, "2024-10-06 02:30:00", "2024-10-05 15:30:00", 39600},
        {Sydney, "2024-04-07 02:30:00", "2024-04-06 16:30:00", 36000},  // twice
        {Sydney, "2024-10-06 02:30:00", "2024-10-05 16:30:00", 36000},  // skipped
        {PosixRule, "2024-03-10 02:30:00", "2024-03-10 07:30:00", -18000},  // skipped
        {PosixRule, "2024-11-03 01:30:00", "2024-11-03 05:30:00", -14400},  // twice
        {PosixRule, "2024-11-03 02:00:00", "2024-11-03 07:00:00", -18000},
        {Utc, "2024-03-31 02:30:00", "2024-03-31 02:30:00", 0},
        // Skips that do not switch daylight-saving time on, still in the
        // offset before (hwclock takes the one after: an hour, an hour,
        // half an hour, a day earlier).
        {Dublin, "2024-03-31 01:30:00", "2024-03-31 01:30:00", 0},  // skipped
        {Dublin, "2024-03-31 02:00:00", "2024-03-31 01:00:00", 3600},
        {Moscow, "2011-03-27 02:30:00", "2011-03-26 23:30:00", 10800},  // skipped
        {Moscow, "2011-03-27 03:00:00", "2011-03-26 23:00:00", 14400},
        {Pyongyang, "2018-05-04 23:45:00", "2018-05-04 15:15:00", 30600},  // skipped
        {Apia, "2011-12-30 12:00:00", "2011-12-30 22:00:00", -36000},  // skipped
        {Apia, "2011-12-31 00:00:00", "2011-12-30 10:00:00", 50400},
    };
    for (const auto &c : Cases) {
        Use(c.Zone);
        SCOPED_TRACE(std::string(c.Zone) + " local RTC " + c.Rtc);
        struct ZonedTime zoned;
        ASSERT_TRUE(ZonedFromRtc(FieldsOf(c.Rtc), true, &zoned));
        EXPECT_EQ(UtcText(zoned.Instant), c.Utc);
        EXPECT_EQ(TextOf(zoned.Fields), c.Rtc);
        EXPECT_EQ(zoned.Offset, c.Offset);
    }
}

struct timespec At(const char *utc, long nanoseconds)
{
    return {UtcInstant(utc), nanoseconds};
}

// The system clock is read in the offset of the CMOS reading, so the
// differential is the true difference of the instants: an hour apart
// across the repeated or the skipped hour reads an hour.
TEST_F(Zoned, SystemClockInTheCmosOffset)
{
    static const struct {
        const char *Zone, *CmosUtc, *SystemUtc;
        long Nanoseconds;
        DosDateRegs Date;
        DosTimeRegs Time;
    } Cases[] = {
        // CMOS 02:00 CET; the system clock an hour behind, 02:00 CEST by the zone.
        {Berlin, "2024-10-27 01:00:00", "2024-10-27 00:00:00", 0, {2024, 10, 27}, {1, 0, 0, 0}},
        // CMOS 03:30 CEST; the system clock an hour behind, 01:30 CET by the zone.
        {Berlin, "2024-03-31 01:30:00", "2024-03-31 00:30:00", 990000000, {2024, 3, 31}, {2, 30, 0, 99}},
        {NewYork, "2024-11-03 06:30:00", "2024-11-03 05:30:00", 0, {2024, 11, 3}, {0, 30, 0, 0}},
        {Nuuk, "2024-03-31 01:30:00", "2024-03-31 00:30:00", 500000000, {2024, 3, 30}, {23, 30, 0, 50}},
        {LordHowe, "2024-04-06 15:10:00", "2024-04-06 14:50:00", 0, {2024, 4, 7}, {1, 20, 0, 0}},
        {Utc, "2024-12-31 23:59:59", "2025-01-01 00:00:00", 10000000, {2025, 1, 1}, {0, 0, 0, 1}},
    };
    for (const auto &c : Cases) {
        Use(c.Zone);
        SCOPED_TRACE(std::string(c.Zone) + " CMOS " + c.CmosUtc + " system " + c.SystemUtc);
        struct ZonedTime cmos;
        ASSERT_TRUE(ZonedFromRtc(FieldsOf(c.CmosUtc), false, &cmos));
        struct DosReading dos;
        ASSERT_TRUE(DosReadingAt(At(c.SystemUtc, c.Nanoseconds), cmos.Offset, &dos));
        EXPECT_EQ(memcmp(&dos.Date, &c.Date, sizeof dos.Date), 0)
            << dos.Date.Year << "-" << +dos.Date.Month << "-" << +dos.Date.Day;
        EXPECT_EQ(memcmp(&dos.Time, &c.Time, sizeof dos.Time), 0)
            << +dos.Time.Hour << ":" << +dos.Time.Minute << ":" << +dos.Time.Second << "."
            << +dos.Time.Hundredths;
    }
}

// One set of the clock from what the run requests: the CMOS fields at the
// hundredths the run gives, through the offset of the CMOS reading, in
// one instant, whatever the system clock holds. The cases are the mktime
// pitfalls: the repeated hour, the skipped hour, a zone that changes by
// half an hour, and midnight.
TEST_F(Zoned, OneSetFromTheRequests)
{
    static const struct {
        const char *Zone;
        const char *CmosUtc;                 // the reading whose offset is kept
        DosDateRegs Date;
        DosTimeRegs Time;
        const char *WhenUtc;
    } Cases[] = {
        {Berlin, "2024-10-27 00:59:40", {2024, 10, 27}, {2, 59, 40, 50}, "2024-10-27 00:59:40"},
        {Berlin, "2024-10-27 01:59:40", {2024, 10, 27}, {2, 59, 40, 50}, "2024-10-27 01:59:40"},
        {NewYork, "2024-11-03 05:30:00", {2024, 11, 3}, {1, 30, 0, 50}, "2024-11-03 05:30:00"},
        {NewYork, "2024-11-03 06:30:00", {2024, 11, 3}, {1, 30, 0, 50}, "2024-11-03 06:30:00"},
        {Nuuk, "2024-03-30 12:00:00", {2024, 3, 30}, {10, 0, 0, 50}, "2024-03-30 12:00:00"},
        {Nuuk, "2024-03-31 01:30:00", {2024, 3, 31}, {0, 30, 0, 50}, "2024-03-31 01:30:00"},
        {LordHowe, "2024-04-06 15:10:00", {2024, 4, 7}, {1, 40, 0, 50}, "2024-04-06 15:10:00"},
        {LordHowe, "2024-04-06 14:50:00", {2024, 4, 7}, {1, 50, 0, 50}, "2024-04-06 14:50:00"},
        {PosixRule, "2024-11-03 05:30:00", {2024, 11, 3}, {1, 30, 0, 50}, "2024-11-03 05:30:00"},
        {Utc, "2024-12-31 23:59:59", {2024, 12, 31}, {23, 59, 59, 50}, "2024-12-31 23:59:59"},
    };
    for (const auto &c : Cases) {
        Use(c.Zone);
        SCOPED_TRACE(std::string(c.Zone) + " CMOS " + c.CmosUtc);
        struct ZonedTime cmos;
        ASSERT_TRUE(ZonedFromRtc(FieldsOf(c.CmosUtc), false, &cmos));
        struct timespec when;
        ASSERT_TRUE(DosSetInstant(c.Date, c.Time, cmos.Offset, &when));
        EXPECT_EQ(UtcText(when.tv_sec), c.WhenUtc);
        EXPECT_EQ(when.tv_nsec, 500000000);
    }
}

// What the screen shows and what is set, for one run over a CMOS reading:
// the fields read back from the instant set, in the kept offset, are the
// CMOS fields again, in every zone near every change, in both modes.
TEST_F(Zoned, FieldsSetReadBackAsTheCmosFields)
{
    static const char *const Zones[] = {Berlin, NewYork, Nuuk, LordHowe, Sydney, PosixRule, Utc};
    static const char *const Starts[] = {"2024-03-09 12:00:00", "2024-03-30 12:00:00",
                                         "2024-04-06 12:00:00", "2024-10-05 12:00:00",
                                         "2024-10-26 12:00:00", "2024-11-02 12:00:00"};
    for (const char *zone : Zones) {
        Use(zone);
        for (const char *start : Starts)
            for (int local = 0; local < 2; local++)
                for (time_t step = 0; step < 2 * 86400; step += 450) {
                    time_t rtcAsUtc = UtcInstant(start) + step;
                    struct tm rtc;
                    gmtime_r(&rtcAsUtc, &rtc);
                    struct ZonedTime cmos;
                    ASSERT_TRUE(ZonedFromRtc(rtc, local != 0, &cmos));
                    struct DosReading regs;
                    ASSERT_TRUE(DosReadingAt({cmos.Instant, 0}, cmos.Offset, &regs));
                    struct timespec when;
                    ASSERT_TRUE(DosSetInstant(regs.Date, regs.Time, cmos.Offset, &when));
                    SCOPED_TRACE(std::string(zone) + (local ? " local " : " UTC ") +
                                 TextOf(rtc));
                    ASSERT_EQ(when.tv_sec, cmos.Instant);
                    if (local) {
                        ASSERT_EQ(TextOf(cmos.Fields), TextOf(rtc));
                    }
                    char shown[32];
                    snprintf(shown, sizeof shown, "%04d-%02d-%02d %02d:%02d:%02d",
                             regs.Date.Year, regs.Date.Month, regs.Date.Day, regs.Time.Hour,
                             regs.Time.Minute, regs.Time.Second);
                    ASSERT_EQ(shown, TextOf(cmos.Fields));
                }
    }
}

}  // namespace
