#include <string.h>

#include "platform/linux/adjtime_text.h"

bool AdjtimeSaysLocal(const char *text, size_t length)
{
    size_t at = 0;
    for (int line = 1; line < 3; line++) {
        const char *end = (const char *)memchr(text + at, '\n', length - at);
        if (end == nullptr)
            return false;
        at = (size_t)(end - text) + 1;
    }
    const char *end = (const char *)memchr(text + at, '\n', length - at);
    size_t third = end != nullptr ? (size_t)(end - text) - at : length - at;
    return third == 5 && memcmp(text + at, "LOCAL", 5) == 0;
}
