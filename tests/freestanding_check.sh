#!/usr/bin/env bash
# Builds the given core sources as the DOS build does and fails when they
# need anything but the platform services, the memory routines and the
# soft-float helpers, or when they carry start-up constructors.
# usage: freestanding_check.sh CXX SOURCE_ROOT FILE...
set -u
cxx=$1 root=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

flags=(-m16 -march=i386 -Os -ffreestanding -fno-pie -fno-pic -fno-exceptions
       -fno-rtti -fno-asynchronous-unwind-tables -fno-threadsafe-statics
       -fno-stack-protector -mgeneral-regs-only -std=c++20 -Wall -Wextra -Werror)
allowed='^(Plat[A-Za-z]+|memcpy|memset|memmove|__[a-z]+[sd]f[a-z]*[0-9]?)$'
status=0

for src in "$@"; do
  bad=$(grep -n -E '^\s*#\s*include\s*<' "$src" | grep -v -E '<(stdint|stddef)\.h>')
  if [ -n "$bad" ]; then
    echo "FAIL $src includes a header the DOS build does not have: $bad"
    status=1
  fi
  obj="$work/$(basename "$src").o"
  if ! "$cxx" "${flags[@]}" -I "$root" -c "$src" -o "$obj"; then
    echo "FAIL $src does not compile freestanding"
    status=1
  fi
done
[ "$status" = 0 ] || exit 1

ld -m elf_i386 -r -o "$work/core.o" "$work"/*.cpp.o || exit 1
undefined=$(nm -u "$work/core.o" | awk '{print $2}' | grep -v -E "$allowed")
if [ -n "$undefined" ]; then
  echo "FAIL the core needs symbols no DOS platform provides:"
  echo "$undefined" | sed 's/^/  /'
  status=1
fi
sections=$(objdump -h "$work/core.o" | awk '{print $2}' |
           grep -E '^\.(init_array|fini_array|ctors|dtors|tbss|tdata)')
if [ -n "$sections" ]; then
  echo "FAIL the core has start-up or thread sections: $sections"
  status=1
fi
guards=$(nm "$work/core.o" | awk '$3 ~ /^_ZGV/ {print $3}')
if [ -n "$guards" ]; then
  echo "FAIL the core has function-local statics (guard variables): $guards"
  status=1
fi
[ "$status" = 0 ] && echo "ok: $# core sources build freestanding"
exit "$status"
