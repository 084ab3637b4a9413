// The command line as DOS hands it over: a length byte at 80h of the
// program segment prefix and the text after it, which ends at its first
// CR whatever the length says. Arguments are the runs of characters above
// blank.
#include "platform/platform.h"

// Placed by the linker script at offset 80h.
extern "C" const uint8_t PspCommandTail[];

const size_t TailCapacity = 127;

struct ArgSpan {
    size_t Start;
    size_t Length;
};

static size_t TailLength()
{
    size_t length = 0;
    while (length < PspCommandTail[0] && length < TailCapacity && PspCommandTail[1 + length] != '\r')
        length++;
    return length;
}

static bool IsArgChar(uint8_t c) { return c > ' '; }

// The span of argument index (from 1); Length is 0 when there is none.
static ArgSpan FindArg(int32_t index)
{
    const uint8_t *text = PspCommandTail + 1;
    size_t length = TailLength();
    size_t at = 0;
    for (int32_t found = 0; at < length; ) {
        while (at < length && !IsArgChar(text[at]))
            at++;
        if (at == length)
            break;
        size_t start = at;
        while (at < length && IsArgChar(text[at]))
            at++;
        if (++found == index)
            return {start, at - start};
    }
    return {0, 0};
}

int32_t PlatArgCount(void)
{
    int32_t count = 0;
    while (FindArg(count + 1).Length != 0)
        count++;
    return count;
}

size_t PlatArg(int32_t index, char *out, size_t capacity)
{
    ArgSpan span = FindArg(index);
    size_t n = span.Length < capacity ? span.Length : capacity;
    const uint8_t *text = PspCommandTail + 1 + span.Start;
    for (size_t i = 0; i < n; i++)
        out[i] = (char)text[i];
    return n;
}
