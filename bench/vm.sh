#!/usr/bin/env bash
# Whole runs in the virtual machine of tests/vm: clksync /S beside
# util-linux hwclock --hctosys and busybox hwclock -s, each setting the
# system clock from the RTC, interleaved round by round in one boot (so
# that a shared host's changing load falls on all of them alike). After
# each run the system clock's offset from the RTC's next edge is taken;
# prints for each command the offset (mean, spread, p99 of its size), the
# run's time (mean, max) and its peak memory, against the goals.
# usage: vm.sh STATIC_CLKSYNC [ROUNDS]      (default 60 rounds)
#   CLKSYNC_VM_ARCH=arm64 CLKSYNC_VM_ROOT=/opt/clksync/arm64 for arm64
#   (STATIC_CLKSYNC then of the arm64 build).
#
# The machine is the one of the tests (tests/vm/machine.sh); only the
# init and what is packed differ. Before each run the command sleeps a
# random part of a second, so that runs start anywhere in the RTC's
# second, and the system clock is put some seconds off the RTC.
# Under TCG every run is slower than on hardware. KVM is not used: on
# this host (itself virtual) it stops the guest with an emulation failure.
set -euo pipefail

program=$(realpath "$1")
rounds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)

. "$here/../tests/vm/machine.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/clksync-vmbench.XXXXXX")
trap 'rm -rf "$work"' EXIT
vm_start "$work"
root=$work/root
# The helper that runs a command and takes the offset, for the machine's
# architecture.
compiler=g++
[ "$vm_arch" = arm64 ] && [ "$(dpkg --print-architecture)" != arm64 ] && compiler=aarch64-linux-gnu-g++
"$compiler" -O2 -static -o "$work/edge_offset" "$here/edge_offset.cpp"
vm_add "$root" "$program" /bin/clksync
vm_add "$root" "$work/edge_offset" /bin/edge_offset
vm_add "$root" "$here/vm_init.sh" /init
printf 'rounds=%d\n' "$rounds" >"$root/bench.conf"
vm_add_dynamic "$root" /sbin/hwclock /usr/sbin/hwclock
vm_boot "$work" "$vm_rtc_base" 1800

echo "$vm_arch, $rounds rounds, one run of each command a round:"
awk '
  $1 == "@@failed" { failed[$2]++ }
  $1 == "@@run" {
    name = $2
    if (!(name in count)) order[++n] = name
    k = ++count[name]
    for (i = 3; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
    off[name, k] = v["offset_us"] / 1000; run[name, k] = v["run_us"] / 1e6
    if (v["peak_kib"] > peak[name]) peak[name] = v["peak_kib"]
  }
  function p99(name, c,    i, j, t, a) {
    for (i = 1; i <= c; i++) a[i] = off[name, i] < 0 ? -off[name, i] : off[name, i]
    for (i = 2; i <= c; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    i = int(0.99 * c); if (i < 0.99 * c) i++
    return a[i]
  }
  END {
    printf "%-28s %5s %10s %9s %10s %10s %10s %8s %9s\n", "command", "runs", "mean ms", "sd ms",
           "min ms", "max ms", "p99 |ms|", "mean s", "max s"
    for (o = 1; o <= n; o++) {
      m = order[o]; c = count[m]; s = 0; ss = 0; lo = 1e9; hi = -1e9; rs = 0; rmax = 0
      for (i = 1; i <= c; i++) {
        x = off[m, i]; s += x; ss += x * x; if (x < lo) lo = x; if (x > hi) hi = x
        rs += run[m, i]; if (run[m, i] > rmax) rmax = run[m, i]
      }
      mean = s / c; sd = sqrt((ss / c - mean * mean) > 0 ? ss / c - mean * mean : 0)
      printf "%-28s %5d %10.1f %9.1f %10.1f %10.1f %10.1f %8.3f %9.3f   peak %d KiB, %d failed\n", m, c, mean, sd,
             lo, hi, p99(m, c), rs / c, rmax, peak[m], failed[m]
      if (m == "clksync_s") { cp = p99(m, c); cm = rs / c; cx = rmax }
    }
    printf "\nclksync: p99 |offset| %.1f ms (goal <= 10: %s), mean run %.3f s (goal <= 0.55: %s), max run %.3f s (goal <= 1.1: %s)\n",
           cp, (cp <= 10 ? "met" : "MISSED"), cm, (cm <= 0.55 ? "met" : "MISSED"), cx, (cx <= 1.1 ? "met" : "MISSED")
  }' "$work/console"
