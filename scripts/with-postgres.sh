#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL 15 cluster: made in a temporary
# folder (as the postgres user when run as root), listening on a free
# loopback port, and named to the command by GAME_TEST_POSTGRES_URL. The
# cluster is stopped and removed when the command ends, whatever its end.
# Without PostgreSQL 15 the command runs alone (its PostgreSQL tests skip).
#   scripts/with-postgres.sh ctest --preset debug
set -euo pipefail

PG_BIN=/usr/lib/postgresql/15/bin
if [ ! -x "$PG_BIN/initdb" ]; then
  echo "with-postgres: no PostgreSQL 15 in $PG_BIN; its tests will skip" >&2
  exec "$@"
fi

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

free_port() {
  local port
  for _ in $(seq 1 200); do
    port=$(( 20000 + RANDOM % 30000 ))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
      echo "$port"
      return 0
    fi
  done
  return 1
}

dir=$(mktemp -d "${TMPDIR:-/tmp}/game-pg.XXXXXX")
if [ "$(id -u)" -eq 0 ]; then chown postgres "$dir"; fi
port=$(free_port)

cleanup() {
  as_owner "$PG_BIN/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap cleanup EXIT

as_owner "$PG_BIN/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 >"$dir/initdb.log" 2>&1 ||
  { cat "$dir/initdb.log" >&2; exit 1; }
as_owner "$PG_BIN/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
  -o "-c listen_addresses=127.0.0.1 -p $port -k $dir -c fsync=off -c max_connections=1000" start >/dev/null ||
  { cat "$dir/server.log" >&2; exit 1; }
as_owner "$PG_BIN/createdb" -h 127.0.0.1 -p "$port" -U postgres game_test

export GAME_TEST_POSTGRES_URL="postgresql://postgres@127.0.0.1:$port/game_test"
echo "with-postgres: PostgreSQL 15 on 127.0.0.1:$port"
set +e
"$@"
status=$?
set -e
exit $status
