// Small builders shared by the tests.
#ifndef CLKSYNC_TEST_HELPERS_H
#define CLKSYNC_TEST_HELPERS_H

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "datetime/stamp.h"
#include "datetime/text.h"
#include "platform/sim/sim.h"

// Takes exactly Length bytes rather than stopping at a zero byte, so a stray zero in the text
// shows up in a comparison.
inline std::string Str(const Text &text)
{
    return std::string(text.Bytes, text.Length);
}

// The reverse of Str. AppendBytes adds to what the text already holds, so it has to start empty.
inline Text T(const std::string &s)
{
    Text text = EmptyText();
    AppendBytes(text, s.data(), s.size());
    return text;
}

inline DateTimeRec Rec(int year, int month, int day, int hour = 0, int minute = 0,
                       int second = 0, int hundredths = 0)
{
    DateTimeRec rec;
    SetDateTime((int16_t)year, (int16_t)month, (int16_t)day, (int16_t)hour,
                (int16_t)minute, (int16_t)second, (int16_t)hundredths, rec);
    return rec;
}

// Lets EXPECT_EQ compare records field by field, so padding between fields can't affect the
// result.
inline bool operator==(const DateTimeRec &a, const DateTimeRec &b)
{
    return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day && a.Hour == b.Hour &&
           a.Minute == b.Minute && a.Second == b.Second && a.Hundredths == b.Hundredths;
}

inline std::ostream &operator<<(std::ostream &out, const DateTimeRec &r)
{
    // The casts make narrow fields print as numbers; a byte-wide one would go to the stream as a
    // character.
    return out << r.Year << '-' << (int)r.Month << '-' << (int)r.Day << ' ' << (int)r.Hour
               << ':' << (int)r.Minute << ':' << (int)r.Second << '.' << (int)r.Hundredths;
}

inline uint8_t Bcd(int n)
{
    // One decimal digit per half byte: 59 gives 5 * 16 + 9 = 0x59. Holds for 0 to 99 only, which
    // is why SetCmos splits the year in two.
    return (uint8_t)((n / 10) * 16 + n % 10);
}

// The CMOS clock of the simulated PC reads this date and time.
inline void SetCmos(int year, int month, int day, int hour, int minute, int second)
{
    // The century has a byte of its own: 2024 is stored as 0x20, 0x24.
    Sim().RtcDate = {Bcd(year / 100), Bcd(year % 100), Bcd(month), Bcd(day)};
    Sim().RtcTime = {Bcd(hour), Bcd(minute), Bcd(second)};
}

inline void SetDos(int year, int month, int day, int hour, int minute, int second,
                   int hundredths)
{
    // Plain binary numbers here, unlike the BCD of SetCmos.
    Sim().DosDate = {(uint16_t)year, (uint8_t)month, (uint8_t)day};
    Sim().DosTime = {(uint8_t)hour, (uint8_t)minute, (uint8_t)second, (uint8_t)hundredths};
}

// The set-date and set-time calls of the last run, as the log has them.
inline std::vector<std::string> SetCalls()
{
    std::vector<std::string> calls;
    // rfind from position 0 can match only at the start, so this tests a prefix; the calls keep
    // their order in the log.
    for (const std::string &call : Sim().Log)
        if (call.rfind("DosSet", 0) == 0)
            calls.push_back(call);
    return calls;
}

#endif
