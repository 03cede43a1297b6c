#!/usr/bin/env bash
# Sets up the machine, builds the programs and compiles FILE.c into an object file.
# Usage: ./run.sh FILE.c [compiler options...]
# Standard output is the compiler's alone: the set-up and the build report on
# standard error, and only when they have something to do.
set -euo pipefail
# The repository is where the script really lives, also when it is reached
# through a link.
here="$(cd "$(dirname "$(readlink -f "${BASH_SOURCE[0]}")")" && pwd)"
"$here/tools/setup.sh" >&2
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only the programs and coffdump: the test binaries are built by ./test.sh.
# A build with nothing to do prints nothing.
status=0
cmake --build "$build" --target korvash korvash-extended korvash-traditional prelvash coffdump 2>&1 |
  { grep -v -e 'Re-checking globbed directories' -e '^ninja: no work to do\.$' >&2 || true; } ||
  status=$?
[ "$status" -eq 0 ] || { echo "run.sh: the build failed" >&2; exit "$status"; }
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
