#include <string.h>

#include "platform/linux/linux.h"
#include "platform/platform.h"

// The arguments come whole from the kernel; unlike a DOS command tail
// they are never split again at blanks.
static struct {
    int Count;
    char **Values;
} Args;

void ArgsStore(int count, char **values)
{
    Args.Count = count;
    Args.Values = values;
}

int32_t PlatArgCount(void)
{
    return Args.Count > 0 ? Args.Count - 1 : 0;
}

size_t PlatArg(int32_t index, char *out, size_t capacity)
{
    if (index < 1 || index >= Args.Count)
        return 0;
    // A text holds 255 bytes; a longer argument is cut like a DOS one.
    size_t length = strnlen(Args.Values[index], 255);
    if (length > capacity)
        length = capacity;
    memcpy(out, Args.Values[index], length);
    return length;
}
