#!/bin/busybox sh
# The init of kernel_zone.sh's machine: the first run of clksync after
# boot (so the first to tell the kernel a zone) with the RTC in the zone
# /zone.conf names, then the kernel's own write of the RTC, then a run
# from there. Prints what each step left. It sets this machine's clocks,
# never the host's.
. /init_common.sh
. /zone.conf

rtc_seconds() { read seconds </sys/class/rtc/rtc0/since_epoch; echo "$seconds"; }
rtc_fields() { echo "$(cat /sys/class/rtc/rtc0/date) $(cat /sys/class/rtc/rtc0/time)"; }
# The RTC's fields (as UTC) less the system clock, in seconds.
apart() { echo $(( $(rtc_seconds) - $(date +%s) )); }

printf '0.0 0 0.0\n0\n%s\n' "$keeps" >/etc/adjtime
date -u -s "$fields" >/dev/null && hwclock -w -u
date -s "@$(( $(date +%s) - 3600 ))" >/dev/null
TZ=Europe/Berlin clksync /S >/dev/null
echo "first=$? rtc=$(rtc_fields)"
# The system clock 30 s ahead, then marked synchronised: the kernel writes
# it into the RTC, which shows as the RTC no longer where it was against
# the system clock. Waited for in tenths of a second, 10 s at most.
date -s "@$(( $(date +%s) + 30 ))" >/dev/null
before=$(apart)
read up_synced idle </proc/uptime
ntp_synced || echo "ntp_synced failed"
tenths=0
while [ $(( $(apart) - before )) -gt -20 ] && [ $(( $(apart) - before )) -lt 20 ] && [ $tenths -lt 100 ]; do
    usleep 100000
    tenths=$((tenths + 1))
done
read up_written idle </proc/uptime
echo "written=$([ $tenths -lt 100 ] && echo yes || echo no) after=${up_synced}..${up_written} rtc=$(rtc_fields)"
date -s "@$(( $(date +%s) - 3600 ))" >/dev/null
TZ=Europe/Berlin clksync /S >/dev/null
echo "second=$? system_utc=$(date -u '+%F %T') rtc=$(rtc_fields)"
echo "@@done"
poweroff -f
