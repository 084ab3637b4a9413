#!/bin/busybox sh
# The virtual machine's init: runs every case of cases.sh and prints each
# one's screen, status, standard output and standard error between
# markers on the console, for run.sh to check. It sets this machine's
# clock, never the host's.
/bin/busybox mkdir -p /proc /sys /dev /tmp
/bin/busybox --install -s /bin
export PATH=/bin
mount -t proc proc /proc
mount -t sysfs sysfs /sys
mount -t devtmpfs devtmpfs /dev
mount -t tmpfs tmpfs /tmp
dmesg -n 1

# Helpers for the commands of the table.

# Runs a command with the console as its controlling terminal.
term() { setsid -c "$@" </dev/ttyS0; }
# Moves the system clock back by $1 seconds.
back() { date -s "@$(( $(date +%s) - $1 ))" >/dev/null; }
# The system clock minus the RTC (read as UTC by the kernel), in seconds.
skew() { echo "skew=$(( $(date +%s) - $(cat /sys/class/rtc/rtc0/since_epoch) ))"; }
# A LOCAL hardware clock for the cases that ask for one.
rtc_local() { printf '0.0 0 0.0\n0\nLOCAL\n' >/etc/adjtime; }

hex() { xxd -p "$1"; }

testing() {
    # Every case starts with the system clock at the RTC.
    hwclock -s -u
    echo "@@case $1"
    ( eval "$2" ) >/tmp/out 2>/tmp/err
    printf '\n@@status %s\n@@stdout\n' "$?"
    hex /tmp/out
    echo "@@stderr"
    hex /tmp/err
    echo "@@end"
    rm -f /etc/adjtime
    chmod 600 /dev/rtc0
}

. /cases.sh
echo "@@done"
poweroff -f
