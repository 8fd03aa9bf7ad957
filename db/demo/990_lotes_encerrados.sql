-- The lots that were closed before this load (kept by
-- 001_lotes_encerrados.sql) and that a file planted open again are closed
-- as they were.
UPDATE vanto_pec.lote_abate l
   SET data_encerramento = e.data_encerramento, usuario_encerramento = e.usuario_encerramento
  FROM public.demo_lotes_encerrados e
 WHERE l.id_lote_abate = e.id_lote_abate
   AND l.data_encerramento IS NULL;
