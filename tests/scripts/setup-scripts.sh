#!/usr/bin/env bash
# What the set-up scripts do and say, on clusters of the test's own, every
# one of them under a folder whose path is longer than a Unix socket's (as a
# clone in a deep CI workspace is) and holds a space and a quote (a clone in
# "user's copy"):
# - a cluster in a folder whose parent only its owner may enter starts (as
#   root: its data where the server's user can reach it, the folder a link
#   there, nothing opened), and two folders never share one;
# - made as the tests' are it runs without fsync and the like; the demo's
#   next start gives it PostgreSQL's durable settings back; the tests'
#   cluster is made with the fixtures and removed at the run's end;
# - a demo start while that demo runs on another port, on a port another
#   program holds (before the start's check or only after it), or while
#   another start holds the folder says so, loads nothing and leaves nothing;
# - a demo (a stand-in for the schema and the demo files, in a copy of the
#   clone's layout whose scripts are the clone's own) is made and loaded by
#   its first start, names the folder that keeps the server out, keeps this
#   machine's time zone, is reached by the guides' psql line, and keeps what
#   it holds at a start after kill -9, on a later day, after a load that did
#   not end (loaded again), when made before starts kept its day and when the
#   schema changed since (taken in); --reload loads it again and says what it
#   threw away, also for a demo made before starts kept its day; a start of
#   a demo that runs says so;
# - a start whose load fails (a demo file that fails) says so, stops the
#   server it started, or says that the server that ran before it still
#   runs and how to stop it, and keeps what the demo holds: its next start
#   loads it again;
# - the demo login's password (quotes, backslashes and all) is on no command
#   line of any program a start runs (strace records them all), and logs in;
# - a stop finds the cluster when its link is gone, a stop or removal where
#   no demo is says so, and a stop with an argument it does not know is
#   refused.
#   setup-scripts.sh WORKDIR
set -euo pipefail
work=${1:?work folder}
root=$(cd "$(dirname "$0")/../.." && pwd)
cluster=$root/db/cluster.sh
demo=$root/scripts/demo-db.sh
# a path past the 107 bytes a socket's may hold, whatever the clone's, with
# a space and a quote in it
deep="$work/user's copy/$(printf 'a-folder-as-deep-as-a-workspace-%s/' 1 2 3 4 5)"
deep=${deep%/}
closed=$deep/closed
# a clone's layout whose scripts are this clone's, with a stand-in for the
# schema and the demo files; its demo's folder is where the clusters below
# are made, in a folder only its owner may enter
tree=$closed/clone
d=$tree/var/demo-db
fresh=$closed/fresh/new
fail() { echo "FAIL: $*" >&2; exit 1; }
# runs a command: its output (both streams) in $out, its exit code in $rc
run() { rc=0; out=$("$@" 2>&1) || rc=$?; printf '$ %s\n%s\n(exit %s)\n' "$*" "$out" "$rc"; }
says() { case "$out" in *"$1"*) ;; *) fail "no \"$1\" in the output above" ;; esac; }
never_says() { case "$out" in *"$1"*) fail "\"$1\" in the output above" ;; esac; }
exits() { [ "$rc" = "$1" ] || fail "exit $rc, not $1"; }
fails() { [ "$rc" != 0 ] || fail "exit 0, not a failure"; }
sql() { # folder port database statement
  psql -X -q -v ON_ERROR_STOP=1 -h "$("$cluster" socket "$1")" -p "$2" -U postgres -d "$3" -tAc "$4"
}
settings() {
  sql "$d" "$port" postgres "SELECT string_agg(name || '=' || setting, ' ' ORDER BY name)
    FROM pg_settings WHERE name IN ('fsync', 'full_page_writes', 'synchronous_commit')"
}
# nothing of the cluster of the folder $1 is left: the folder, its kept data, its socket's folder
nothing_of() {
  [ ! -e "$1" ] && [ ! -L "$1" ] && [ ! -e "$("$cluster" where "$1")" ] && [ ! -e "$("$cluster" socket "$1")" ] \
    || fail "something of $1 is left"
}
cleanup() {
  [ -z "${holder:-}" ] || kill "$holder" 2>/dev/null || true
  for f in "$d" "$closed/other" "$fresh" "$deep/tests"; do
    "$cluster" remove "$f" >/dev/null 2>&1 || true
  done
}
cleanup
rm -rf "$work"
# (at the end of a run stopped with Ctrl+C too, which CTest may send again)
trap 'trap "" INT TERM; cleanup' EXIT
mkdir -p "$deep"
mkdir -m 700 "$closed"
mkdir -p "$tree/scripts" "$tree/db" "$tree/tests"
ln -s "$demo" "$tree/scripts/demo-db.sh"
ln -s "$cluster" "$tree/db/cluster.sh"
ln -s "$root/db/load.sh" "$tree/db/load.sh"
ln -s "$root/tests/test-cluster.sh" "$tree/tests/test-cluster.sh"
stand_in=$root/tests/scripts/demo-stand-in
cp -r "$stand_in/schema" "$stand_in/demo" "$tree/db/"
cp -r "$stand_in/fixtures" "$tree/tests/"
# a free port of its own, so that test runs of two clones side by side do not meet
free_port() {
  local p=$1
  while (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; do p=$((p + 1)); done
  echo "$p"
}
port=$(free_port $((56100 + $(printf %s "$work" | cksum | cut -d' ' -f1) % 800)))
# every demo command names a port, so that one that started a demo would meet no one's
other_port=$((port + 1))

echo "== made as the tests' clusters are, in a folder under a closed one, ${#d} characters long"
PISTAGEM_PG_THROWAWAY=1 "$cluster" start "$d" "$port"
[ "$(settings)" = "fsync=off full_page_writes=off synchronous_commit=off" ] || fail "throw-away cluster: $(settings)"
echo "== started as the demo starts it"
"$cluster" start "$d" "$port"
[ "$(settings)" = "fsync=on full_page_writes=on synchronous_commit=on" ] || fail "demo's cluster: $(settings)"
[ "$(stat -c %a "$closed")" = 700 ] || fail "$closed was opened: $(stat -c %a "$closed")"
if [ "$(id -u)" = 0 ]; then
  real=$("$cluster" where "$d")
  [ -L "$d" ] && [ "$(stat -c %U "$real")" = postgres ] || fail "$d is no link to a folder of the server's user ($real)"
  other=$("$cluster" folder "$closed/other")
  [ "$other" != "$real" ] || fail "two folders share $real"
fi

echo "== the tests' cluster is made with the fixtures, and removed at the run's end"
"$tree/tests/test-cluster.sh" start "$deep/tests" "$other_port"
[ "$(sql "$deep/tests" "$other_port" pistagem_template "SELECT count(*) FROM vanto_pec.registro_abate")" = 1 ] \
  || fail "the fixtures were not loaded into the template"
"$tree/tests/test-cluster.sh" stop "$deep/tests" "$other_port"
nothing_of "$deep/tests"

echo "== a demo start on another port"
run env PISTAGEM_DEMO_DIR="$d" PISTAGEM_DEMO_PORT=$other_port "$demo"
exits 1
says "already runs on 127.0.0.1:$port"
says "PISTAGEM_DEMO_DIR=$(printf %q "$d") ./scripts/demo-db.sh --stop"
never_says "Loading"

# A port another program holds: listening (the cluster above), so that the
# start's check finds it, or only bound, so that the check finds it free
# and the server's start fails, as when the port is taken just after the
# check. Both are said alike, and neither leaves anything made.
race_port=$(free_port $((port + 2)))
perl -MSocket -e 'socket(my $s, PF_INET, SOCK_STREAM, 0) or die; bind($s, sockaddr_in($ARGV[0], inet_aton("127.0.0.1")))
  or die "bind: $!"; $| = 1; print "bound\n"; sleep 300' "$race_port" >"$work/holder.out" &
holder=$!
for _ in $(seq 100); do grep -q bound "$work/holder.out" && break; sleep 0.1; done
grep -q bound "$work/holder.out" || fail "no port bound for the race"
for taken in "$port" "$race_port"; do
  echo "== a demo start on a port another program holds ($taken)"
  run env PISTAGEM_DEMO_DIR="$fresh" PISTAGEM_DEMO_PORT="$taken" "$demo"
  exits 1
  says "==> 127.0.0.1:$taken is taken by another program (another demo's or another server's): choose another port with PISTAGEM_DEMO_PORT"
  never_says "LOG:"
  never_says "Loading"
  nothing_of "$fresh"
  [ ! -e "$closed/fresh" ] || fail "$closed/fresh was made"
done
# (the second start made the cluster before it failed), naming the first
# folder from / that the server's user cannot enter: the closed one, or one
# above it (the clone in root's home)
if [ "$(id -u)" = 0 ]; then
  blocker=$closed
  until runuser -u postgres -- test -x "$(dirname "$blocker")"; do blocker=$(dirname "$blocker"); done
  says "(the server runs as postgres, which cannot enter $blocker: its data is kept where it can)"
fi
kill "$holder"
holder=""

echo "== a demo start while another start holds the folder"
exec 8<"$("$cluster" where "$d")"
flock 8
env PISTAGEM_DEMO_DIR="$d" PISTAGEM_DEMO_PORT="$port" "$demo" >"$work/second.out" 2>&1 8<&- &
second=$!
for _ in $(seq 300); do
  grep -q "waiting\|Starting" "$work/second.out" && break
  sleep 0.2
done
kill "$second" 2>/dev/null || true
wait "$second" 2>/dev/null || true
exec 8<&-
out=$(cat "$work/second.out")
printf '%s\n' "$out"
says "Another start is making or loading the demo database in $d: waiting for it to end"
never_says "Starting"

echo "== a stop with an argument it does not know"
run env PISTAGEM_DEMO_DIR="$d" PISTAGEM_DEMO_PORT=$other_port "$demo" --stop extra
exits 2
says "usage: scripts/demo-db.sh [--reload | --stop | --remove | --settings-file | --socket-dir]"
"$cluster" status "$d" >/dev/null || fail "a stop with an argument it does not know stopped the demo"
cd "$tree"
export PISTAGEM_DEMO_PORT=$port
# the guides' psql line, run where the guides run it
guide_psql() {
  psql -h "$(./scripts/demo-db.sh --socket-dir)" -p "${PISTAGEM_DEMO_PORT:-55432}" -U postgres -d pistagem_demo \
    -X -q -tAc "$1"
}
demo_sql() { sql "$d" "$port" "$1" "$2"; }
records() {
  guide_psql "SELECT string_agg(id_lote_abate::text, ',' ORDER BY id_lote_abate) FROM vanto_pec.registro_abate"
}
# a start that keeps what the demo holds (the records written since its load)
# and says so in the words given
starts_as_it_is() {
  run ./scripts/demo-db.sh
  exits 0
  for words in "$@"; do says "$words"; done
  never_says "Loading"
  [ "$(records)" = 4001,4001,9001 ] || fail "the records after the start: $(records)"
}
# the demo's zone at every start, so that its day and the test's agree at any hour
export TZ=America/Recife
today=$(date +%d/%m/%Y)

echo "== a demo's first start (its cluster made above), in a zone of its own, every program it runs traced"
# a kept password with the characters quoting gets wrong, and a part of its
# own to look for in every program's arguments (however they were quoted);
# the server runs already (checked above), or strace would follow it
marker=Mk$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')
password="it's \"odd\" \\n\\' :pass \$(false) %L $marker"
mkdir -p "$tree/var"
printf 'SERVER NAME=x\r\nUSER NAME=pistagem_demo\r\nPASSWORD=%s\r\nDEFAULT COMPANY=1\r\n' "$password" >"$tree/var/demo-settings.txt"
# (a container that refuses ptrace cannot trace: the start then runs as it
# is, and the password is checked by its login alone)
trace=(strace -f -qq --seccomp-bpf -e trace=execve -e signal=none -s 100000 -o "$work/programs")
if ! "${trace[@]}" true 2>/dev/null; then
  echo "   strace cannot trace programs here: the command lines go unchecked"
  trace=()
fi
run "${trace[@]}" ./scripts/demo-db.sh
exits 0
says "The demo database already runs on 127.0.0.1:$port ($d"
never_says "Starting"
says "Loading the schema and the demo data"
if [ ${#trace[@]} -gt 0 ]; then
  grep -q 'execve("[^"]*", \["psql", ' "$work/programs" || fail "no psql among the programs traced"
  ! grep -F "$marker" "$work/programs" || fail "the password is on the command line of the program above"
fi
login() { # password: the user it logs in as
  PGPASSWORD=$1 psql -X -w -h 127.0.0.1 -p "$port" -U pistagem_demo -d pistagem_demo -tAc "SELECT current_user" 2>&1
}
[ "$(login "$password")" = pistagem_demo ] || fail "the demo login refuses its password: $(login "$password")"
[ "$(login "${password%?}")" != pistagem_demo ] || fail "the demo login takes a wrong password"
[ "$(guide_psql "SHOW timezone")" = America/Recife ] || fail "the server's zone: $(guide_psql "SHOW timezone")"
grep -q "^orafce.timezone = 'America/Recife'" "$("$cluster" where "$d")/data/postgresql.auto.conf" \
  || fail "orafce's zone was not kept"
[ "$(records)" = 4001 ] || fail "the demo's records: $(records)"

echo "== records the stations write, the server killed, the demo started again"
guide_psql "INSERT INTO vanto_pec.registro_abate VALUES (nextval('vanto_pec.sq_registro_abate'), 4001);
  INSERT INTO vanto_pec.registro_abate VALUES (nextval('vanto_pec.sq_registro_abate'), 9001);
  INSERT INTO vanto_pec.registro_curral VALUES (nextval('vanto_pec.sq_registro_curral'), 4004)"
server=$(head -1 "$("$cluster" where "$d")/data/postmaster.pid")
kill -9 "$server"
# (until its parent has taken its exit code, it still counts as running)
for _ in $(seq 100); do [ -n "$(ps -o pid= -p "$server")" ] || break; sleep 0.1; done
starts_as_it_is "Starting the demo database on 127.0.0.1:$port ($d" \
  "The demo was loaded today ($today): started as it is, with everything recorded in it since." \
  "./scripts/demo-db.sh --reload loads it again."

echo "== a start on a later day than the demo's load"
demo_sql postgres "UPDATE demo_carga SET dia = dia - 2"
starts_as_it_is "The demo's day is $(date -d '2 days ago' +%d/%m/%Y), that of its last load: started as it is" \
  "./scripts/demo-db.sh --reload loads it again and moves it to today ($today)."

echo "== a start after the schema changed (a pull added a table)"
cat >"$tree/db/schema/010_nova.sql" <<'SQL'
CREATE TABLE IF NOT EXISTS vanto_pec.nova (x int);
SQL
starts_as_it_is "The schema (db/schema) changed since the demo last took it: its changes taken in, all the demo holds kept."
[ "$(guide_psql "SELECT to_regclass('vanto_pec.nova') IS NOT NULL")" = t ] || fail "the new table was not made"
starts_as_it_is "started as it is"
never_says "schema"

# --reload: the demo's lot planted afresh, the stations' record elsewhere
# kept, and what went said in the words given
reloads_saying() {
  run ./scripts/demo-db.sh --reload
  exits 0
  says "Loading the demo again"
  says "$1"
  [ "$(records)" = 4001,9001 ] || fail "the records after --reload: $(records)"
  [ "$(guide_psql "SELECT count(*) FROM vanto_pec.registro_curral")" = 0 ] || fail "the corral reading stayed"
}

echo "== --reload"
reloads_saying "Thrown away, of what the stations wrote into the demo's lots since its load of $(date -d '2 days ago' +%d/%m/%Y): slaughter records 1, corral readings 1; what they wrote elsewhere stays (1)."

# a demo file that fails part-way through the load (after the files before
# it changed the demo)
failing=$tree/db/demo/200_falha.sql
a_demo_file_fails() { echo "DO \$\$ BEGIN RAISE EXCEPTION 'a demo file that fails'; END \$\$;" >"$failing"; }
a_demo_file_fails
load_did_not_end="The demo's load did not end: its next start (PISTAGEM_DEMO_PORT=$port ./scripts/demo-db.sh) loads it again."

echo "== a --reload whose load fails, the demo running before it"
run ./scripts/demo-db.sh --reload
fails
says "a demo file that fails"
says "==> The demo database's start failed. Its server, running before this start, still runs on 127.0.0.1:$port ($d"
says "stop it with ./scripts/demo-db.sh --stop, or delete it, data and all, with ./scripts/demo-db.sh --remove. $load_did_not_end"
never_says "Demo database ready"
"$cluster" status "$d" >/dev/null || fail "the server that ran before the start was stopped"
[ "$(records)" = 4001,9001 ] || fail "the records after a failed --reload: $(records)"

echo "== a start after a load that did not end"
rm "$failing"
run ./scripts/demo-db.sh
exits 0
says "The demo's last load did not end: loading it again"
[ "$(demo_sql postgres "SELECT to_char(dia, 'DD/MM/YYYY') FROM demo_carga")" = "$today" ] || fail "the load was not marked"

echo "== a start of a demo made before starts kept its day"
guide_psql "INSERT INTO vanto_pec.registro_abate VALUES (nextval('vanto_pec.sq_registro_abate'), 4001);
  INSERT INTO vanto_pec.registro_curral VALUES (nextval('vanto_pec.sq_registro_curral'), 4004)"
demo_sql postgres "DROP TABLE demo_carga; DROP TABLE demo_esquema"
guide_psql "DROP TABLE vanto_pec.nova"
starts_as_it_is "Started as it is, with everything recorded in it" \
  "./scripts/demo-db.sh --reload loads it again and moves it to today." \
  "The schema (db/schema) changed since the demo last took it"
[ "$(guide_psql "SELECT to_regclass('vanto_pec.nova') IS NOT NULL")" = t ] || fail "the schema was not taken"
echo "== --reload of that demo (no day of its load to name)"
reloads_saying "Thrown away, of what the stations wrote into the demo's lots: slaughter records 1, corral readings 1; what they wrote elsewhere stays (1)."

echo "== stops"
if [ "$(id -u)" = 0 ]; then
  rm "$d" # the clone was deleted: its cluster is found all the same
fi
run env PISTAGEM_DEMO_DIR="$d" PISTAGEM_DEMO_PORT=$other_port "$demo" --stop
exits 0
says "Demo database stopped ($d"
run env PISTAGEM_DEMO_DIR="$d" PISTAGEM_DEMO_PORT=$other_port "$demo" --stop
exits 0
says "The demo database in $d"
says "was not running"
run env PISTAGEM_DEMO_DIR="$d" PISTAGEM_DEMO_PORT=$other_port "$demo" --remove
exits 0
says "Demo database removed"
nothing_of "$d"
run env PISTAGEM_DEMO_DIR="$deep/typo" PISTAGEM_DEMO_PORT=$other_port "$demo" --stop
exits 1
says "No demo database in $deep/typo: nothing to stop"
run env PISTAGEM_DEMO_DIR="$deep/typo" PISTAGEM_DEMO_PORT=$other_port "$demo" --remove
exits 1
says "No demo database in $deep/typo: nothing to remove"
[ ! -e "$deep/typo" ] || fail "a stop made $deep/typo"

echo "== a first start whose load fails"
a_demo_file_fails
run ./scripts/demo-db.sh
fails
says "Making and starting the demo database on 127.0.0.1:$port ($d"
says "a demo file that fails"
says "==> The demo database's start failed: the server it started is stopped again. $load_did_not_end"
state=0
"$cluster" status "$d" >/dev/null || state=$?
[ "$state" = 3 ] || fail "the server the failed start started: status $state, not stopped (3)"
run ./scripts/demo-db.sh --remove
exits 0
nothing_of "$d"

echo "all answers as expected"
