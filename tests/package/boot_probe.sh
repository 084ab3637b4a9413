#!/bin/sh
# deb_boot.sh's probes in the machine it boots, each run by a unit of the
# test. Each appends "NAME SYSTEM_CLOCK RTC" (seconds since 1970) to
# /clksync-test/report:
#   boot_probe.sh far FAR    puts the system clock at FAR first (its unit
#                            comes before clksync's)
#   boot_probe.sh time-set   once time-set.target is reached
#   boot_probe.sh end [FAR]  once the boot is done; then what clksync's
#                            units did and, with FAR, root_run.sh FAR
report=/clksync-test/report
[ "$1" = far ] && date -u -s "@$2" >/dev/null
echo "$1 $(date -u +%s) $(cat /sys/class/rtc/rtc0/since_epoch)" >>"$report"
[ "$1" = end ] || exit 0
for unit in clksync.service clksync@rtc0.service; do
  echo "unit $unit" $(systemctl show -P ActiveState "$unit") $(systemctl show -P Result "$unit") \
    $(systemctl show -P ExecMainStatus "$unit") $(systemctl show -P ExecMainStartTimestampMonotonic "$unit")
  journalctl -b -q -o cat -u "$unit" | sed "s/^/journal $unit /"
done >>"$report"
systemctl --failed --no-legend --plain | sed 's/^/failed /' >>"$report"
[ -z "${2:-}" ] || sh /clksync-test/root_run.sh "$2" | sed 's/^/root_run /' >>"$report"
sync
