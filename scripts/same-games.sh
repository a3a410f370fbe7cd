#!/usr/bin/env bash
# The same seed plays the same game whichever compiler built it: the seeded
# bot plays every level in two built games (by default the GCC release tree
# and the Clang release tree that CI builds) and the result files are
# compared game by game. The first game that differs is printed and the
# status is 1.
#
#   bash scripts/same-games.sh [--plays N] [--seed N] [--levels LIST] [GAME_A GAME_B]
#
# Defaults: 3 plays a level, seed 7, every level, build/release/game and
# build/clang-release/game. The play's time span is left out of the
# comparison; everything else of a result line must match.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
plays=3
seed=7
levels=all
games=()
while [ $# -gt 0 ]; do
  case "$1" in
    --plays) plays="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --levels) levels="$2"; shift 2 ;;
    --*) echo "same-games.sh: unknown option '$1'" >&2; exit 2 ;;
    *) games+=("$1"); shift ;;
  esac
done
if [ "${#games[@]}" = 0 ]; then games=("$root/build/release/game" "$root/build/clang-release/game"); fi
[ "${#games[@]}" = 2 ] || { echo "same-games.sh: give two games or none" >&2; exit 2; }
for game in "${games[@]}"; do
  [ -x "$game" ] || { echo "same-games.sh: no game at $game" >&2; exit 2; }
done

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Both at once, each on a data folder of its own.
pids=()
for i in 0 1; do
  mkdir -p "$work/$i"
  "${games[$i]}" --bot --levels "$levels" --plays "$plays" --passes 0 --bot-level Smart --seed "$seed" \
    --data-dir "$work/$i/data" --out "$work/$i/out" >"$work/$i/stdout" 2>"$work/$i/stderr" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=$?; done
if [ "$status" != 0 ]; then
  for i in 0 1; do cat "$work/$i/stderr" >&2; done
  echo "same-games.sh: a bot run failed (status $status)" >&2
  exit 1
fi

# One run folder each (named by the time it started); the files by level.
run() { find "$work/$1/out" -mindepth 1 -maxdepth 1 -type d | head -n 1; }
a="$(run 0)"
b="$(run 1)"
[ -n "$a" ] && [ -n "$b" ] || { echo "same-games.sh: a bot run wrote no results" >&2; exit 1; }
# A result line without its time span (the debug number, the state history,
# the counts, the score and the result stay).
lines() { sed 's/ TimeSpan=[^ ]*//' "$1"; }

files=0
games_compared=0
while IFS= read -r name; do
  files=$((files + 1))
  if [ ! -f "$b/$name" ]; then
    echo "same-games.sh: '$name' only from ${games[0]}" >&2
    exit 1
  fi
  lines "$a/$name" >"$work/a.txt"
  lines "$b/$name" >"$work/b.txt"
  if ! cmp -s "$work/a.txt" "$work/b.txt"; then
    line="$( (cmp "$work/a.txt" "$work/b.txt" 2>/dev/null || true) | sed -n 's/.* line \([0-9]*\).*/\1/p')"
    line="${line:-1}"
    echo "same-games.sh: '$name', game $line, plays differently:" >&2
    echo "  ${games[0]}: $(sed -n "${line}p" "$work/a.txt")" >&2
    echo "  ${games[1]}: $(sed -n "${line}p" "$work/b.txt")" >&2
    exit 1
  fi
  games_compared=$((games_compared + $(grep -c '^GameStateCtrl{' "$work/a.txt" || true)))
done < <(cd "$a" && find . -type f -name '*.txt' | sed 's|^\./||' | sort)
[ "$files" -gt 0 ] || { echo "same-games.sh: no result files" >&2; exit 1; }
if [ "$(cd "$b" && find . -type f -name '*.txt' | wc -l)" != "$files" ]; then
  echo "same-games.sh: the runs wrote different sets of files" >&2
  exit 1
fi
echo "same-games.sh: $games_compared games on $files levels played the same in both builds"
