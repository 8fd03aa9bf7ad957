#!/usr/bin/env bash
# The demo database: a cluster in var/demo-db (127.0.0.1:55432), the
# schema of db/ and the demo plant of db/demo/. The demo login's password
# is made at random the first time and kept, with the other connection
# settings, in a file only its owner can read.
#   scripts/demo-db.sh                  start and load (idempotent)
#   scripts/demo-db.sh --settings-file  print the settings file's path
#   scripts/demo-db.sh --stop
#   scripts/demo-db.sh --remove         stop it and delete its cluster (the next start makes it afresh)
# PISTAGEM_DEMO_COMPANY (default 1) is the company the module opens on; each
# start writes it to the settings file. The cluster keeps PostgreSQL's
# durable settings: a plant may run on it. One start at a time loads a demo
# folder; another waits for it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${PISTAGEM_DEMO_DIR:-$root/var/demo-db}
port=${PISTAGEM_DEMO_PORT:-55432}
settings=$root/var/demo-settings.txt
company=${PISTAGEM_DEMO_COMPANY:-1}
case "$company" in
  *[!0-9]* | "") echo "PISTAGEM_DEMO_COMPANY must be a company code (digits): $company" >&2; exit 1 ;;
esac
cluster=$root/db/cluster.sh
# The stop command names this demo's folder when it is not the default one,
# so that a second demo's message does not stop the first.
stop="./scripts/demo-db.sh --stop"
[ "$dir" = "$root/var/demo-db" ] || stop="PISTAGEM_DEMO_DIR=$(printf %q "$dir") $stop"
# Where the demo's data is when that is not its folder (as root, a folder
# the server's user cannot enter: the folder is a link there).
kept() {
  local real
  real=$("$cluster" where "$dir")
  if [ -L "$dir" ] || [ "$real" != "$(realpath -m -- "$dir")" ]; then echo "its data in $real"; fi
}
case "${1:-}" in
  --settings-file) echo "$settings"; exit 0 ;;
  --stop | --remove)
    state=0
    "$cluster" status "$dir" >/dev/null 2>&1 || state=$?
    if [ "$state" != 0 ] && [ "$state" != 3 ]; then
      echo "==> No demo database in $dir: nothing to ${1#--} (is PISTAGEM_DEMO_DIR the folder it was started with?)" >&2
      exit 1
    fi
    k=$(kept)
    if [ "$1" = --remove ]; then
      "$cluster" remove "$dir"
      echo "==> Demo database removed ($dir${k:+, $k}); the next start makes it afresh."
    elif [ "$state" = 0 ]; then
      "$cluster" stop "$dir"
      echo "==> Demo database stopped ($dir${k:+, $k})."
    else
      echo "==> The demo database in $dir was not running${k:+ ($k)}."
    fi
    exit 0
    ;;
  "") ;;
  *) echo "usage: scripts/demo-db.sh [--stop | --remove | --settings-file]" >&2; exit 2 ;;
esac
# A demo that runs on another port, or a port another program holds, is
# said in words before anything is made, and again once a start that was
# waited for has ended.
check_port() {
  local running
  if running=$("$cluster" port "$dir" 2>/dev/null); then
    if [ "$running" != "$port" ]; then
      echo "==> The demo database in $dir already runs on 127.0.0.1:$running, not on $port." \
        "Reach it with PISTAGEM_DEMO_PORT=$running, or stop it first with $stop" >&2
      exit 1
    fi
  elif (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "==> 127.0.0.1:$port is taken by another program (another demo's or another server's):" \
      "choose another port with PISTAGEM_DEMO_PORT (for example PISTAGEM_DEMO_PORT=55440 ./scripts/run.sh)" >&2
    exit 1
  fi
}
check_port
mkdir -p "$root/var"
real=$("$cluster" folder "$dir")
# One start at a time per demo folder: a second one waits for the first to
# end its load (two loads side by side fail on each other's rows).
exec 9<"$real"
if ! flock -n 9; then
  echo "==> Another start is making or loading the demo database in $dir: waiting for it to end"
  flock 9
  check_port
fi
k=$(kept)
if [ -f "$real/data/PG_VERSION" ]; then
  echo "==> Starting the demo database on 127.0.0.1:$port ($dir${k:+, $k})"
else
  echo "==> Making and starting the demo database on 127.0.0.1:$port ($dir${k:+, $k})"
  [ ! -L "$dir" ] || echo "    (the server runs as postgres, which cannot enter $(dirname "$dir"): its data is kept where it can)"
fi
# the server must not hold the lock for as long as it runs
if ! PISTAGEM_PG_THROWAWAY='' "$cluster" start "$dir" "$port" 9<&-; then
  if tail -20 "$real/server.log" 2>/dev/null | grep -q "already in use"; then
    echo "==> Port $port is taken: choose another with PISTAGEM_DEMO_PORT." >&2
  fi
  exit 1
fi
# The server keeps this machine's time zone, so that its sysdate and the
# host's clock agree (forms refuse to open when they differ by 3 hours).
zone=${TZ:-}
zone=${zone#:}
case "$zone" in /*|"") zone=$(timedatectl show -p Timezone --value 2>/dev/null || true) ;; esac
if [ -z "$zone" ] && [ -L /etc/localtime ]; then zone=$(readlink -f /etc/localtime | sed 's#.*/zoneinfo/##'); fi
[ -n "$zone" ] || zone=$(cat /etc/timezone 2>/dev/null || echo UTC)
psql -X -q -h "$real" -p "$port" -U postgres -d postgres -v zone="$zone" >/dev/null 2>&1 <<'SQL' || true
ALTER SYSTEM SET timezone = :'zone';
-- and so does sysdate() in the sessions that load the demo files, which
-- never run the module's session set-up (orafce's own default is GMT)
ALTER SYSTEM SET orafce.timezone = :'zone';
SELECT pg_reload_conf();
SQL
echo "==> Loading the schema and the demo data (a minute or more)"
# The load's own sessions do not wait for each of their two thousand commits
# to reach the disk (synchronous_commit off for them alone: a crash may lose
# the last moment of the load, never break the cluster, and every start loads
# again); the login's commit below, made as every session makes it, waits for
# all of them to be on disk before the demo is said ready.
PGOPTIONS="${PGOPTIONS:-} -c synchronous_commit=off" \
  "$root/db/load.sh" "$real" "$port" pistagem_demo $(ls "$root"/db/demo/*.sql 2>/dev/null || true)
if [ ! -s "$settings" ]; then
  umask 077
  pass=$(head -c 18 /dev/urandom | base64 | tr -d '/+=' | head -c 20)
  printf 'SERVER NAME=127.0.0.1:%s/pistagem_demo\r\nUSER NAME=pistagem_demo\r\nPASSWORD=%s\r\nDEFAULT COMPANY=1\r\n' \
    "$port" "$pass" >"$settings"
fi
# The server's address follows the port in use now, the company the
# variable.
sed -i "s|^SERVER NAME=.*\r\$|SERVER NAME=127.0.0.1:$port/pistagem_demo\r|" "$settings"
sed -i "s|^DEFAULT COMPANY=.*\r\$|DEFAULT COMPANY=$company\r|" "$settings"
pass=$(sed -n 's/^PASSWORD=\(.*\)\r$/\1/p' "$settings")
psql -X -q -v ON_ERROR_STOP=1 -h "$real" -p "$port" -U postgres -d postgres -v pass="$pass" <<'SQL'
SELECT format('CREATE ROLE pistagem_demo LOGIN NOINHERIT PASSWORD %L', :'pass')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'pistagem_demo') \gexec
SELECT format('ALTER ROLE pistagem_demo PASSWORD %L', :'pass') \gexec
SELECT 'GRANT vanto_user TO pistagem_demo'
 WHERE NOT pg_has_role('pistagem_demo', 'vanto_user', 'MEMBER') \gexec
SQL
echo "==> Demo database ready (${SECONDS} s): 127.0.0.1:$port/pistagem_demo, settings in $settings;" \
  "stop it with $stop"
