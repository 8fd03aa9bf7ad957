#!/usr/bin/env bash
# The demo database: a cluster in var/demo-db (127.0.0.1:55432), the
# schema of db/ and the demo plant of db/demo/. The demo login's password
# is made at random the first time and kept, with the other connection
# settings, in a file only its owner can read.
#   scripts/demo-db.sh                  start it (the first time make and load it)
#   scripts/demo-db.sh --reload         start it and load the demo again
#   scripts/demo-db.sh --settings-file  print the settings file's path
#   scripts/demo-db.sh --socket-dir     print the folder of its socket (psql -h)
#   scripts/demo-db.sh --stop
#   scripts/demo-db.sh --remove         stop it and delete its cluster (the next start makes it afresh)
# A start keeps what the demo holds (the cluster keeps PostgreSQL's durable
# settings: a plant may run on it): a demo whose load has ended starts as it
# is, whatever its day, and says its day (a schema changed since is loaded
# over it, rows kept); only a first start, one after a load that did not
# end, and --reload load it, which moves its days to today and plants its
# own rows afresh. PISTAGEM_DEMO_COMPANY (default 1) is the
# company the module opens on; each start writes it to the settings file.
# One start at a time per demo folder; another waits for it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${PISTAGEM_DEMO_DIR:-$root/var/demo-db}
default_port=55432
port=${PISTAGEM_DEMO_PORT:-$default_port}
settings=$root/var/demo-settings.txt
company=${PISTAGEM_DEMO_COMPANY:-1}
case "$company" in
  *[!0-9]* | "") echo "PISTAGEM_DEMO_COMPANY must be a company code (digits): $company" >&2; exit 1 ;;
esac
cluster=$root/db/cluster.sh
usage() {
  echo "usage: scripts/demo-db.sh [--reload | --stop | --remove | --settings-file | --socket-dir]" >&2
  exit 2
}
[ $# -le 1 ] || usage
# The commands the messages give name this demo's folder when it is not the
# default one, so that a second demo's message does not stop the first.
this_demo="./scripts/demo-db.sh"
[ "$dir" = "$root/var/demo-db" ] || this_demo="PISTAGEM_DEMO_DIR=$(printf %q "$dir") $this_demo"
stop="$this_demo --stop"
# Where the demo's data is when that is not its folder (as root, a folder
# the server's user cannot enter: the folder is a link there).
kept() { # $1 the folder that keeps it
  if [ -L "$dir" ] || [ "$1" != "$(realpath -m -- "$dir")" ]; then echo "its data in $1"; fi
}
reload=0
case "${1:-}" in
  --settings-file) echo "$settings"; exit 0 ;;
  --socket-dir) "$cluster" socket "$dir"; exit 0 ;;
  --stop | --remove)
    state=0
    "$cluster" status "$dir" >/dev/null 2>&1 || state=$?
    if [ "$state" != 0 ] && [ "$state" != 3 ]; then
      echo "==> No demo database in $dir: nothing to ${1#--} (is PISTAGEM_DEMO_DIR the folder it was started with?)" >&2
      exit 1
    fi
    k=$(kept "$("$cluster" where "$dir")")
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
  --reload) reload=1 ;;
  "") ;;
  *) usage ;;
esac
# A demo that runs on another port, or a port another program holds, is
# said in words before anything is made, and again once a start that was
# waited for has ended; a port taken between that check and the server's
# start is said in the same words (port_taken).
port_taken() {
  echo "==> 127.0.0.1:$port is taken by another program (another demo's or another server's):" \
    "choose another port with PISTAGEM_DEMO_PORT (for example PISTAGEM_DEMO_PORT=55440 ./scripts/run.sh)" >&2
  exit 1
}
check_port() {
  local running
  if running=$("$cluster" port "$dir" 2>/dev/null); then
    if [ "$running" != "$port" ]; then
      echo "==> The demo database in $dir already runs on 127.0.0.1:$running, not on $port." \
        "Reach it with PISTAGEM_DEMO_PORT=$running, or stop it first with $stop" >&2
      exit 1
    fi
  elif (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    port_taken
  fi
}
check_port
# What this start makes, so that one that fails on its port leaves nothing:
# the cluster, and the folders above it that were not there.
made_from=""
p=$(dirname "$dir")
while [ ! -e "$p" ]; do made_from=$p; p=$(dirname "$p"); done
undo() {
  [ "$made" = 1 ] || return 0
  "$cluster" remove "$dir" >/dev/null 2>&1 || true
  [ -n "$made_from" ] || return 0
  p=$(dirname "$dir")
  while rmdir -- "$p" 2>/dev/null && [ "$p" != "$made_from" ]; do p=$(dirname "$p"); done
}
real=$("$cluster" folder "$dir")
# One start at a time per demo folder: a second one waits for the first to
# end its load (two loads side by side fail on each other's rows).
exec 9<"$real"
if ! flock -n 9; then
  echo "==> Another start is making or loading the demo database in $dir: waiting for it to end"
  flock 9
  check_port
fi
made=0
[ -f "$real/data/PG_VERSION" ] || made=1
k=$(kept "$real")
# (looked at once this start holds the folder; check_port saw to it that a
# server running there runs on $port)
ran_before=0
"$cluster" port "$dir" >/dev/null 2>&1 && ran_before=1
if [ "$ran_before" = 1 ]; then
  echo "==> The demo database already runs on 127.0.0.1:$port ($dir${k:+, $k})"
elif [ -f "$real/data/PG_VERSION" ]; then
  echo "==> Starting the demo database on 127.0.0.1:$port ($dir${k:+, $k})"
else
  echo "==> Making and starting the demo database on 127.0.0.1:$port ($dir${k:+, $k})"
  closed=$("$cluster" closed "$dir")
  [ ! -L "$dir" ] || [ -z "$closed" ] \
    || echo "    (the server runs as postgres, which cannot enter $closed: its data is kept where it can)"
fi
# the server must not hold the lock for as long as it runs
if ! failed=$(PISTAGEM_PG_THROWAWAY='' "$cluster" start "$dir" "$port" 2>&1 9<&-); then
  if grep -q "already in use" <<<"$failed"; then
    undo
    port_taken
  fi
  printf '%s\n' "$failed" >&2
  exit 1
fi
# A start that fails from here on (a demo file that fails, Ctrl+C) leaves
# no server running unannounced: it stops the server it started, or says
# that the one that ran before it still runs. It throws nothing away: a
# load that did not end is made again by the next start.
ready=0 loading=0
not_ready() {
  [ "$ready" = 0 ] || return 0
  local again="" start=$this_demo
  [ "$port" = "$default_port" ] || start="PISTAGEM_DEMO_PORT=$port $start"
  [ "$loading" = 0 ] || again=" The demo's load did not end: its next start ($start) loads it again."
  if [ "$ran_before" = 0 ]; then
    "$cluster" stop "$dir" >/dev/null 2>&1 || true
    echo "==> The demo database's start failed: the server it started is stopped again.$again" >&2
  else
    echo "==> The demo database's start failed. Its server, running before this start, still runs on" \
      "127.0.0.1:$port ($dir${k:+, $k}): stop it with $stop, or delete it, data and all, with $this_demo --remove.$again" >&2
  fi
}
trap not_ready EXIT
host=$("$cluster" socket "$dir")
admin() { psql -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U postgres "$@"; }
# The server keeps this machine's time zone, so that its sysdate and the
# host's clock agree (forms refuse to open when they differ by 3 hours).
zone=${TZ:-}
zone=${zone#:}
case "$zone" in /*|"") zone=$(timedatectl show -p Timezone --value 2>/dev/null || true) ;; esac
if [ -z "$zone" ] && [ -L /etc/localtime ]; then zone=$(readlink -f /etc/localtime | sed 's#.*/zoneinfo/##'); fi
[ -n "$zone" ] || zone=$(cat /etc/timezone 2>/dev/null || echo UTC)
# The demo's load is kept in the cluster's own database (postgres): its day
# (the date of the load, which the demo's days follow) and the last slaughter
# record and corral reading it made, so that a later load can tell what the
# stations wrote since. The row is there without a day while a load runs: a
# load that did not end (the machine stopped) is made again by the next start.
# Read here as: new (no demo database), unmarked (loaded before starts kept
# its day), unfinished, or its day; then today's date.
read -r state today < <(admin -d postgres -tA -F ' ' -v zone="$zone" <<'SQL'
-- (a zone the server does not know is said, and the server keeps its own)
\set ON_ERROR_STOP off
ALTER SYSTEM SET timezone = :'zone';
-- and so does sysdate() in the sessions that load the demo files, which
-- never run the module's session set-up (orafce's own default is GMT); the
-- setting is orafce's, known once its library is in
LOAD 'orafce';
ALTER SYSTEM SET orafce.timezone = :'zone';
SELECT pg_reload_conf() \g /dev/null
SET timezone = :'zone';
\set ON_ERROR_STOP on
SELECT EXISTS (SELECT 1 FROM pg_database WHERE datname = 'pistagem_demo') AS made,
       to_regclass('public.demo_carga') IS NOT NULL AS marked \gset
\if :made
  \if :marked
    SELECT coalesce((SELECT to_char(dia, 'DD/MM/YYYY') FROM public.demo_carga), 'unfinished'),
           to_char(current_date, 'DD/MM/YYYY');
  \else
    SELECT 'unmarked', to_char(current_date, 'DD/MM/YYYY');
  \endif
\else
  SELECT 'new', to_char(current_date, 'DD/MM/YYYY');
\endif
SQL
)
[ -n "$state" ] || { echo "==> The demo database on 127.0.0.1:$port does not answer: see $real/server.log" >&2; exit 1; }
demo() { admin -d pistagem_demo -tA "$@"; }
# the slaughter records' and corral readings' numbers given out so far
given="SELECT (SELECT last_value - (NOT is_called)::int FROM vanto_pec.sq_registro_abate),
              (SELECT last_value - (NOT is_called)::int FROM vanto_pec.sq_registro_curral)"
# those the stations wrote after the load's marks (the plant days' rows have numbers of their own, above)
since() { # table column sequence mark
  demo -c "SELECT coalesce(string_agg($2::text, ','), '') FROM vanto_pec.$1
            WHERE $2 > $4 AND $2 <= (SELECT last_value FROM vanto_pec.$3)"
}
gone() { # table column ids: how many of them are gone
  # (the numbers in the SQL text: a list of thousands is too long for one argument)
  demo <<<"SELECT count(*) FROM unnest(string_to_array('$3', ',')::numeric[]) i
            WHERE NOT EXISTS (SELECT 1 FROM vanto_pec.$1 WHERE $2 = i)"
}
load=1
# (what a load takes: the line that ends the start says how long it took)
takes="about 15 s on an idle machine, more on a busy one"
case "$state" in
  new) echo "==> Loading the schema and the demo data ($takes)" ;;
  unfinished) echo "==> The demo's last load did not end: loading it again ($takes)" ;;
  *)
    if [ "$reload" = 0 ]; then
      load=0
      if [ "$state" = "$today" ]; then
        echo "==> The demo was loaded today ($today): started as it is, with everything recorded in it since." \
          "./scripts/demo-db.sh --reload loads it again."
      elif [ "$state" = unmarked ]; then
        echo "==> Started as it is, with everything recorded in it; its days are those of its last load, which" \
          "was made before starts kept its day. ./scripts/demo-db.sh --reload loads it again and moves it to today."
      else
        echo "==> The demo's day is $state, that of its last load: started as it is, with everything recorded" \
          "in it since. ./scripts/demo-db.sh --reload loads it again and moves it to today ($today)."
      fi
    else
      echo "==> Loading the demo again ($takes): its days move to today ($today) and its own rows are" \
        "planted afresh, so the records the stations wrote into the demo's lots go and the plant days are made" \
        "anew; other rows stay (a lot you closed stays closed)."
    fi
    ;;
esac
# The schema the demo last took (a sum of db/schema's files): a demo kept
# as it is takes a schema changed since (a pull that added a table the
# stations write) by loading db/schema again over it, which keeps its rows
# (every schema file loads again over a database it loaded before).
schema_sum=$(cat "$root"/db/schema/*.sql | sha256sum | cut -d' ' -f1)
schema_had=$(admin -d postgres -tA <<'SQL'
SET client_min_messages = warning;
CREATE TABLE IF NOT EXISTS public.demo_esquema (soma text);
SELECT soma FROM public.demo_esquema;
SQL
)
schema_taken() {
  admin -d postgres -v soma="$schema_sum" >/dev/null <<'SQL'
DELETE FROM public.demo_esquema;
INSERT INTO public.demo_esquema VALUES (:'soma');
SQL
}
if [ "$load" = 0 ] && [ "$schema_had" != "$schema_sum" ]; then
  echo "==> The schema (db/schema) changed since the demo last took it: its changes taken in, all the demo" \
    "holds kept."
  "$root/db/load.sh" "$host" "$port" pistagem_demo
  schema_taken
fi
if [ "$load" = 1 ]; then
  # What the stations wrote since the last load, to say what goes: above the
  # load's marks; in a demo loaded before loads were marked, every number
  # given out so far (the demo's own rows never take theirs from the
  # sequences, so each one given out was a station's).
  counted=0 mark_ra="" mark_rc="" since_load=""
  case "$state" in
    new | unfinished) ;;
    unmarked) mark_ra=0 mark_rc=0 ;;
    *)
      read -r mark_ra mark_rc < <(admin -d postgres -tA -F ' ' -c "SELECT registro_abate, registro_curral FROM public.demo_carga")
      since_load=" since its load of $state"
      ;;
  esac
  if [ -n "$mark_ra" ]; then
    counted=1
    written_ra=$(since registro_abate id_registro_abate sq_registro_abate "$mark_ra")
    written_rc=$(since registro_curral id_registro_curral sq_registro_curral "$mark_rc")
  fi
  loading=1
  admin -d postgres <<'SQL'
SET client_min_messages = warning;
CREATE TABLE IF NOT EXISTS public.demo_carga (dia date, registro_abate numeric, registro_curral numeric);
DELETE FROM public.demo_carga;
INSERT INTO public.demo_carga VALUES (NULL, NULL, NULL);
SQL
  # (each demo file one argument, whatever the clone's path holds)
  demo_files=("$root"/db/demo/*.sql)
  [ -e "${demo_files[0]}" ] || demo_files=()
  # The load's own sessions do not wait for each of their two thousand
  # commits to reach the disk (synchronous_commit off for them alone: a crash
  # may lose the last moment of the load, never break the cluster, and the
  # load is made again); the load's mark, made as every session makes it,
  # waits for all of them to be on disk.
  PGOPTIONS="${PGOPTIONS:-} -c synchronous_commit=off" \
    "$root/db/load.sh" "$host" "$port" pistagem_demo "${demo_files[@]}"
  read -r given_ra given_rc < <(demo -F ' ' -c "$given")
  admin -d postgres -v dia="$today" -v ra="$given_ra" -v rc="$given_rc" >/dev/null <<'SQL'
UPDATE public.demo_carga SET dia = to_date(:'dia', 'DD/MM/YYYY'), registro_abate = :'ra', registro_curral = :'rc';
SQL
  loading=0
  schema_taken
  if [ "$counted" = 1 ]; then
    gone_ra=$(gone registro_abate id_registro_abate "$written_ra")
    gone_rc=$(gone registro_curral id_registro_curral "$written_rc")
    stay=$(($(tr ',' '\n' <<<"$written_ra,$written_rc" | grep -c . || true) - gone_ra - gone_rc))
    elsewhere=""
    [ "$stay" = 0 ] || elsewhere="; what they wrote elsewhere stays ($stay)"
    echo "==> Thrown away, of what the stations wrote into the demo's lots$since_load:" \
      "slaughter records $gone_ra, corral readings $gone_rc$elsewhere."
  fi
fi
mkdir -p "$root/var"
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
# The password reaches psql inside the SQL it reads from its standard input,
# as a literal (its quotes doubled; backslashes are plain characters in a
# standard string), never on a command line, which ps shows to every user.
q="'"
password="'${pass//$q/$q$q}'"
admin -d postgres <<SQL
SET standard_conforming_strings = on;
SELECT 'CREATE ROLE pistagem_demo LOGIN NOINHERIT'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'pistagem_demo') \gexec
ALTER ROLE pistagem_demo PASSWORD $password;
SELECT 'GRANT vanto_user TO pistagem_demo'
 WHERE NOT pg_has_role('pistagem_demo', 'vanto_user', 'MEMBER') \gexec
SQL
ready=1
echo "==> Demo database ready (${SECONDS} s): 127.0.0.1:$port/pistagem_demo, settings in $settings;" \
  "stop it with $stop"
