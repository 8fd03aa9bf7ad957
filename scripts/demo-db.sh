#!/usr/bin/env bash
# The demo database: a cluster in var/demo-db (127.0.0.1:55432), the
# schema of db/ and the demo plant of db/demo/. The demo login's password
# is made at random the first time and kept, with the other connection
# settings, in a file only its owner can read.
#   scripts/demo-db.sh                  start and load (idempotent)
#   scripts/demo-db.sh --settings-file  print the settings file's path
#   scripts/demo-db.sh --stop
# PISTAGEM_DEMO_COMPANY (default 1) is the company the module opens on; each
# start writes it to the settings file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${PISTAGEM_DEMO_DIR:-$root/var/demo-db}
port=${PISTAGEM_DEMO_PORT:-55432}
settings=$root/var/demo-settings.txt
company=${PISTAGEM_DEMO_COMPANY:-1}
case "$company" in
  *[!0-9]* | "") echo "PISTAGEM_DEMO_COMPANY must be a company code (digits): $company" >&2; exit 1 ;;
esac
case "${1:-}" in
  --settings-file) echo "$settings"; exit 0 ;;
  --stop) "$root/db/cluster.sh" stop "$dir"; echo "==> Demo database stopped ($dir)."; exit 0 ;;
esac
mkdir -p "$root/var"
if [ -f "$dir/data/PG_VERSION" ]; then
  echo "==> Starting the demo database on 127.0.0.1:$port ($dir)"
else
  echo "==> Making and starting the demo database on 127.0.0.1:$port ($dir)"
fi
"$root/db/cluster.sh" start "$dir" "$port"
# The server keeps this machine's time zone, so that its sysdate and the
# host's clock agree (forms refuse to open when they differ by 3 hours).
zone=${TZ:-}
zone=${zone#:}
case "$zone" in /*|"") zone=$(timedatectl show -p Timezone --value 2>/dev/null || true) ;; esac
if [ -z "$zone" ] && [ -L /etc/localtime ]; then zone=$(readlink -f /etc/localtime | sed 's#.*/zoneinfo/##'); fi
[ -n "$zone" ] || zone=$(cat /etc/timezone 2>/dev/null || echo UTC)
psql -X -q -h "$dir" -p "$port" -U postgres -d postgres -v zone="$zone" >/dev/null 2>&1 <<'SQL' || true
ALTER SYSTEM SET timezone = :'zone';
-- and so does sysdate() in the sessions that load the demo files, which
-- never run the module's session set-up (orafce's own default is GMT)
ALTER SYSTEM SET orafce.timezone = :'zone';
SELECT pg_reload_conf();
SQL
echo "==> Loading the schema and the demo data (a minute or more)"
"$root/db/load.sh" "$dir" "$port" pistagem_demo $(ls "$root"/db/demo/*.sql 2>/dev/null || true)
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
psql -X -q -v ON_ERROR_STOP=1 -h "$dir" -p "$port" -U postgres -d postgres -v pass="$pass" <<'SQL'
SELECT format('CREATE ROLE pistagem_demo LOGIN NOINHERIT PASSWORD %L', :'pass')
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'pistagem_demo') \gexec
SELECT format('ALTER ROLE pistagem_demo PASSWORD %L', :'pass') \gexec
SELECT 'GRANT vanto_user TO pistagem_demo'
 WHERE NOT pg_has_role('pistagem_demo', 'vanto_user', 'MEMBER') \gexec
SQL
# The stop command names this demo's folder when it is not the default one,
# so that a second demo's message does not stop the first.
stop="./scripts/demo-db.sh --stop"
[ "$dir" = "$root/var/demo-db" ] || stop="PISTAGEM_DEMO_DIR=$(printf %q "$dir") $stop"
echo "==> Demo database ready (${SECONDS} s): 127.0.0.1:$port/pistagem_demo, settings in $settings;" \
  "stop it with $stop"
