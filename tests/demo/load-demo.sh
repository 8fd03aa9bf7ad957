#!/usr/bin/env bash
# Loads the whole demo into a database of its own on the test cluster, as
# scripts/demo-db.sh does on a fresh machine, then checks that today's plant
# days and the stations' demo day are there. A file that calls what a later
# file defines fails here, not on the first run of the demo.
set -euo pipefail
host=${1:?socket dir}; port=${2:?port}
root=$(cd "$(dirname "$0")/../.." && pwd)
db=demo_load_$$
q() { psql -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U postgres "$@"; }
trap 'q -d postgres -c "DROP DATABASE IF EXISTS $db" >/dev/null 2>&1 || true' EXIT
"$root/db/load.sh" "$host" "$port" "$db" "$root"/db/demo/*.sql
days=$(q -d "$db" -tAc "SELECT count(*) FROM dias_planta.totais WHERE data = current_date")
lots=$(q -d "$db" -tAc "SELECT count(*) FROM vanto_pec.lote_abate WHERE data = current_date")
echo "plant-day totals today: $days; lots today: $lots"
[ "$days" -gt 0 ] || { echo "no plant day generated for today" >&2; exit 1; }
[ "$lots" -gt 0 ] || { echo "no lot today" >&2; exit 1; }
