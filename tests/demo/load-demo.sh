#!/usr/bin/env bash
# Loads the whole demo into a database of its own on the test cluster, as
# scripts/demo-db.sh does on a fresh machine, then once more as every later
# start of the demo does: a file that calls what a later file defines, or
# that cannot run over what it made before, fails here and not on a user's
# first or second run. Between the two loads the company's lots of today are
# closed as docs/users/office.md shows; they must stay closed.
set -euo pipefail
host=${1:?socket dir}; port=${2:?port}
root=$(cd "$(dirname "$0")/../.." && pwd)
db=demo_load_$$
q() { psql -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U postgres -d "$db" "$@"; }
trap 'psql -X -q -h "$host" -p "$port" -U postgres -d postgres -c "DROP DATABASE IF EXISTS $db" >/dev/null 2>&1 || true' EXIT
open_lots="SELECT count(*) FROM vanto_pec.lote_abate l JOIN vanto_pec.ordem_compra_gado oc
  ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
  WHERE oc.codigo_empresa = 1 AND l.data = current_date AND l.data_encerramento IS NULL"

"$root/db/load.sh" "$host" "$port" "$db" "$root"/db/demo/*.sql
days=$(q -tAc "SELECT count(*) FROM dias_planta.totais WHERE data = current_date")
open=$(q -tAc "$open_lots")
echo "first load: plant-day totals today $days, company 1's open lots today $open"
[ "$days" -gt 0 ] || { echo "no plant day generated for today" >&2; exit 1; }
[ "$open" -gt 0 ] || { echo "no open lot today" >&2; exit 1; }

q -c "UPDATE vanto_pec.lote_abate l SET data_encerramento = sysdate(), usuario_encerramento = 'X'
  FROM vanto_pec.ordem_compra_gado oc WHERE oc.id_ordem_compra_gado = l.id_ordem_compra_gado
  AND oc.codigo_empresa = 1 AND l.data = current_date AND l.data_encerramento IS NULL" >/dev/null

"$root/db/load.sh" "$host" "$port" "$db" "$root"/db/demo/*.sql
again=$(q -tAc "SELECT count(*) FROM dias_planta.totais WHERE data = current_date")
open=$(q -tAc "$open_lots")
echo "second load: plant-day totals today $again, company 1's open lots today $open"
[ "$again" = "$days" ] || { echo "the second load changed today's plant-day totals ($days, then $again)" >&2; exit 1; }
[ "$open" = 0 ] || { echo "the second load reopened $open lots" >&2; exit 1; }
