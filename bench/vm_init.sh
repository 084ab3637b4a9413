#!/bin/busybox sh
# The virtual machine's init for vm.sh: times whole runs of clksync /S,
# busybox hwclock -r and util-linux hwclock --show (when packed), each
# many times in this one boot, and prints one @@bench line for each on
# the console. clksync sets this machine's clock, never the host's.
. /init_common.sh
. /bench.conf

# bench NAME RUNS PROGRAM [ARG...]: the first run's output is shown, for
# the record of what was timed.
bench() {
    local name=$1 count=$2
    shift 2
    echo "@@output $name"
    line=$(runtimes "$count" "$name" "$@") || { echo "@@failed $name"; return; }
    echo "@@bench $line"
}

# A first pass, not reported: right after boot every run is slower while
# the machine settles and the page cache fills.
for i in 1 2 3; do
    runtimes 50 warm /bin/clksync /S >/dev/null 2>&1
    runtimes 50 warm /bin/busybox hwclock -r >/dev/null 2>&1
done

bench clksync_s "$runs" /bin/clksync /S
bench busybox_hwclock_r "$runs" /bin/busybox hwclock -r
[ -x /usr/sbin/hwclock ] && bench util_linux_hwclock_show "$slow_runs" /usr/sbin/hwclock --show
# What fork, exec and wait alone cost, for reading the others.
bench exec_floor "$runs" /bin/busybox true
echo "@@done"
poweroff -f
