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
# The zone the RTC holds against the system clock: LOCAL (Berlin summer
# time, 2 h ahead), UTC, or how far apart they are.
rtc_keeps() {
    local apart=$(apart)
    case $apart in
        7199|7200|7201) echo LOCAL ;;
        -1|0|1) echo UTC ;;
        *) echo "${apart}s" ;;
    esac
}
uptime_centis() { local up idle; read up idle </proc/uptime; echo "${up%.*}${up#*.}"; }
# The kernel's calls of its RTC sync and its writes of the RTC, traced in
# the system clock's time (TAI, which nothing here moves from it).
tracing=/sys/kernel/tracing
trace_kernel_write() {
    mount -t tracefs tracefs $tracing || return
    echo tai >$tracing/trace_clock
    for function in sync_hw_clock mc146818_set_time rtc_set_time; do
        echo $function >>$tracing/set_ftrace_filter
    done 2>/dev/null
    echo function >$tracing/current_tracer
}
kernel_write_attempts() {
    grep -v '^#' $tracing/trace | awk '{ sub(/:$/, "", $4); printf "%s@%s ", $5, $4 }'
}

printf '0.0 0 0.0\n0\n%s\n' "$keeps" >/etc/adjtime
date -u -s "$fields" >/dev/null && hwclock -w -u
date -s "@$(( $(date +%s) - 3600 ))" >/dev/null
TZ=Europe/Berlin clksync /S >/dev/null
echo "first=$? rtc=$(rtc_fields)"
# The system clock 30 s ahead, then marked synchronised: the kernel writes
# it into the RTC, which shows as the RTC no longer where it was against
# the system clock. The kernel tries at once, then at each half second at
# least a second on until it writes, and writes only if its work runs
# within 5 jiffies (20 ms) of that half second: a bound the machine's
# clocks, which run on its instructions, always meet (the work runs some
# microseconds after its timer). So a PC's RTC is written within 1.5 s of
# the mark; an RTC of the RTC class (arm64's PL031) half a second later,
# as that attempt only learns the RTC's own offset (1.005 s) and the next
# comes at it. The watch allows 4 s of the machine's time: one attempt
# more on either.
date -s "@$(( $(date +%s) + 30 ))" >/dev/null
before=$(apart)
trace_kernel_write
synced=$(uptime_centis)
ntp_synced || echo "ntp_synced failed"
while moved=$(( $(apart) - before )) && [ $moved -gt -20 ] && [ $moved -lt 20 ] &&
      [ $(( $(uptime_centis) - synced )) -lt 400 ]; do
    usleep 100000
done
written=no
[ $moved -gt -20 ] && [ $moved -lt 20 ] || written=yes
echo "written=$written rtc=$(rtc_fields) keeps=$(rtc_keeps)"
echo "watch: marked synchronised at ${synced}0 ms of uptime, the RTC moved $moved s by $(uptime_centis)0 ms"
echo "kernel: $(kernel_write_attempts)"
date -s "@$(( $(date +%s) - 3600 ))" >/dev/null
TZ=Europe/Berlin clksync /S >/dev/null
echo "second=$? system_utc=$(date -u '+%F %T') rtc=$(rtc_fields) keeps=$(rtc_keeps)"
echo "@@done"
poweroff -f
