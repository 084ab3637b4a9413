#!/usr/bin/env bash
# Sizes of the built programs, in bytes: CLKSYNC.COM as it is, against
# its goal (tests/dos/check_size.sh holds it), the flat image it unpacks and its unpacker, and the
# Linux program stripped, dynamic and static.
# usage: sizes.sh [BUILD_DIR]   (default: build beside this folder)
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
work=$(mktemp -d "${TMPDIR:-/tmp}/clksync-sizes.XXXXXX")
trap 'rm -rf "$work"' EXIT

bytes() { stat -c %s "$1"; }

com=$build/CLKSYNC.COM
if [ -f "$com" ]; then
  size=$(bytes "$com")
  goal_check=$(dirname "$0")/../tests/dos/check_size.sh
  report=$(sh "$goal_check" "$com") && verdict=met || verdict=MISSED
  goal=$(printf '%s' "$report" | sed 's/.*(\(.*\))/\1/')
  printf '%-34s %8d bytes  %s: %s\n' CLKSYNC.COM "$size" "$goal" "$verdict"
  # What it is made of: the unpacker, then the packed stream of the
  # program's flat image.
  for file in CLKSYNC.UNP UNPACK.BIN; do
    [ -f "$build/$file" ] && printf '%-34s %8d bytes\n' "$file" "$(bytes "$build/$file")"
  done
  if [ -f "$build/UNPACK.BIN" ]; then
    printf '%-34s %8d bytes\n' "CLKSYNC.COM stream" "$((size - $(bytes "$build/UNPACK.BIN")))"
  fi
else
  printf '%-34s absent (no DOS build in %s)\n' CLKSYNC.COM "$build"
fi

# The stripped copy is what an install would ship; the unstripped size
# counts debugging information as well.
linux() {
  local name=$1 file=$2
  if [ ! -f "$file" ]; then
    printf '%-34s absent (%s)\n' "$name" "$file"
    return
  fi
  strip -o "$work/stripped" "$file"
  printf '%-34s %8d bytes  (unstripped %d)\n' "$name, stripped" "$(bytes "$work/stripped")" "$(bytes "$file")"
}
linux "clksync (dynamic)" "$build/clksync"
linux "clksync-static" "$build/platform/linux/clksync-static"
