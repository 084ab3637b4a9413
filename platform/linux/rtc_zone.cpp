#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/linux/adjtime_text.h"
#include "platform/linux/rtc_zone.h"
#include "platform/linux/linux.h"

static const char AdjtimePath[] = "/etc/adjtime";

static bool ReadZone(void)
{
    int fd = OpenHigh(AdjtimePath, O_RDONLY);
    if (fd < 0 && errno == ENOENT)
        return false;
    if (fd < 0)
        ClockUnreadable(AdjtimePath, errno);
    // Three lines of at most AdjtimeLineBytes; what lies past the buffer
    // is never looked at.
    char text[1024];
    size_t length = 0;
    while (length < sizeof text) {
        ssize_t got = read(fd, text + length, sizeof text - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            ClockUnreadable(AdjtimePath, errno);
        if (got == 0)
            break;
        length += (size_t)got;
    }
    if (close(fd) != 0)
        ClockUnreadable(AdjtimePath, errno);
    return AdjtimeSaysLocal(text, length);
}

// Read once a run: every reading of the RTC is in the same zone.
bool RtcKeepsLocalTime(void)
{
    static struct {
        bool Read;
        bool Local;
    } zone;
    if (!zone.Read) {
        zone.Local = ReadZone();
        zone.Read = true;
    }
    return zone.Local;
}
