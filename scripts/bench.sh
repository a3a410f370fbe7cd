#!/usr/bin/env bash
# Builds the release tree and runs every benchmark. With --brief each case
# runs only long enough to show that it works and what it prints.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
min_time=0.5
tree=""
while [ $# -gt 0 ]; do
  case "$1" in
    --brief) min_time=0.01; shift ;;
    # A tree configured with the benchmarks on (CI's Clang tree) in place of
    # the release preset's.
    --tree) tree="$2"; shift 2 ;;
    *) break ;;
  esac
done
if [ -z "$tree" ]; then
  cmake --preset release >/dev/null
  tree=build/release
fi
cmake --build "$tree"
status=0
found=0
for bench in "$tree"/*_bench; do
  [ -x "$bench" ] || continue
  found=1
  echo "== $(basename "$bench")"
  if ! "$bench" --benchmark_min_time="$min_time" --benchmark_color=false "$@"; then
    echo "$(basename "$bench") failed" >&2
    status=1
  fi
done
[ "$found" = 1 ] || { echo "bench.sh: no benchmarks in $tree" >&2; exit 1; }
exit $status
