#!/usr/bin/env bash
# The inner loop: builds the tree in build/ and runs the tests that carry
# no label, the unit tests, the simulated PC and the checks on the host
# (seconds, no virtual machine, DOSBox or package). Arguments go to ctest
# (-R NAME, for instance).
# usage: tests/quick.sh [CTEST_ARGUMENTS...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j8
ctest --test-dir "$root/build" -j8 -LE . --output-on-failure "$@"
