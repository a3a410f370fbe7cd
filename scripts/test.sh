#!/usr/bin/env bash
# Installs what is missing, builds the sanitized debug tree and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset debug
cmake --build --preset debug
# Every core: the suites are independent processes.
ctest --preset debug -j "$(nproc)" "$@"
