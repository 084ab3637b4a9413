#include <string.h>

#include "platform/linux/adjtime_text.h"

// The length of the line at the start of text, as hwclock reads one: up
// to its end of line, which it keeps, or AdjtimeLineBytes bytes, or the
// end of the text.
static size_t LineLength(const char *text, size_t length)
{
    size_t limit = length < AdjtimeLineBytes ? length : AdjtimeLineBytes;
    const char *end = (const char *)memchr(text, '\n', limit);
    return end == nullptr ? limit : (size_t)(end - text) + 1;
}

bool AdjtimeSaysLocal(const char *text, size_t length)
{
    size_t at = 0;
    for (int line = 1; line < 3; line++)
        at += LineLength(text + at, length - at);
    static const char Local[] = "LOCAL\n";
    size_t size = sizeof Local - 1;
    return LineLength(text + at, length - at) == size && memcmp(text + at, Local, size) == 0;
}
