#!/usr/bin/env bash
# Inspects objects of the DOS build and fails when they need anything but
# the platform services, the memory routines and the soft-float helpers,
# carry start-up constructors or function-local statics, or were compiled
# from a header outside the source tree other than the compiler's own
# <stdint.h> and <stddef.h> (read from the compiler's dependency file
# beside each object).
# usage: freestanding_check.sh SOURCE_ROOT OBJECT_LIST
#   OBJECT_LIST names the objects, one a line (the DOS build writes
#   dos_core.objects for the core).
set -u
root=$1 list=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

allowed_symbols='^(Plat[A-Za-z]+|memcpy|memset|memmove|__[a-z]+[sd]f[a-z]*[0-9]?)$'
allowed_headers='/(stdint|stdint-gcc|stddef)\.h$'
status=0

mapfile -t objects < "$list"
if [ "${#objects[@]}" = 0 ]; then
  echo "FAIL $list names no objects"
  exit 1
fi
for obj in "${objects[@]}"; do
  if [ ! -f "$obj" ] || [ ! -f "$obj.d" ]; then
    echo "FAIL $obj or its dependency file $obj.d is missing"
    status=1
    continue
  fi
  # The rule's target, then its prerequisites: the source and its headers.
  bad=$(sed 's/\\$//' "$obj.d" | tr -s ' \t' '\n\n' | tail -n +2 | grep -v '^$' |
        grep -v "^$root/" | grep -v -E "$allowed_headers")
  if [ -n "$bad" ]; then
    echo "FAIL $obj includes headers the DOS platform does not have:"
    echo "$bad" | sed 's/^/  /'
    status=1
  fi
done
[ "$status" = 0 ] || exit 1

ld -m elf_i386 -r -o "$work/all.o" "${objects[@]}" || exit 1
undefined=$(nm -u "$work/all.o" | awk '{print $2}' | grep -v -E "$allowed_symbols")
if [ -n "$undefined" ]; then
  echo "FAIL the objects need symbols no DOS platform provides:"
  echo "$undefined" | sed 's/^/  /'
  status=1
fi
sections=$(objdump -h "$work/all.o" | awk '{print $2}' |
           grep -E '^\.(init_array|fini_array|ctors|dtors|tbss|tdata)')
if [ -n "$sections" ]; then
  echo "FAIL the objects have start-up or thread sections: $sections"
  status=1
fi
guards=$(nm "$work/all.o" | awk '$3 ~ /^_ZGV/ {print $3}')
if [ -n "$guards" ]; then
  echo "FAIL the objects have function-local statics (guard variables): $guards"
  status=1
fi
[ "$status" = 0 ] && echo "ok: ${#objects[@]} objects are freestanding"
exit "$status"
