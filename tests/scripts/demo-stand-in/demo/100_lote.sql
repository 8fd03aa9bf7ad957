-- A stand-in for the demo: its lot 4001 and its corral lot 4004 start over
-- at each load, with a record of the demo's own (numbered apart from the
-- stations' sequence, as the demo's are).
DELETE FROM vanto_pec.registro_abate WHERE id_lote_abate = 4001;
DELETE FROM vanto_pec.registro_curral WHERE id_lote_abate = 4004;
INSERT INTO vanto_pec.registro_abate VALUES (4101, 4001);
