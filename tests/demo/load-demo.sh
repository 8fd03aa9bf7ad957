#!/usr/bin/env bash
# The demo as a fresh machine gets it, in a database of the test cluster
# that the walk-through tests copy:
#   load-demo.sh load HOST PORT DB    loads the whole demo into DB as
#       scripts/demo-db.sh does on a fresh machine (the schema, then every
#       demo file in name order, plant days included) and keeps it
#   load-demo.sh reload HOST PORT DB  closes the company's lots of today as
#       the maintenance steps show, adds records as control point 1 and the
#       identification station write them, loads the demo once more over DB
#       as `scripts/demo-db.sh --reload` does, checks that the closings and
#       the plant days' totals stayed, that the corral's demo lot has its
#       heads to read again and that the day's sequences are those of the
#       first load, and drops DB
# A file that calls what a later file defines fails the load; one that
# cannot run over what it made before fails the reload: here, not on a
# user's first start or first --reload.
set -euo pipefail
cmd=${1:?load or reload}; host=${2:?socket dir}; port=${3:?port}; db=${4:?database}
root=$(cd "$(dirname "$0")/../.." && pwd)
q() { psql -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U postgres -d "$db" "$@"; }
admin() { psql -X -q -v ON_ERROR_STOP=1 -h "$host" -p "$port" -U postgres -d postgres "$@"; }
open_lots="SELECT count(*) FROM vanto_pec.lote_abate l JOIN vanto_pec.ordem_compra_gado oc
  ON oc.id_ordem_compra_gado = l.id_ordem_compra_gado
  WHERE oc.codigo_empresa = 1 AND l.data = current_date AND l.data_encerramento IS NULL"
# the plant days end four days before the load
plant_days="SELECT count(*) FROM dias_planta.totais WHERE data = current_date - 4"
# the day's first and last sequence and records, as the maintenance guide checks them
sequences="SELECT min(sequencia_abate) || '-' || max(sequencia_abate) || '/' || count(*)
  FROM vanto_pec.registro_abate WHERE data_abate = current_date AND codigo_empresa = 1"

case "$cmd" in
load)
  admin -c "DROP DATABASE IF EXISTS $db WITH (FORCE)" >/dev/null
  "$root/db/load.sh" "$host" "$port" "$db" "$root"/db/demo/*.sql
  days=$(q -tAc "$plant_days")
  open=$(q -tAc "$open_lots")
  echo "first load: plant-day totals of the last plant day $days, company 1's open lots today $open," \
    "the day's sequences $(q -tAc "$sequences")"
  [ "$days" -gt 0 ] || { echo "no plant day generated four days back" >&2; exit 1; }
  [ "$open" -gt 0 ] || { echo "no open lot today" >&2; exit 1; }
  ;;
reload)
  trap 'admin -c "DROP DATABASE IF EXISTS $db WITH (FORCE)" >/dev/null 2>&1 || true' EXIT
  days=$(q -tAc "$plant_days")
  seqs=$(q -tAc "$sequences")
  # an animal confirmed at control point 1 (lot 101) and one read at the
  # identification station (lot 103 of O.C. 5601), each with the day's next
  # sequence, as the stations number them
  for lot in 4001 5601; do
    q -c "INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate,
        id_lote_abate, manual)
      SELECT nextval('vanto_pec.sq_registro_abate'), 1, current_date, max(sequencia_abate) + 1, $lot, 0
        FROM vanto_pec.registro_abate WHERE data_abate = current_date AND codigo_empresa = 1" >/dev/null
  done
  q -c "UPDATE vanto_pec.lote_abate l SET data_encerramento = sysdate(), usuario_encerramento = 'X'
    FROM vanto_pec.ordem_compra_gado oc WHERE oc.id_ordem_compra_gado = l.id_ordem_compra_gado
    AND oc.codigo_empresa = 1 AND l.data = current_date AND l.data_encerramento IS NULL" >/dev/null
  # a reading of the corral walk-through (document 300303 read as male), as the station stores it
  q -c "INSERT INTO vanto_pec.registro_curral (id_registro_curral, id_lote_abate, id_dia, numero_brinco,
      data_leitura, sexo, resultado_classificacao, sequencia)
    VALUES (nextval('vanto_pec.sq_registro_curral'), 4004, 4033, '305500001300303', current_date - 1, 'M', 'NC', 1);
    INSERT INTO vanto_pec.historico_anomalia_curral (id_historico_anomalia_curral, id_registro_curral,
      resultado_classificacao, motivo_desclassificacao)
    VALUES (nextval('vanto_pec.sq_historico_anomalia_curral'), currval('vanto_pec.sq_registro_curral'), 'NC',
      'S#D.I.A.')" >/dev/null
  "$root/db/load.sh" "$host" "$port" "$db" "$root"/db/demo/*.sql
  again=$(q -tAc "$plant_days")
  open=$(q -tAc "$open_lots")
  readings=$(q -tAc "SELECT count(*) FROM vanto_pec.registro_curral WHERE id_lote_abate = 4004")
  seqs_again=$(q -tAc "$sequences")
  echo "second load: plant-day totals of the last plant day $again, company 1's open lots today $open," \
    "readings of the corral's demo lot $readings, the day's sequences $seqs_again"
  [ "$again" = "$days" ] || { echo "the second load changed the plant days' totals ($days, then $again)" >&2; exit 1; }
  [ "$open" = 0 ] || { echo "the second load reopened $open lots" >&2; exit 1; }
  [ "$readings" = 0 ] || { echo "the second load kept $readings readings of the corral's demo lot" >&2; exit 1; }
  [ "$seqs_again" = "$seqs" ] || { echo "the second load moved the day's sequences ($seqs, then $seqs_again)" >&2; exit 1; }
  ;;
*) echo "load-demo.sh: load or reload" >&2; exit 2 ;;
esac
