-- A lot the user closed stays closed when the demo loads again. Some files
-- below plant their lots afresh at every load (the plant days move to
-- today, the corral monitoring starts its day again), which would reopen
-- them: the lots closed now are kept here, and 990_lotes_encerrados.sql
-- closes them again after the load.
CREATE TABLE IF NOT EXISTS public.demo_lotes_encerrados (
  id_lote_abate        numeric PRIMARY KEY,
  data_encerramento    oracle.date NOT NULL,
  usuario_encerramento varchar(60)
);
TRUNCATE public.demo_lotes_encerrados;
INSERT INTO public.demo_lotes_encerrados (id_lote_abate, data_encerramento, usuario_encerramento)
SELECT id_lote_abate, data_encerramento, usuario_encerramento
  FROM vanto_pec.lote_abate
 WHERE data_encerramento IS NOT NULL;
