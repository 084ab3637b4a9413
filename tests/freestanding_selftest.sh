#!/usr/bin/env bash
# The freestanding check must accept plain code and reject each sample of
# what the core may not use, built by the tests' DOS build (tests/freestanding/,
# targets freestanding_NAME). A sample the DOS build cannot compile at all
# counts as rejected when the compiler names the reason.
# usage: freestanding_selftest.sh CHECK SOURCE_ROOT DOS_BUILD
set -u
check=$1 root=$2 dos=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

judge() {  # sample name; prints the build's or the check's verdict
  if ! cmake --build "$dos" --target "freestanding_$1" > "$work/$1.log" 2>&1; then
    echo "build refused"
  elif "$check" "$root" "$dos/freestanding_$1.objects" > "$work/$1.log" 2>&1; then
    echo accepted
  else
    echo rejected
  fi
}

expect() {  # sample name, accepted or what the report must name
  local verdict
  verdict=$(judge "$1")
  if [ "$2" = accepted ]; then
    if [ "$verdict" = accepted ]; then
      echo "ok: accepted $1"
    else
      echo "FAIL $1: $verdict:"; cat "$work/$1.log"
      failures=$((failures + 1))
    fi
  elif [ "$verdict" = accepted ]; then
    echo "FAIL the check accepted $1"
    failures=$((failures + 1))
  elif ! grep -q -e "$2" "$work/$1.log"; then
    echo "FAIL $1: $verdict, but not for $2:"; cat "$work/$1.log"
    failures=$((failures + 1))
  else
    echo "ok: $verdict $1 ($2)"
  fi
}

expect plain         accepted
expect platform      accepted
expect new_object    '_Znwj'
expect std_string    'include/c++/.*/string'
expect var_args      'stdarg.h'
expect constructor   'init_array'
expect long_division '__udivdi3'
expect local_static  'guard'
expect c_library     'puts'

[ "$failures" = 0 ]
