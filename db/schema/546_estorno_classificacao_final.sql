-- The reversal of a final classification ("Estornar" at the classification
-- station): one band of a carcass ("A" or "B" in band mode, "AB" for a whole
-- carcass) goes back to unclassified while it is not weighed yet.
SET client_min_messages = warning;
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_registro_abate;

-- Locks the record, refuses a band that is not classified or whose weight
-- is already recorded (a weighing paired with a whole carcass, the half's
-- weight for a band), then clears the band's classification: flag, date,
-- user, DIF flag and storage address, and the last band classified becomes
-- the other band when it stays classified. The anomalies the classification
-- recorded for that band (control point 'FIN') and the quality occurrences
-- noted for it go with it, so classifying it again does not count them
-- twice. Codes (gender, destination, typification, quality, age) and the
-- weighing link stay: the next classification sets them again.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.estornar_classificacao_final(
  p_id_registro_abate numeric, p_banda varchar)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  r vanto_pec.registro_abate%ROWTYPE;
  v_pesada boolean := false;
BEGIN
  IF p_banda IS NULL OR p_banda NOT IN ('A', 'B', 'AB') THEN
    RAISE EXCEPTION 'Banda inválida para o estorno: %', coalesce(p_banda, '(nula)');
  END IF;
  SELECT * INTO r FROM vanto_pec.registro_abate WHERE id_registro_abate = p_id_registro_abate FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Registro de abate % não encontrado.', p_id_registro_abate;
  END IF;
  IF (p_banda = 'B' AND coalesce(r.classificado_banda_b, 0) <> 1)
     OR (p_banda <> 'B' AND coalesce(r.classificado, 0) <> 1) THEN
    RAISE EXCEPTION 'Atenção! A Sequência % Banda "%" não está classificada.', r.sequencia_abate, p_banda;
  END IF;
  IF r.id_carcaca_pesagem IS NOT NULL THEN
    SELECT CASE p_banda WHEN 'A' THEN coalesce(c.peso1, 0) > 0
                        WHEN 'B' THEN coalesce(c.peso2, 0) > 0
                        ELSE true END
      INTO v_pesada
      FROM vanto_pec.carcaca_pesagem c WHERE c.id_carcaca_pesagem = r.id_carcaca_pesagem;
    v_pesada := coalesce(v_pesada, p_banda = 'AB');
  END IF;
  IF v_pesada THEN
    RAISE EXCEPTION 'Atenção! A Sequência % Banda "%" já foi pesada e não pode ser estornada.',
      r.sequencia_abate, p_banda;
  END IF;

  IF p_banda = 'B' THEN
    UPDATE vanto_pec.registro_abate
       SET classificado_banda_b = 0, data_class_banda_b = NULL, usuario_class_banda_b = NULL,
           classificado_dif_banda_b = NULL, id_endereco_almoxarifado_b = NULL,
           ultima_banda_classificada = CASE WHEN coalesce(classificado, 0) = 1 THEN 'A' END
     WHERE id_registro_abate = p_id_registro_abate;
  ELSE
    UPDATE vanto_pec.registro_abate
       SET classificado = 0, data_classificacao = NULL, usuario_classificacao = NULL,
           classificado_dif = NULL, id_endereco_almoxarifado = NULL,
           ultima_banda_classificada = CASE WHEN p_banda = 'A' AND coalesce(classificado_banda_b, 0) = 1
                                            THEN 'B' END
     WHERE id_registro_abate = p_id_registro_abate;
  END IF;
  DELETE FROM vanto_pec.historico_anomalia
   WHERE id_registro_abate = p_id_registro_abate AND ponto_controle = 'FIN'
     AND (p_banda = 'AB' OR coalesce(banda, 'AB') = p_banda);
  DELETE FROM vanto_pec.registro_abate_ocorrencia
   WHERE id_registro_abate = p_id_registro_abate AND (p_banda = 'AB' OR banda = p_banda);
END $$;
