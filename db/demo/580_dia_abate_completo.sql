-- The demo slaughter day once every station's demo is in. Each of them put
-- its own animals into lots 101 and 102 (the record maintenance, the final
-- classification, the scale, control point 2 and the dentition point: 22
-- records in lot 101 and 10 in lot 102, against the 10 and 6 head of
-- db/demo/400_dia_abate.sql), so the lots count those animals in, in a
-- corral of their own, with room left for the animals that still wait for
-- control point 1: in lot 101 the documents no record of the day holds
-- (national numbers 100105 and 100107 to 100110) and three animals without
-- ear tag, in lot 102 document 200206 and three more. A station demo that
-- adds animals to these lots adds them here too.
--
-- The company decides the chronology at the dentition point ('CRO'), as the
-- plant the demo shows does: a band past the origin's months writes the
-- chronology finding there (and at control point 2). Set once, at the
-- first load (the user's own choice stays).
UPDATE vanto_pec.parametros SET ponto_desclass_cronologia = 'CRO'
 WHERE codigo_empresa = 1
   AND NOT EXISTS (SELECT 1 FROM vanto_pec.lote_abate_curral WHERE id_lote_abate_curral = 5801);

INSERT INTO vanto_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade,
                                             id_especie_gado, id_gta)
VALUES (5801, 4001, 20, 1, NULL), (5802, 4002, 8, 1, NULL)
ON CONFLICT (id_item_recebimento_gado) DO UPDATE SET quantidade = excluded.quantidade;
INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral,
                                         quantidade, rastreado)
VALUES (5801, 4001, 5801, 'C03', 20, 1), (5802, 4002, 5802, 'C08', 8, 0)
ON CONFLICT (id_lote_abate_curral) DO UPDATE SET quantidade = excluded.quantidade;
