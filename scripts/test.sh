#!/usr/bin/env bash
# Installs what is missing, builds the sanitized debug tree and runs every test;
# the server tests run on SQLite and on a throwaway PostgreSQL 15 cluster.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset debug
cmake --build --preset debug
# Every core: the suites are independent processes.
bash scripts/with-postgres.sh ctest --preset debug -j "$(nproc)" "$@"
