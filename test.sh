#!/usr/bin/env bash
# Sets up the machine, builds the release programs and everything with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test
# through CTest.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/setup.sh"
# The release tree of ./run.sh: most program runs start its compilers, and
# the sanitized tree brings them up to date before the runs.
release="$here/build/release"
cmake -S "$here" -B "$release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
build="$here/build/sanitize"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKORVASH_SANITIZE=ON \
      -DKORVASH_RUN_BUILD_DIR="$release" >/dev/null
cmake --build "$build"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
# A quarter as many test jobs as cores: every test starts sanitized processes,
# and on these machines the cores share so much that the CPU time of each test
# grows with every further job (measured on 8 cores over 295 program runs:
# 2 jobs 65 CPU-seconds in 33 s, 3 jobs 79 in 27 s, 4 jobs 96 in 25 s; the
# whole suite at 3 jobs: 119 CPU-minutes, at the edge of its budget).
jobs=$(( $(nproc) / 4 ))
[ "$jobs" -ge 2 ] || jobs=2
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
