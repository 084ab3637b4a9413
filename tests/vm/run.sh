#!/usr/bin/env bash
# Boots Debian's cloud kernel in qemu with clksync and busybox in an
# initramfs, runs every case of cases.sh there in one boot and checks what
# each case printed. The clocks set are the virtual machine's own.
# usage: run.sh STATIC_CLKSYNC [--try]
#   --try  runs the cases of try_cases.sh instead and shows on this
#          terminal what the program wrote, colours and all
# The checks need CLKSYNC_VERSION, the version the build gave the program.
set -euo pipefail
shopt -s extglob

program=$(realpath "$1")
mode=${2:-check}
here=$(cd "$(dirname "$0")" && pwd)
cases_file=$here/cases.sh
[ "$mode" = --try ] && cases_file=$here/try_cases.sh
[ "$mode" = --try ] || : "${CLKSYNC_VERSION:?the version the program was built with}"
rtc_base=2024-03-15T10:20:00

kernel=$(ls /boot/vmlinuz-*-cloud-amd64 2>/dev/null | sort -V | tail -n 1)
[ -n "$kernel" ] || { echo "no /boot/vmlinuz-*-cloud-amd64 (linux-image-cloud-amd64)"; exit 1; }
# The machine has no C library, so this must be busybox-static's.
busybox=/bin/busybox
[ -x "$busybox" ] || { echo "no $busybox (busybox-static)"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/clksync-vm.XXXXXX")
trap 'rm -rf "$work"' EXIT

pack_initramfs() {
  local root=$work/root
  mkdir -p "$root"/{bin,etc,usr/share/zoneinfo/America}
  cp "$busybox" "$root/bin/busybox"
  cp "$program" "$root/bin/clksync"
  cp "$here/init.sh" "$root/init"
  cp "$cases_file" "$root/cases.sh"
  chmod 755 "$root/init" "$root/bin/busybox" "$root/bin/clksync"
  cp /usr/share/zoneinfo/America/New_York "$root/usr/share/zoneinfo/America/"
  printf 'root:x:0:0:root:/:/bin/sh\nuser:x:1000:1000:user:/tmp:/bin/sh\n' >"$root/etc/passwd"
  printf 'root:x:0:\nuser:x:1000:\n' >"$root/etc/group"
  (cd "$root" && find . | cpio -o -H newc --quiet -R 0:0) | gzip -1 >"$work/initrd.gz"
}

boot() {
  timeout 300 qemu-system-x86_64 -accel tcg -m 256 -smp 1 \
    -display none -monitor none -serial "file:$work/console.raw" \
    -nic none -no-reboot \
    -rtc "base=$rtc_base,clock=vm" \
    -kernel "$kernel" -initrd "$work/initrd.gz" \
    -append "console=ttyS0 quiet loglevel=0 panic=-1 rdinit=/init" </dev/null
  tr -d '\r' <"$work/console.raw" >"$work/console"
}

# The bytes of stdin with each end of line shown as $ and each escape
# sequence ESC[..X as {..X}.
visible() {
  sed -z 's/\x1b\[\([0-9;]*[A-Za-z]\)/{\1}/g; s/\n/$/g'
}

# Cuts case $1 out of the console into $work/case.{screen,out,err,status}.
cut_case() {
  rm -f "$work"/case.*
  awk -v name="$1" -v dir="$work" '
    $0 == "@@case " name { state = "screen"; first = 1; next }
    state == "screen" && /^@@status / { print $2 > (dir "/case.status"); state = "gap"; next }
    state == "screen" { printf "%s%s", (first ? "" : "\n"), $0 > (dir "/case.screen"); first = 0; next }
    state == "gap" && $0 == "@@stdout" { state = "out"; next }
    state == "out" && $0 == "@@stderr" { state = "err"; next }
    state == "err" && $0 == "@@end" { exit }
    state == "out" { print > (dir "/case.out.hex") }
    state == "err" { print > (dir "/case.err.hex") }
  ' "$work/console"
  touch "$work"/case.{screen,out.hex,err.hex}
  "$busybox" xxd -r -p "$work/case.out.hex" >"$work/case.out"
  "$busybox" xxd -r -p "$work/case.err.hex" >"$work/case.err"
}

failures=0
cases=0

expect() {
  local name=$1 what=$2 got=$3 want=$4
  [[ $got == $want ]] && return 0
  printf 'FAIL %s: %s\n  got:  %s\n  want: %s\n' "$name" "$what" "$got" "$want"
  return 1
}

testing() {
  local name=$1 status=$3 want_out=$4 want_err=$5 want_screen=$6 ok=0
  cases=$((cases + 1))
  cut_case "$name"
  if [ ! -s "$work/case.status" ]; then
    echo "FAIL $name: no result on the console"
    failures=$((failures + 1))
    return
  fi
  expect "$name" status "$(cat "$work/case.status")" "$status" || ok=1
  expect "$name" stdout "$(visible <"$work/case.out")" "$want_out" || ok=1
  expect "$name" stderr "$(visible <"$work/case.err")" "$want_err" || ok=1
  expect "$name" screen "$(visible <"$work/case.screen")" "$want_screen" || ok=1
  if [ "$ok" = 0 ]; then echo "ok   $name"; else failures=$((failures + 1)); fi
}

# Shows case $1 as the program's user would have seen it.
show() {
  cut_case "$1"
  printf '\n--- %s\n' "$2"
  # Clearing this terminal would wipe the runs shown before.
  sed 's/\x1b\[H\x1b\[2J/[screen cleared]\n/' "$work/case.screen"
  [ -z "$(tail -c 1 "$work/case.screen")" ] || echo
  printf -- '--- standard output:\n'
  cat "$work/case.out"
  printf -- '--- standard error:\n'
  cat "$work/case.err"
  printf -- '--- exit status %s\n' "$(cat "$work/case.status" 2>/dev/null)"
}

pack_initramfs
boot
grep -q '^@@done$' "$work/console" || { echo "FAIL the machine did not finish its cases:"; tail -n 40 "$work/console"; exit 1; }
if [ "$mode" = --try ]; then
  testing() { show "$1" "$2"; }
  . "$cases_file"
  exit 0
fi
. "$cases_file"
echo "$cases cases, $failures failed"
[ "$failures" = 0 ]
