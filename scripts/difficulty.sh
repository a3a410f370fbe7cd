#!/usr/bin/env bash
# The difficulty curve: the Smart and the Normal bot play every shipped level,
# the king levels too, a number of seeded times in the release build, and the
# win rates go into a table by level.
#
#   bash scripts/difficulty.sh                 20 plays each, writes docs/difficulty.md
#   bash scripts/difficulty.sh --check --plays 4
#                                              the content check: prints the table and
#                                              fails (status 1) when no play of a level
#                                              wins, or when the Normal bot's win rate
#                                              jumps by more than 30 points between
#                                              neighbouring levels (king levels stand
#                                              apart: a clock and a house, no goals)
#
# Options: --plays N (default 20), --seed N (default 7), --out FILE (the table;
# default docs/difficulty.md, none with --check), --game PATH (a built game;
# default: the release tree's, built when missing), --max-jump P (default 30).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
plays=20
seed=7
check=0
out=""
game=""
max_jump=30
while [ $# -gt 0 ]; do
  case "$1" in
    --plays) plays="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --check) check=1; shift ;;
    --out) out="$2"; shift 2 ;;
    --game) game="$2"; shift 2 ;;
    --max-jump) max_jump="$2"; shift 2 ;;
    *) echo "difficulty.sh: unknown option '$1'" >&2; exit 2 ;;
  esac
done
for n in "$plays" "$seed" "$max_jump"; do
  case "$n" in ''|*[!0-9]*) echo "difficulty.sh: '$n' is no whole number" >&2; exit 2 ;; esac
done
[ "$plays" -ge 1 ] || { echo "difficulty.sh: --plays needs 1 or more" >&2; exit 2; }
if [ -z "$out" ] && [ "$check" = 0 ]; then out="$root/docs/difficulty.md"; fi
if [ -z "$game" ]; then
  game="$root/build/release/game"
  if [ ! -x "$game" ]; then
    (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target game)
  fi
fi
[ -x "$game" ] || { echo "difficulty.sh: no game at $game" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Both bots at once, each on a data folder of its own.
pids=()
for bot in Smart Normal; do
  mkdir -p "$work/$bot"
  "$game" --bot --levels all --plays "$plays" --passes 0 --bot-level "$bot" --seed "$seed" \
    --data-dir "$work/$bot/data" --out "$work/$bot/out" \
    >"$work/$bot/stdout" 2>"$work/$bot/stderr" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=$?; done
if [ "$status" != 0 ]; then
  for bot in Smart Normal; do cat "$work/$bot/stderr" >&2; done
  echo "difficulty.sh: the bot run failed (status $status)" >&2
  exit 1
fi

# "Zone 1 Level 20(10009): 20 plays, 18 won, 1 almost won, 1 failed, win rate 90%"
parse() {
  sed -n 's/^Zone \([0-9]*\) Level \(-\{0,1\}[0-9]*\)(\([0-9]*\)): \([0-9]*\) plays, \([0-9]*\) won, .*/\3 \1 \2 \4 \5/p' "$1"
}
parse "$work/Smart/stdout" | sort -k1,1 >"$work/smart.txt"
parse "$work/Normal/stdout" | sort -k1,1 >"$work/normal.txt"
join "$work/smart.txt" "$work/normal.txt" | sort -n >"$work/joined.txt"
[ -s "$work/joined.txt" ] || { echo "difficulty.sh: the bot reported no level" >&2; exit 1; }

# id zone number smartPlays smartWins zone number normalPlays normalWins, plus the level's type.
while read -r id zone number sp sw _ _ np nw; do
  file="$root/assets/Zones/zone$zone/level$(printf '%05d' "$((10#$id))").xml"
  type="$(sed -n 's/.*<type value="\([A-Za-z]*\)".*/\1/p' "$file" 2>/dev/null | head -n 1)"
  echo "$id $zone $number $sp $sw $np $nw ${type:-?}"
done <"$work/joined.txt" >"$work/table.txt"

table() {
  echo "| level | id | zone | type | Smart wins | Smart | Normal wins | Normal | Normal change |"
  echo "| ---: | ---: | ---: | --- | ---: | ---: | ---: | ---: | ---: |"
  awk '{
    smart = int($5 * 100 / $4); normal = int($7 * 100 / $6);
    king = $8 == "King";
    change = (king || !seen) ? "" : sprintf("%+d", normal - prev);
    printf "| %d | %d | %d | %s | %d/%d | %d %% | %d/%d | %d %% | %s |\n", $3, $1, $2 + 1, $8, $5, $4, smart, $7, $6, normal, change;
    if (!king) { prev = normal; seen = 1 }
  }' "$work/table.txt"
}

if [ -n "$out" ]; then
  {
    echo "# The difficulty curve"
    echo
    echo "Written by \`scripts/difficulty.sh\` (do not edit by hand): the Smart and the"
    echo "Normal bot (docs/devtools.md) played every shipped level, the king levels"
    echo "too, $plays times each in the release build, seed $seed, the levels in id"
    echo "order. \"Normal change\" is the step from the level before, king levels"
    echo "apart (a king level is won when its house is built in time). The content"
    echo "check (\`scripts/difficulty.sh --check\`, which CI runs) keeps every level,"
    echo "king levels included, won by some play and no step above $max_jump points."
    echo
    table
  } >"$out"
  echo "difficulty.sh: wrote $out"
else
  table
fi

if [ "$check" = 1 ]; then
  problems="$(awk -v jump="$max_jump" '{
    normal = int($7 * 100 / $6);
    if ($5 + $7 == 0) printf "level %d (id %d): no play won\n", $3, $1;
    if ($8 == "King") next;
    if (seen && (normal - prev > jump || prev - normal > jump))
      printf "level %d (id %d): the Normal win rate goes from %d %% to %d %%\n", $3, $1, prev, normal;
    prev = normal; seen = 1
  }' "$work/table.txt")"
  if [ -n "$problems" ]; then
    echo "$problems" >&2
    echo "difficulty.sh: the content check failed" >&2
    exit 1
  fi
  echo "difficulty.sh: every level is won and the Normal win rate moves by at most $max_jump points"
fi
