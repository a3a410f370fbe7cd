#!/usr/bin/env bash
# Builds the release tree and runs every benchmark. With --brief each case
# runs only long enough to show that it works and what it prints.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
min_time=0.5
if [ "${1:-}" = "--brief" ]; then min_time=0.01; shift; fi
cmake --preset release >/dev/null
cmake --build --preset release
status=0
for bench in build/release/*_bench; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  if ! "$bench" --benchmark_min_time="$min_time" --benchmark_color=false "$@"; then
    echo "$(basename "$bench") failed" >&2
    status=1
  fi
done
exit $status
