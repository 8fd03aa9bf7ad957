#!/usr/bin/env bash
# Starts the test run's PostgreSQL and builds the template database every
# test copies (the schema of db/ plus tests/fixtures/*.sql), or removes it.
#   test-cluster.sh start DIR PORT   makes it afresh (a cluster left by an
#                                    interrupted run goes first) and starts it
#   test-cluster.sh stop DIR PORT    stops it and removes it, data and all
# Being made afresh at every run, it runs without fsync, full-page writes and
# synchronous commits (fast; a crash may break it). It listens on its socket
# alone, in the folder `db/cluster.sh socket DIR` names (the tests'
# PISTAGEM_TEST_PGHOST).
set -euo pipefail
cmd=${1:?}; dir=${2:?}; port=${3:?}
root=$(cd "$(dirname "$0")/.." && pwd)
if [ "$cmd" = stop ]; then
  "$root/db/cluster.sh" remove "$dir"
  exit 0
fi
export PISTAGEM_PG_THROWAWAY=1
host=$("$root/db/cluster.sh" socket "$dir")
"$root/db/cluster.sh" remove "$dir"
PISTAGEM_PG_LISTEN='' "$root/db/cluster.sh" start "$dir" "$port"
# A synchronous standby that never connects: every session commits with
# synchronous_commit off (the cluster's setting) and so never waits for it;
# a test that turns synchronous_commit on in its own session has a COMMIT
# that waits, made on the server, until its backend is ended. Read at start,
# so the server is started once more.
psql -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U postgres -d postgres \
  -c "ALTER SYSTEM SET synchronous_standby_names = 'pistagem_sem_standby'"
# The administrator may also copy the cluster and stream from it over the
# socket (pg_basebackup), as tests of a primary and its standby do.
echo "local   replication   postgres        trust" >>"$("$root/db/cluster.sh" where "$dir")/data/pg_hba.conf"
"$root/db/cluster.sh" stop "$dir"
PISTAGEM_PG_LISTEN='' "$root/db/cluster.sh" start "$dir" "$port"
# where the server's user cannot reach the folder, its data is elsewhere
[ ! -L "$dir" ] || echo "test cluster in $dir, its data in $("$root/db/cluster.sh" where "$dir")"
psql -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U postgres -d postgres <<SQL
CREATE ROLE pistagem_app LOGIN PASSWORD 'pistagem_app';
CREATE ROLE pistagem_other LOGIN PASSWORD 'Other-Secret';
SQL
# (each file one argument, whatever the clone's path holds: spaces, quotes)
shopt -s nullglob
fixtures=("$root"/tests/fixtures/*.sql)
"$root/db/load.sh" "$host" "$port" pistagem_template "${fixtures[@]}"
psql -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U postgres -d postgres <<SQL
GRANT vanto_user TO pistagem_app, pistagem_other;
ALTER ROLE pistagem_app NOINHERIT;
ALTER ROLE pistagem_other NOINHERIT;
ALTER DATABASE pistagem_template IS_TEMPLATE true;
SQL
