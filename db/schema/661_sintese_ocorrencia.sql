-- The analytic slaughter report, the occurrence synthesis and the
-- final-inspection entries: the carcasses' entries into the final-inspection
-- department with their reasons, grades and quarters, and the suite's texts
-- of a record's anomaly codes and of a lot's disqualified sequences.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_historico_anomalia;
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_registro_abate;

-- Why a carcass entered the final-inspection department.
CREATE TABLE IF NOT EXISTS vanto_pec.motivo_entrada_dif (
  id_motivo_entrada_dif  numeric(10)  PRIMARY KEY,
  codigo                 numeric(4)   NOT NULL,
  descricao              varchar(60)
);
-- Grades of a mutilation or a bruise, and the quarter it was found on.
CREATE TABLE IF NOT EXISTS vanto_pec.grau_multilacao_contusao (
  id_grau_multilacao_contusao numeric(10) PRIMARY KEY,
  codigo                 numeric(4)   NOT NULL,
  descricao              varchar(60)
);
CREATE TABLE IF NOT EXISTS vanto_pec.quarto_multilacao_contusao (
  id_quarto_multilacao_contusao numeric(10) PRIMARY KEY,
  codigo                 numeric(4)   NOT NULL,
  descricao              varchar(60)
);
-- One entry of a slaughter record into the final-inspection department:
-- its reason, the typification it left with, the grades and quarters found
-- and the weights of each band on entry and exit (a band not weighed has
-- none).
CREATE TABLE IF NOT EXISTS vanto_pec.registro_abate_dif (
  id_registro_abate_dif  numeric(12)  PRIMARY KEY,
  id_registro_abate      numeric(12)  NOT NULL,
  data_entrada           oracle.date  NOT NULL,
  id_motivo_entrada_dif  numeric(10),
  id_tipificacao         numeric(10),
  id_grau_multilacao     numeric(10),
  id_quarto_multilacao   numeric(10),
  id_grau_contusao       numeric(10),
  id_quarto_contusao     numeric(10),
  peso_entrada_a         numeric(10,3),
  peso_saida_a           numeric(10,3),
  peso_entrada_b         numeric(10,3),
  peso_saida_b           numeric(10,3)
);
CREATE INDEX IF NOT EXISTS registro_abate_dif_registro ON vanto_pec.registro_abate_dif (id_registro_abate);

-- The record's anomaly codes recorded up to a control point (that point
-- included, by the points' order) for a band, by code, joined by commas;
-- null when there is none. The third argument is unused. The whole text:
-- a caller that prints it cuts it, never the function.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.anomalias_abate_ate_ponto(
  p_id_registro_abate numeric, p_ponto_controle varchar, p_flag numeric DEFAULT 0, p_banda varchar DEFAULT 'AB')
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(c.codigo, ',' ORDER BY c.codigo)
    FROM (SELECT DISTINCT coalesce(pg_catalog.to_char(m.codigo, 'FM999999900'), h.motivo_desclassificacao) AS codigo
            FROM vanto_pec.historico_anomalia h
            JOIN vanto_pec.v_descricao_ponto_controle p ON p.ponto_controle = h.ponto_controle
            LEFT JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao
           WHERE h.id_registro_abate = p_id_registro_abate
             AND p.ordem <= (SELECT x.ordem FROM vanto_pec.v_descricao_ponto_controle x
                              WHERE x.ponto_controle = p_ponto_controle)
             AND vanto_pec_pkg_historico_anomalia.banda_confere(h.banda, p_banda)) c
$$;

-- The codes of the record's reasons recorded in the slaughter room (every
-- point before the chamber), by code, joined by commas; null when none.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.concatena_anomalias_abate(p_id_registro_abate numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT vanto_pec_pkg_historico_anomalia.anomalias_abate_ate_ponto(p_id_registro_abate, 'FIN', 0, 'AB')
$$;

-- The slaughter sequences of a lot's records stored at the address (the
-- record's own address) and disqualified during slaughter: a reason that
-- disqualifies for the lot's destination and is seen at the bleeding rail,
-- the dentition age, the final inspection or the final classification. In
-- order, joined by ", "; null when none.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.concatena_sequencia_desclass(
  p_id_lote_abate numeric, p_id_endereco_almoxarifado numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(r.sequencia_abate::text, ', ' ORDER BY r.sequencia_abate)
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
   WHERE r.id_lote_abate = p_id_lote_abate
     AND r.id_endereco_almoxarifado = p_id_endereco_almoxarifado
     AND EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                   JOIN vanto_pec.destino_abate_motivo dm ON dm.motivo_desclassificacao = h.motivo_desclassificacao
                    AND dm.id_destino_abate = l.id_destino_abate AND dm.desclassifica = 1
                   JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao
                  WHERE h.id_registro_abate = r.id_registro_abate
                    AND (m.visib_calha = 1 OR m.visib_cronologia = 1 OR m.visib_dif = 1 OR m.visib_classfinal = 1))
$$;
