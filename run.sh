#!/usr/bin/env bash
# Sets up the machine, builds the programs and compiles FILE.c into an object file.
# Usage: ./run.sh FILE.c [compiler options...]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/tools/setup.sh"
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the programs and coffdump: the test binaries are built by ./test.sh.
cmake --build "$build" --target korvash korvash-extended korvash-traditional prelvash coffdump
bin="$build/bin"
if [ $# -eq 0 ]; then
  echo "usage: ./run.sh FILE.c [options]"
  echo "programs built in $bin:"
  for p in korvash korvash-extended korvash-traditional prelvash coffdump; do
    [ -x "$bin/$p" ] && echo "  $p"
  done
  exit 0
fi
for p in korvash korvash-extended; do
  if [ -x "$bin/$p" ]; then
    exec "$bin/$p" "$@"
  fi
done
echo "no compiler program has been built yet; programs built in $bin:"
ls "$bin" 2>/dev/null | sed 's/^/  /'
exit 1
