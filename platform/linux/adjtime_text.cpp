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
    static const char Local[] = "LOCAL\n";
    size_t size = sizeof Local - 1;
    return length - at >= size && memcmp(text + at, Local, size) == 0;
}
