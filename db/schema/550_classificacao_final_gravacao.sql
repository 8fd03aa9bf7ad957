-- The final classification's save: the carcass weighing it pairs and
-- updates, the weight classes and slaughter nomenclatures it fills in, the
-- breeds whose classification it controls, the suite's audit log, the
-- chamber's downgraded destination, the band-A classification stamp, and
-- the guards that keep concurrent stations from pairing one weighing twice.
SET client_min_messages = warning;

-- The scale workstation that weighed the carcass, where it was weighed
-- (LOCAL_PESAGEM_DIF "D"/"B" are weighings of the DIF line, not paired
-- here) and what the classification left on it.
ALTER TABLE vanto_pec.carcaca_pesagem
  ADD COLUMN IF NOT EXISTS nome_terminal varchar(60),
  ADD COLUMN IF NOT EXISTS local_pesagem_dif varchar(1),
  ADD COLUMN IF NOT EXISTS id_classificacao_pesagem numeric(10),
  ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado_b numeric(10),
  ADD COLUMN IF NOT EXISTS codigo_almoxarifado numeric(10),
  ADD COLUMN IF NOT EXISTS id_idade numeric(10);

-- One slaughter record per weighing: two stations saving at once cannot
-- both pair the same one.
CREATE UNIQUE INDEX IF NOT EXISTS registro_abate_carcaca_pesagem
  ON vanto_pec.registro_abate (id_carcaca_pesagem) WHERE id_carcaca_pesagem > 0;

-- Weight classes: the range of the carcass's total weight.
ALTER TABLE vanto_pec.classificacao_pesagem
  ADD COLUMN IF NOT EXISTS peso_inicial numeric(9,2),
  ADD COLUMN IF NOT EXISTS peso_final numeric(9,2),
  ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;

-- The slaughter nomenclature of a company's species, age band, quality and
-- weight class (breeds that control their classification).
CREATE TABLE IF NOT EXISTS vanto_pec.nomenclatura_abate (
  id_nomenclatura_abate    numeric(10)  PRIMARY KEY,
  codigo_empresa           numeric(4)   NOT NULL,
  id_especie_gado          numeric(10)  NOT NULL,
  id_idade                 numeric(10)  NOT NULL,
  id_qualidade_carcaca     numeric(10)  NOT NULL,
  id_classificacao_pesagem numeric(10)  NOT NULL,
  descricao                varchar(60)
);
CREATE INDEX IF NOT EXISTS nomenclatura_abate_chave ON vanto_pec.nomenclatura_abate
  (codigo_empresa, id_especie_gado, id_idade, id_qualidade_carcaca, id_classificacao_pesagem);

ALTER TABLE vanto_pec.raca
  ADD COLUMN IF NOT EXISTS controla_classificacao_raca numeric(1) DEFAULT 0;

-- The age band the animal's identification document states.
ALTER TABLE vanto_pec.dia
  ADD COLUMN IF NOT EXISTS id_idade numeric(10);

-- The suite's audit log; written when ATIVA_LOG_AUDITORIA is 0.
CREATE TABLE IF NOT EXISTS vanto.log_vanto (
  usuario     varchar(60),
  data        oracle.date,
  form        varchar(60),
  action      varchar(30),
  observacao  varchar(4000)
);
CREATE INDEX IF NOT EXISTS log_vanto_data ON vanto.log_vanto (data);
ALTER TABLE vanto.config_vanto
  ADD COLUMN IF NOT EXISTS ativa_log_auditoria numeric(1);

-- Band A's classification stamp, kept in one place for every writer: the
-- time and database user when CLASSIFICADO becomes 1 (unless the statement
-- sets them itself), cleared when it returns to 0.
CREATE OR REPLACE FUNCTION vanto_pec.registro_abate_carimbo_classificacao()
RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
  IF coalesce(NEW.classificado, 0) = 1 THEN
    IF TG_OP = 'INSERT' OR coalesce(OLD.classificado, 0) <> 1 THEN
      IF NEW.data_classificacao IS NULL
         OR (TG_OP = 'UPDATE' AND NEW.data_classificacao IS NOT DISTINCT FROM OLD.data_classificacao) THEN
        NEW.data_classificacao := sysdate();
      END IF;
      IF coalesce(NEW.usuario_classificacao, '') = ''
         OR (TG_OP = 'UPDATE' AND NEW.usuario_classificacao IS NOT DISTINCT FROM OLD.usuario_classificacao) THEN
        NEW.usuario_classificacao := session_user;
      END IF;
    END IF;
  ELSIF TG_OP = 'UPDATE' AND coalesce(OLD.classificado, 0) = 1 THEN
    NEW.data_classificacao := NULL;
    NEW.usuario_classificacao := NULL;
  END IF;
  RETURN NEW;
END $$;
DROP TRIGGER IF EXISTS registro_abate_carimbo_classificacao ON vanto_pec.registro_abate;
CREATE TRIGGER registro_abate_carimbo_classificacao
  BEFORE INSERT OR UPDATE OF classificado ON vanto_pec.registro_abate
  FOR EACH ROW EXECUTE FUNCTION vanto_pec.registro_abate_carimbo_classificacao();

-- The destination the chamber downgrades a band to on a slaughter date:
-- the lowest-priority active origin among the destinations its opening of
-- that date left on the band's halves disqualified by pH (band 'A' = 1,
-- 'B' = 2, 'AB' either); NULL when the chamber downgraded nothing.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.procedencia_rebaixada_camara(
  p_id_camara numeric, p_data_abate timestamp, p_banda varchar)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT d.id_destino_abate
    FROM vanto_pec.historico_abertura_camara h
    JOIN vanto_pec.historico_abertura_camara_item i ON i.id_historico_abertura_camara = h.id_historico_abertura_camara
    JOIN vanto_pec.destino_abate d ON d.id_destino_abate = i.id_destino_abate
   WHERE h.id_camara = p_id_camara AND h.data_abate = trunc(p_data_abate)
     AND coalesce(i.desclassificado_ph, 0) = 1 AND d.ativo = 1 AND d.tipo_destino = 'P'
     AND (p_banda = 'AB' OR i.banda = CASE p_banda WHEN 'A' THEN 1 WHEN 'B' THEN 2 END)
   ORDER BY d.prioridade, d.id_destino_abate
   LIMIT 1
$$;
