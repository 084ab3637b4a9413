#include <errno.h>
#include <fcntl.h>
#include <linux/rtc.h>
#include <sys/ioctl.h>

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

// The device takes one opener at a time, so it is opened at the first
// reading and held until the program ends (the kernel closes it then):
// another process that opens it now and then cannot take it between the
// readings of a run, and a busy device shows at the first reading, before
// anything is written to standard output.
static struct {
    bool Open;
    int Fd;
    const char *Path;
} Device;

struct tm RtcDeviceRead(void)
{
    if (!Device.Open) {
        Device.Fd = OpenRtc(&Device.Path);
        if (Device.Fd < 0)
            ClockUnreadable(Device.Path, errno);
        Device.Open = true;
    }
    struct rtc_time reading = {};
    int result;
    do
        result = ioctl(Device.Fd, RTC_RD_TIME, &reading);
    while (result != 0 && errno == EINTR);
    if (result != 0)
        ClockUnreadable(Device.Path, errno);
    struct tm time = {};
    time.tm_year = reading.tm_year;
    time.tm_mon = reading.tm_mon;
    time.tm_mday = reading.tm_mday;
    time.tm_hour = reading.tm_hour;
    time.tm_min = reading.tm_min;
    time.tm_sec = reading.tm_sec;
    return time;
}

const char *RtcDevicePath(void)
{
    return Device.Path;
}
