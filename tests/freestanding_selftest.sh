#!/usr/bin/env bash
# The freestanding check must reject each of these core files.
# usage: freestanding_selftest.sh CXX CHECK SOURCE_ROOT
set -u
cxx=$1 check=$2 root=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect_rejected() {  # name, what the report must name, source text
  printf '%s\n' "$3" > "$work/$1.cpp"
  if "$check" "$cxx" "$root" "$work/$1.cpp" > "$work/$1.log" 2>&1; then
    echo "FAIL the check accepted $1"
    failures=$((failures + 1))
  elif ! grep -q -e "$2" "$work/$1.log"; then
    echo "FAIL $1 was rejected, but not for $2:"; cat "$work/$1.log"
    failures=$((failures + 1))
  else
    echo "ok: rejected $1 ($2)"
  fi
}

expect_accepted() {
  printf '%s\n' "$2" > "$work/$1.cpp"
  if "$check" "$cxx" "$root" "$work/$1.cpp" > "$work/$1.log" 2>&1; then
    echo "ok: accepted $1"
  else
    echo "FAIL the check rejected $1:"; cat "$work/$1.log"
    failures=$((failures + 1))
  fi
}

expect_accepted plain      '#include <stdint.h>
int32_t Twice(int32_t n) { return n * 2; }'
expect_accepted platform   '#include "platform/platform.h"
double Half(int32_t n) { PlatClearScreen(); return n * 0.5; }'
expect_rejected new_object   '_Znwj'       'struct S { int a; }; S *Make() { return new S; }'
expect_rejected std_string   'header'      '#include <string>
unsigned Size(const std::string &s) { return s.size(); }'
expect_rejected constructor  'init_array'  '#include "platform/platform.h"
struct Count { int n; Count() : n(PlatArgCount()) {} };
Count counted;'
expect_rejected long_division '__udivdi3'  '#include <stdint.h>
uint64_t Divide(uint64_t a, uint64_t b) { return a / b; }'
expect_rejected local_static 'guard'       '#include "platform/platform.h"
int Once() { static int t = PlatArgCount(); return t; }'
expect_rejected c_library    'puts'        'int puts(const char *); int Say() { return puts("x"); }'

[ "$failures" = 0 ]
