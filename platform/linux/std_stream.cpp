#include <errno.h>
#include <fcntl.h>

#include "platform/linux/linux.h"
#include "platform/platform.h"

// The error numbers of the runtime error report.

uint16_t PlatStdOpen(void)
{
    if (fcntl(1, F_GETFL) == -1)
        return errno == EBADF ? ErrorNotOpen : ErrorWriteFault;
    return 0;
}

uint16_t PlatStdWrite(const char *bytes, size_t length)
{
    // Unbuffered: a full disk or a closed pipe shows at the write that
    // meets it, and a part written is as much a failure as none.
    return WriteAll(1, bytes, length) == 0 ? 0 : ErrorWriteFault;
}

uint16_t PlatStdEndLine(void)
{
    return PlatStdWrite("\n", 1);
}

uint16_t PlatStdClose(void)
{
    // Nothing is buffered and the descriptor stays the process's.
    return 0;
}
