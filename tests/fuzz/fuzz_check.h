// What the fuzz targets share: reading their input byte by byte, and
// stopping with a message when a property fails, so that libFuzzer keeps
// the input as a crash.
#ifndef CLKSYNC_FUZZ_CHECK_H
#define CLKSYNC_FUZZ_CHECK_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "datetime/stamp.h"
#include "datetime/text.h"

struct ByteReader {
    const uint8_t *Data;
    size_t Size;
    size_t At;
};

// Past the end every byte reads as 0, so that a short input is still a
// whole machine, only a plainer one.
inline uint8_t NextByte(ByteReader &in)
{
    return in.At < in.Size ? in.Data[in.At++] : 0;
}

inline uint16_t NextWord(ByteReader &in)
{
    uint8_t low = NextByte(in);
    return (uint16_t)(low | NextByte(in) << 8);
}

inline DateTimeRec NextRec(ByteReader &in)
{
    DateTimeRec rec;
    rec.Year = (int16_t)NextWord(in);
    rec.Month = (int8_t)NextByte(in);
    rec.Day = (int8_t)NextByte(in);
    rec.Hour = (int8_t)NextByte(in);
    rec.Minute = (int8_t)NextByte(in);
    rec.Second = (int8_t)NextByte(in);
    rec.Hundredths = (int8_t)NextByte(in);
    return rec;
}

inline std::string Str(const Text &text)
{
    return std::string(text.Bytes, text.Length);
}

inline void Require(bool holds, const char *property, const std::string &detail = "")
{
    if (holds)
        return;
    std::fprintf(stderr, "property failed: %s\n  %s\n", property, detail.c_str());
    std::abort();
}

// pattern: 'd' stands for a decimal digit, every other character for itself.
inline bool Shaped(const std::string &text, const char *pattern)
{
    if (text.size() != std::strlen(pattern))
        return false;
    for (size_t i = 0; i < text.size(); i++) {
        bool digit = text[i] >= '0' && text[i] <= '9';
        if (pattern[i] == 'd' ? !digit : text[i] != pattern[i])
            return false;
    }
    return true;
}

// from to to decimal digits at position at, nothing else; at moves past them.
inline bool DigitRun(const std::string &text, size_t &at, size_t from, size_t to)
{
    size_t start = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        at++;
    return at - start >= from && at - start <= to;
}

inline bool AllDigits(const std::string &text, size_t from, size_t to)
{
    size_t at = 0;
    return DigitRun(text, at, from, to) && at == text.size();
}

#endif
