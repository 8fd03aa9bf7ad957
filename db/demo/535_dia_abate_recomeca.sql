-- The demo slaughter day starts over at each load. The files after this
-- one plant the day's records after the day's highest sequence; a record
-- a station wrote into a demo lot since the last load (an animal confirmed
-- at control point 1, a read of the identification station) would still
-- count there and move every sequence the user guides quote. So every
-- record of the demo's lots of today goes first, with its anomaly, sequence
-- history and quality-occurrence rows: lots 101 and 102, the record
-- maintenance's lot 103, the identification station's lot 103 and the
-- branch's lot 201. The files below plant their own records again.
SELECT vanto_pec_pkg_registro_abate.exclui_registro(id_registro_abate)
  FROM vanto_pec.registro_abate
 WHERE id_lote_abate IN (4001, 4002, 4003, 5601, 5421);
