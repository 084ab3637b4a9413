#!/usr/bin/env bash
# The unit and simulated-PC suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then every libFuzzer target for a bounded
# time. Fails on any sanitizer report, failing test, crash or property
# failure.
#
# usage: tests/sanitize_and_fuzz.sh [SECONDS_PER_FUZZER]   (default 60)
# Needs: cmake, g++, libgtest-dev, clang-14 and libclang-rt-14-dev (libFuzzer).
# Builds in build/asan/ and build/fuzz/, under the tree's one build folder;
# a crashing input is kept in build/fuzz/artifacts/NAME/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
jobs=$(nproc)

export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

sanitizer_report='ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: UndefinedBehaviorSanitizer'

# The whole tree but the benchmarks built with the sanitizers. The DOS
# suites (DOSBox, FreeDOS) and the virtual-machine suite run programs that
# are not built with them, so they are left to the ordinary build.
asan_suite() {
  local build=$root/build/asan log=$root/build/asan/sanitize.log
  cmake -S "$root" -B "$build" -DCLKSYNC_SANITIZE=ON -DCLKSYNC_BENCH=OFF
  cmake --build "$build" -j"$jobs"
  ctest --test-dir "$build" --output-on-failure -j"$jobs" -LE 'dos|freedos|vm' 2>&1 | tee "$log"
  if grep -E -q "$sanitizer_report" "$log"; then
    echo "sanitize: a sanitizer reported; see $log" >&2
    return 1
  fi
}

fuzz_one() {
  local name=$1 max_len=$2 build=$root/build/fuzz
  local corpus=$build/corpus/$name artifacts=$build/artifacts/$name/
  mkdir -p "$corpus" "$artifacts"
  "$build/fuzz_$name" -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$artifacts" \
      "$corpus" "$root/tests/fuzz/corpus/$name" >"$build/fuzz_$name.log" 2>&1
}

fuzz_all() {
  local build=$root/build/fuzz cxx
  cxx=$(command -v clang++-14 || command -v clang++)
  cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_CXX_COMPILER="$cxx"
  cmake --build "$build" -j"$jobs"
  local -A pids=()
  fuzz_one format 300 & pids[format]=$!
  fuzz_one elapsed 64 & pids[elapsed]=$!
  fuzz_one program 20000 & pids[program]=$!
  local name failed=0
  for name in format elapsed program; do
    if wait "${pids[$name]}"; then
      echo "fuzz_$name: $(grep -E '^Done' "$build/fuzz_$name.log")"
    else
      echo "fuzz_$name FAILED; its log, build/fuzz/fuzz_$name.log, ends:" >&2
      tail -n 40 "$build/fuzz_$name.log" >&2
      failed=1
    fi
  done
  return "$failed"
}

asan_suite
fuzz_all
echo "sanitize_and_fuzz: the suite is clean under the sanitizers and every fuzzer ran ${seconds} s without a failure"
