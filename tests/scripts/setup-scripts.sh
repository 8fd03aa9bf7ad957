#!/usr/bin/env bash
# What the set-up scripts do and say, on a cluster of the test's own (no
# schema, no demo loaded):
# - a cluster in a folder whose parent only its owner may enter starts (as
#   root: its data where the server's user can reach it, the folder a link
#   there, nothing opened), and two folders never share one;
# - made as the tests' are it runs without fsync and the like; the demo's
#   next start gives it PostgreSQL's durable settings back;
# - a demo start while that demo runs on another port, on a port another
#   program holds, or while another start holds the folder says so, and
#   loads nothing;
# - a stop finds the cluster when its link is gone, and a stop or removal
#   where no demo is says so.
#   setup-scripts.sh WORKDIR
set -euo pipefail
work=${1:?work folder}
root=$(cd "$(dirname "$0")/../.." && pwd)
cluster=$root/db/cluster.sh
demo=$root/scripts/demo-db.sh
closed=$work/closed
d=$closed/demo
fresh=$work/fresh
fail() { echo "FAIL: $*" >&2; exit 1; }
# runs a command: its output (both streams) in $out, its exit code in $rc
run() { rc=0; out=$("$@" 2>&1) || rc=$?; printf '$ %s\n%s\n(exit %s)\n' "$*" "$out" "$rc"; }
says() { case "$out" in *"$1"*) ;; *) fail "no \"$1\" in the output above" ;; esac; }
never_says() { case "$out" in *"$1"*) fail "\"$1\" in the output above" ;; esac; }
exits() { [ "$rc" = "$1" ] || fail "exit $rc, not $1"; }
settings() {
  psql -X -h "$d" -p "$port" -U postgres -d postgres -tAc "SELECT string_agg(name || '=' || setting, ' ' ORDER BY name)
    FROM pg_settings WHERE name IN ('fsync', 'full_page_writes', 'synchronous_commit')"
}
cleanup() {
  for f in "$d" "$closed/other" "$fresh"; do "$cluster" remove "$f" >/dev/null 2>&1 || true; done
}
cleanup
rm -rf "$work"
trap cleanup EXIT
mkdir -p "$work"
mkdir -m 700 "$closed"
# a free port of its own, so that test runs of two clones side by side do not meet
port=$((56100 + $(printf %s "$work" | cksum | cut -d' ' -f1) % 800))
while (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
# every demo command names a port, so that one that started a demo would meet no one's
other_port=$((port + 1))

echo "== made as the tests' clusters are, in a folder under a closed one"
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

echo "== a demo start on another port"
run env PISTAGEM_DEMO_DIR="$d" PISTAGEM_DEMO_PORT=$other_port "$demo"
exits 1
says "already runs on 127.0.0.1:$port"
says "PISTAGEM_DEMO_DIR=$d ./scripts/demo-db.sh --stop"
never_says "Loading"

echo "== a demo start on a port another program holds (the cluster above)"
run env PISTAGEM_DEMO_DIR="$fresh" PISTAGEM_DEMO_PORT="$port" "$demo"
exits 1
says "PISTAGEM_DEMO_PORT"
[ ! -e "$fresh" ] && [ ! -e "$("$cluster" where "$fresh")" ] || fail "a folder was made for $fresh"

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
[ ! -e "$d" ] && [ ! -e "$("$cluster" where "$d")" ] || fail "the removed cluster is still there"
run env PISTAGEM_DEMO_DIR="$work/typo" PISTAGEM_DEMO_PORT=$other_port "$demo" --stop
exits 1
says "No demo database in $work/typo: nothing to stop"
run env PISTAGEM_DEMO_DIR="$work/typo" PISTAGEM_DEMO_PORT=$other_port "$demo" --remove
exits 1
says "No demo database in $work/typo: nothing to remove"
[ ! -e "$work/typo" ] || fail "a stop made $work/typo"
echo "all answers as expected"
