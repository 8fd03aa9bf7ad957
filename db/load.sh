#!/usr/bin/env bash
# Loads the suite's schema stand-in into a database of a cluster made by
# db/cluster.sh: roles, orafce, then every db/schema/*.sql in name order.
# Every file is idempotent, so loading again brings an old database up to
# date without losing its rows.
#   db/load.sh SOCKETDIR PORT DBNAME [extra.sql ...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
host=${1:?socket dir}; port=${2:?port}; db=${3:?database}; shift 3
export PGOPTIONS="${PGOPTIONS:-} -c client_min_messages=warning"
psql_admin() { psql -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U postgres "$@"; }

psql_admin -d postgres -tAc "SELECT 1 FROM pg_database WHERE datname = '$db'" | grep -q 1 \
  || psql_admin -d postgres -c "CREATE DATABASE \"$db\""
psql_admin -d "$db" -c "ALTER DATABASE \"$db\" SET search_path = oracle, public, pg_catalog" \
                    -c "CREATE EXTENSION IF NOT EXISTS orafce"
for f in "$here"/schema/*.sql "$@"; do
  psql_admin -d "$db" -f "$f" >/dev/null
done
