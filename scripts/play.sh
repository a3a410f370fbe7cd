#!/usr/bin/env bash
# Installs what is missing, builds the release tree and starts the game.
# Every argument is passed to the game (see README for its flags); relative
# paths in them are read from the folder this was started in.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
(
  cd "$root"
  bash scripts/deps.sh
  cmake --preset release
  cmake --build --preset release --target game
)
exec "$root/build/release/game" "$@"
