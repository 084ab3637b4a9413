#!/bin/sh
# Runs the installed clksync as root in a virtual machine, as its user
# would, against the machine's RTC: with the system clock put at FAR
# (seconds since 1970), far from the RTC, clksync must end with status 0
# and the system clock must read the RTC's time (to the second each reads
# in, so one apart at most). Prints "ok   ..." or "FAIL ..." and the run's
# report; its status says which.
# usage: root_run.sh FAR    (in the machine, as root)
far=$1
rtc=/sys/class/rtc/rtc0/since_epoch
date -u -s "@$far" >/dev/null || { echo "FAIL date -s @$far"; exit 1; }
report=$(clksync 2>&1)
status=$?
sys=$(date -u +%s) rtc_now=$(cat "$rtc")
echo "$report"
if [ "$status" != 0 ]; then
  echo "FAIL clksync as root: status $status, want 0"
  exit 1
fi
off=$((sys - rtc_now))
if [ "$off" -lt -1 ] || [ "$off" -gt 1 ]; then
  echo "FAIL clksync as root: the system clock reads $sys, $off s from the RTC's $rtc_now"
  exit 1
fi
echo "ok   clksync as root: the clock set from $far to the RTC's time ($sys, the RTC $rtc_now), status 0"
