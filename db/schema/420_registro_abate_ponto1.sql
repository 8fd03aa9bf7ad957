-- What control point 1 writes when it confirms an animal: the anomaly rows
-- of the slaughter record, the producer invoices the correlation sends,
-- the lock that keeps the day's slaughter sequence unique, and the unique
-- index that guards it when a writer forgets the lock.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_registro_abate;
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_nota_fiscal_produtor;

-- One row per disqualification of a slaughter record, reason and point.
CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_historico_anomalia;
CREATE TABLE IF NOT EXISTS vanto_pec.historico_anomalia (
  id_historico_anomalia   numeric(12)  PRIMARY KEY,
  id_registro_abate       numeric(12)  NOT NULL,
  resultado_classificacao varchar(2),
  motivo_desclassificacao varchar(20)  NOT NULL,
  ponto_controle          varchar(3)   NOT NULL DEFAULT 'CAL'
);
ALTER TABLE vanto_pec.historico_anomalia
  ADD COLUMN IF NOT EXISTS banda varchar(2),
  ADD COLUMN IF NOT EXISTS manual numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS data_hora oracle.date DEFAULT sysdate();
-- The band an anomaly counts for: 'A' or 'B' for one half carcass, 'AB'
-- for the whole carcass. Rows written before the band had a default are
-- whole-carcass rows.
ALTER TABLE vanto_pec.historico_anomalia ALTER COLUMN banda SET DEFAULT 'AB';
UPDATE vanto_pec.historico_anomalia SET banda = 'AB' WHERE banda IS NULL;
ALTER TABLE vanto_pec.historico_anomalia ALTER COLUMN banda SET NOT NULL;
CREATE INDEX IF NOT EXISTS historico_anomalia_registro
  ON vanto_pec.historico_anomalia (id_registro_abate, motivo_desclassificacao);

-- Producer invoices of a purchase order of cattle.
CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_nota_fiscal_produtor;
CREATE TABLE IF NOT EXISTS vanto_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor numeric(10)  PRIMARY KEY,
  id_ordem_compra_gado    numeric(10)  NOT NULL REFERENCES vanto_pec.ordem_compra_gado,
  numero_nota             varchar(20)  NOT NULL,
  serie                   varchar(5)
);
CREATE INDEX IF NOT EXISTS nota_fiscal_produtor_ordem ON vanto_pec.nota_fiscal_produtor (id_ordem_compra_gado);

-- The order's invoice numbers, "number/series" each, joined by commas.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_nota_fiscal_produtor.concatena_nota_produtor(p_id_ordem_compra_gado numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(n.numero_nota || CASE WHEN coalesce(n.serie, '') = '' THEN '' ELSE '/' || n.serie END, ','
                    ORDER BY n.id_nota_fiscal_produtor)
    FROM vanto_pec.nota_fiscal_produtor n
   WHERE n.id_ordem_compra_gado = p_id_ordem_compra_gado
$$;

-- Serialises the stations that take the next slaughter sequence of one day
-- (and company, 0 when the sequence counts all companies) until their
-- transaction ends. Call it in a statement of its own before reading the
-- highest sequence: in read-committed mode the next statement then sees
-- what the previous holder committed.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.bloqueia_sequencia_dia(p_codigo_empresa numeric, p_data_abate timestamp)
RETURNS void LANGUAGE sql VOLATILE AS $$
  SELECT pg_advisory_xact_lock(8445, hashtext(coalesce(p_codigo_empresa, 0)::text || ':' || p_data_abate::date::text))
$$;

-- Anomaly row of a record, reason and point, written once; a null point is
-- control point 1 ('CAL'). The points before the carcass is split find
-- anomalies of the whole animal: band 'AB'.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.insere_anomalia(
  p_id_registro_abate numeric, p_resultado varchar, p_motivo varchar, p_ponto_controle varchar)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  INSERT INTO vanto_pec.historico_anomalia
    (id_historico_anomalia, id_registro_abate, resultado_classificacao, motivo_desclassificacao, ponto_controle,
     banda)
  SELECT nextval('vanto_pec.sq_historico_anomalia'), p_id_registro_abate, p_resultado, p_motivo,
         coalesce(p_ponto_controle, 'CAL'), 'AB'
   WHERE NOT EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                      WHERE h.id_registro_abate = p_id_registro_abate
                        AND h.motivo_desclassificacao = p_motivo
                        AND h.ponto_controle = coalesce(p_ponto_controle, 'CAL'));
END $$;

-- A record and its own rows (anomalies, sequence history), removed
-- together.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.exclui_registro(p_id_registro_abate numeric)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  DELETE FROM vanto_pec.historico_anomalia WHERE id_registro_abate = p_id_registro_abate;
  DELETE FROM vanto_pec.historico_seq_registro_abate WHERE id_registro_abate = p_id_registro_abate;
  DELETE FROM vanto_pec.registro_abate WHERE id_registro_abate = p_id_registro_abate;
END $$;

-- The last guard of the day's sequence: one record per sequence, date and
-- company (null sequences are not compared).
CREATE UNIQUE INDEX IF NOT EXISTS registro_abate_sequencia_unica
  ON vanto_pec.registro_abate (data_abate, codigo_empresa, sequencia_abate);

-- One record of a document (D.I.A.) per slaughter date: two stations
-- confirming the same animal at once cannot both record it.
CREATE UNIQUE INDEX IF NOT EXISTS registro_abate_documento_unico
  ON vanto_pec.registro_abate (id_dia, data_abate) WHERE id_dia IS NOT NULL;
