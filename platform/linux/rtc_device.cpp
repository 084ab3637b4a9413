#include <errno.h>
#include <fcntl.h>
#include <linux/rtc.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/linux/linux.h"
#include "platform/linux/rtc_device.h"

// Without udev there is only rtc0; older systems name the one clock rtc.
static int OpenRtc(const char **path)
{
    *path = "/dev/rtc0";
    int fd = OpenHigh(*path, O_RDONLY);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    fd = OpenHigh("/dev/rtc", O_RDONLY);
    if (fd >= 0 || errno != ENOENT) {
        *path = "/dev/rtc";
        return fd;
    }
    errno = ENOENT;
    return -1;
}

struct tm RtcDeviceRead(void)
{
    const char *path;
    int fd = OpenRtc(&path);
    if (fd < 0)
        ClockUnreadable(path, errno);
    struct rtc_time reading = {};
    int result;
    do
        result = ioctl(fd, RTC_RD_TIME, &reading);
    while (result != 0 && errno == EINTR);
    int err = errno;
    if (close(fd) != 0 && result == 0) {
        result = -1;
        err = errno;
    }
    if (result != 0)
        ClockUnreadable(path, err);
    struct tm time = {};
    time.tm_year = reading.tm_year;
    time.tm_mon = reading.tm_mon;
    time.tm_mday = reading.tm_mday;
    time.tm_hour = reading.tm_hour;
    time.tm_min = reading.tm_min;
    time.tm_sec = reading.tm_sec;
    return time;
}
