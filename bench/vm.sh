#!/usr/bin/env bash
# Whole runs in the virtual machine of tests/vm: clksync /S against
# busybox hwclock -r and util-linux hwclock --show, each run many times in
# one boot; prints the median of each, the ratios against the goals and
# the peak memory of a run.
# usage: vm.sh STATIC_CLKSYNC RUNTIMES [RUNS [SLOW_RUNS]]
#   RUNTIMES   bench/runtimes from the build (static)
#   RUNS       runs of each fast command (default 500)
#   SLOW_RUNS  runs of util-linux hwclock, which waits for the clock's
#              next second (default 12)
#
# The machine is the one of the tests (tests/vm/machine.sh); only the
# init and what is packed differ.
# Under TCG every run is slower than on hardware; the ratios are what
# count. KVM is not used: on this host (itself virtual) it stops the guest
# with an emulation failure.
set -euo pipefail

program=$(realpath "$1")
runtimes=$(realpath "$2")
runs=${3:-500}
slow_runs=${4:-12}
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../tests/vm/machine.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/clksync-vmbench.XXXXXX")
trap 'rm -rf "$work"' EXIT
vm_start "$work"
root=$work/root
vm_add "$root" "$program" /bin/clksync
vm_add "$root" "$runtimes" /bin/runtimes
vm_add "$root" "$here/vm_init.sh" /init
printf 'runs=%d\nslow_runs=%d\n' "$runs" "$slow_runs" >"$root/bench.conf"
# util-linux's hwclock, when this host has it.
hwclock=/usr/sbin/hwclock
[ -x "$hwclock" ] && vm_add_dynamic "$root" "$hwclock" "$hwclock"
vm_boot "$work" "$vm_rtc_base" 900

echo "what each command wrote on its first run:"
sed -n '/^@@output /,/^@@done$/p' "$work/console" | grep -v '^@@bench \|^@@done$' | sed 's/^@@output \(.*\)/  \1:/'
grep '^@@failed ' "$work/console" && exit 1
echo
awk '
  $1 == "@@bench" {
    name = $2
    for (i = 3; i <= NF; i++) { split($i, kv, "="); v[name, kv[1]] = kv[2] }
    order[++n] = name
  }
  END {
    printf "%-26s %6s %12s %12s %10s\n", "command", "runs", "median us", "min us", "peak KiB"
    for (i = 1; i <= n; i++) {
      m = order[i]
      printf "%-26s %6d %12d %12d %10d\n", m, v[m, "runs"], v[m, "median_us"], v[m, "min_us"], v[m, "peak_kib"]
    }
    c = v["clksync_s", "median_us"]; b = v["busybox_hwclock_r", "median_us"]; u = v["util_linux_hwclock_show", "median_us"]
    if (c > 0 && b > 0)
      printf "\nclksync /S / busybox hwclock -r:        %7.2f  (goal <= 1.5: %s)\n", c / b, (c / b <= 1.5 ? "met" : "MISSED")
    if (c > 0 && u > 0)
      printf "util-linux hwclock --show / clksync /S: %7.1f  (goal >= 100: %s)\n", u / c, (u / c >= 100 ? "met" : "MISSED")
  }' "$work/console"
