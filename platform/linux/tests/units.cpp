// The Linux target's pure rules, one table per rule, one line per case.
#include <stdio.h>
#include <string.h>

#include "platform/linux/adjtime_text.h"
#include "platform/linux/ansi_colour.h"
#include "platform/linux/dos_rules.h"
#include "platform/linux/rtc_regs.h"

// Counted across all tables, so one failing case does not hide the later ones; main turns it into
// the exit status.
static int Failures;

// The line is the one stored in the case by __LINE__, so a failure points at its row in the table
// and not at the loop that ran it.
static void Expect(bool good, const char *table, int line)
{
    if (good)
        return;
    printf("FAIL %s, case on line %d\n", table, line);
    Failures++;
}

static void DateRules(void)
{
    // The cases stand in pairs on both sides of a limit: the years 1980 and 2099 are the first and
    // last accepted, and April ends at 30. 2000 has a 29 February although it is a century year,
    // because 400 divides it.
    static const struct {
        DosDateRegs Date;
        bool Accepted;
        int Line;
    } Cases[] = {
        {{1980, 1, 1}, true, __LINE__},
        {{1979, 12, 31}, false, __LINE__},
        {{2099, 12, 31}, true, __LINE__},
        {{2100, 1, 1}, false, __LINE__},
        {{2024, 0, 10}, false, __LINE__},
        {{2024, 13, 10}, false, __LINE__},
        {{2024, 4, 30}, true, __LINE__},
        {{2024, 4, 31}, false, __LINE__},
        {{2024, 2, 29}, true, __LINE__},
        {{2023, 2, 29}, false, __LINE__},
        {{2000, 2, 29}, true, __LINE__},
        {{2024, 5, 0}, false, __LINE__},
        {{2024, 12, 31}, true, __LINE__},
    };
    for (const auto &c : Cases)
        Expect(DosDateAccepted(c.Date) == c.Accepted, "date rules", c.Line);
}

static void TimeRules(void)
{
    // After the least and greatest times, each field in turn goes one past its limit while the
    // others stay valid, so a missing check on one field shows by itself.
    static const struct {
        DosTimeRegs Time;
        bool Accepted;
        int Line;
    } Cases[] = {
        {{0, 0, 0, 0}, true, __LINE__},
        {{23, 59, 59, 99}, true, __LINE__},
        {{24, 0, 0, 0}, false, __LINE__},
        {{12, 60, 0, 0}, false, __LINE__},
        {{12, 0, 60, 0}, false, __LINE__},
        {{12, 0, 0, 100}, false, __LINE__},
        {{255, 0, 0, 0}, false, __LINE__},
    };
    for (const auto &c : Cases)
        Expect(DosTimeAccepted(c.Time) == c.Accepted, "time rules", c.Line);
}

static void AdjtimeZone(void)
{
    // LOCAL counts only as the whole third line, in capitals, with or without a newline after it.
    // On the first or second line it means nothing, and a fourth line does not change the answer.
    static const struct {
        const char *Text;
        bool Local;
        int Line;
    } Cases[] = {
        {"0.0 0 0.0\n0\nLOCAL\n", true, __LINE__},
        {"0.0 0 0.0\n0\nLOCAL", true, __LINE__},
        {"0.0 0 0.0\n0\nUTC\n", false, __LINE__},
        {"0.0 0 0.0\n0\n", false, __LINE__},
        {"0.0 0 0.0\nLOCAL\n", false, __LINE__},
        {"LOCAL\n", false, __LINE__},
        {"", false, __LINE__},
        {"\n\nLOCALE\n", false, __LINE__},
        {"\n\nlocal\n", false, __LINE__},
        {"\n\nLOCAL\nUTC\n", true, __LINE__},
    };
    for (const auto &c : Cases)
        Expect(AdjtimeSaysLocal(c.Text, strlen(c.Text)) == c.Local,
               "adjtime zone", c.Line);
}

static void Colours(void)
{
    // The colour numbers have blue in bit 0 and red in bit 2, while the terminal's have them the
    // other way round: 6 is binary 110, which becomes 011, so 33. Bit 3 selects the bright range
    // from 90, so 12 gives 91. 0x1E must give the same as 14, its low four bits.
    static const struct {
        uint8_t Colour;
        int Sgr;
        int Line;
    } Cases[] = {
        {6, 33, __LINE__},  {10, 92, __LINE__}, {12, 91, __LINE__},
        {14, 93, __LINE__}, {0, 30, __LINE__},  {1, 34, __LINE__},
        {7, 37, __LINE__},  {15, 97, __LINE__}, {0x1E, 93, __LINE__},
    };
    for (const auto &c : Cases)
        Expect(AnsiForeground(c.Colour) == c.Sgr, "colours", c.Line);
    char sequence[16];
    Expect(strcmp(AnsiColourSequence(14, sequence, sizeof sequence),
                  "\x1b[93m") == 0,
           "colours", __LINE__);
}

static void BcdRegisters(void)
{
    // Read in hexadecimal, each register shows the decimal digits: 2024 is 0x20 and 0x24. The 2105
    // case checks that the century comes from the year and is not fixed.
    static const struct {
        int Year, Month, Day, Hour, Minute, Second;
        RtcDateRegs Date;
        RtcTimeRegs Time;
        int Line;
    } Cases[] = {
        {2024, 3, 15, 10, 20, 30, {0x20, 0x24, 0x03, 0x15}, {0x10, 0x20, 0x30}, __LINE__},
        {1999, 12, 31, 23, 59, 59, {0x19, 0x99, 0x12, 0x31}, {0x23, 0x59, 0x59}, __LINE__},
        {2000, 1, 1, 0, 0, 0, {0x20, 0x00, 0x01, 0x01}, {0x00, 0x00, 0x00}, __LINE__},
        {2105, 7, 9, 8, 5, 1, {0x21, 0x05, 0x07, 0x09}, {0x08, 0x05, 0x01}, __LINE__},
    };
    for (const auto &c : Cases) {
        struct tm time = {};
        // struct tm counts years from 1900 and months from 0, so the table can keep calendar
        // values.
        time.tm_year = c.Year - 1900;
        time.tm_mon = c.Month - 1;
        time.tm_mday = c.Day;
        time.tm_hour = c.Hour;
        time.tm_min = c.Minute;
        time.tm_sec = c.Second;
        RtcDateRegs date = RtcDateRegsOf(time);
        RtcTimeRegs clock = RtcTimeRegsOf(time);
        // memcmp would compare padding as well, so these two checks rely on the register structs
        // having none.
        Expect(memcmp(&date, &c.Date, sizeof date) == 0, "BCD date", c.Line);
        Expect(memcmp(&clock, &c.Time, sizeof clock) == 0, "BCD time", c.Line);
    }
}

int main()
{
    DateRules();
    TimeRules();
    AdjtimeZone();
    Colours();
    BcdRegisters();
    if (Failures == 0)
        printf("all cases pass\n");
    // The count itself would not do as a status: only its low eight bits reach the parent, so 256
    // failures would look like success.
    return Failures == 0 ? 0 : 1;
}
