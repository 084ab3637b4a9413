#!/bin/busybox sh
# The virtual machine's init for vm.sh: each round runs clksync /S,
# util-linux hwclock --hctosys and busybox hwclock -s once each, in an
# order that turns round by round, each from a system clock put 7 s off
# the RTC and after a random pause of up to a second, and prints one
# @@run line a run (edge_offset's). The RTC keeps UTC; no /etc/adjtime.
# clksync sets this machine's clock, never the host's.
. /init_common.sh
. /bench.conf

run() {
    name=$1
    shift
    date -s "@$(( $(date +%s) + 7 ))" >/dev/null
    # $RANDOM is 15 bits.
    usleep $(( (RANDOM * 32768 + RANDOM) % 1000000 ))
    # A run that fails, or no edge found, is counted, not left out unsaid.
    line=$(edge_offset "$name" "$@") || { echo "@@failed $name"; return; }
    echo "@@run $line"
}

# The order of a round, turned by one each round.
commands="clksync util busybox"
round=0
while [ $round -lt "$rounds" ]; do
    round=$((round + 1))
    for command in $commands; do
        case $command in
            clksync) run clksync_s /bin/clksync /S ;;
            util) run util_linux_hwclock_hctosys /usr/sbin/hwclock --hctosys ;;
            busybox) run busybox_hwclock_s /bin/busybox hwclock -s ;;
        esac
    done
    set -- $commands
    first=$1
    shift
    commands="$* $first"
done
echo "@@done"
poweroff -f
