#!/usr/bin/env bash
# Builds clksync and runs it in a virtual machine (qemu), whose clocks it
# may set, and shows what it wrote on the terminal there.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" --target clksync-static -j"$(nproc)" >/dev/null
exec bash "$root/tests/vm/run.sh" --try "$root/build/platform/linux/clksync-static"
