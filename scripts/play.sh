#!/usr/bin/env bash
# Installs what is missing, builds the release tree and starts the game.
# Every argument is passed to the game (see README for its flags).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake --preset release
cmake --build --preset release --target game
exec ./build/release/game "$@"
