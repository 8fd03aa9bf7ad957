#!/usr/bin/env bash
# Local PostgreSQL cluster in a folder of ours, for the demo and the tests.
#   db/cluster.sh start DIR [PORT]   create (first time) and start; prints nothing on success
#   db/cluster.sh stop DIR
#   db/cluster.sh status DIR
# The server listens on a Unix socket inside DIR and on 127.0.0.1:PORT
# (PISTAGEM_PG_LISTEN='' keeps it to the socket, as the tests do).
# PostgreSQL refuses to run as root, so as root the server runs as the
# 'postgres' system user (created by the Debian package).
set -euo pipefail
cmd=${1:?usage: cluster.sh start|stop|status DIR [PORT]}
dir=${2:?usage: cluster.sh start|stop|status DIR [PORT]}
port=${3:-${PGPORT:-55432}}
bindir=$(ls -d /usr/lib/postgresql/15/bin 2>/dev/null || dirname "$(command -v pg_ctl)")

as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$cmd" in
start)
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  if [ "$(id -u)" = 0 ]; then chown postgres:postgres "$dir"; chmod 0700 "$dir"; fi
  if [ ! -f "$dir/data/PG_VERSION" ]; then
    as_owner "$bindir/initdb" -D "$dir/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log" >&2; exit 1; }
    # The administrator logs in through the socket without a password; every
    # other role proves its password, so the password dialog means something.
    cat >"$dir/data/pg_hba.conf" <<HBA
local   all   postgres                  trust
local   all   all                       scram-sha-256
host    all   all       127.0.0.1/32    scram-sha-256
host    all   all       ::1/128         scram-sha-256
HBA
    cat >>"$dir/data/postgresql.conf" <<CONF
listen_addresses = '${PISTAGEM_PG_LISTEN-127.0.0.1}'
port = $port
unix_socket_directories = '$dir'
fsync = off
synchronous_commit = off
full_page_writes = off
max_connections = 200
timezone = 'America/Sao_Paulo'
log_timezone = 'UTC'
CONF
  fi
  if ! as_owner "$bindir/pg_ctl" -D "$dir/data" status >/dev/null 2>&1; then
    as_owner "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -o "-p $port" -w -t 60 start >/dev/null \
      || { tail -20 "$dir/server.log" >&2; exit 1; }
  fi
  ;;
stop)
  [ -f "$dir/data/PG_VERSION" ] && as_owner "$bindir/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null 2>&1 || true
  ;;
status)
  as_owner "$bindir/pg_ctl" -D "$dir/data" status
  ;;
*) echo "unknown command $cmd" >&2; exit 2 ;;
esac
