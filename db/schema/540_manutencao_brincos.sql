-- Slaughter-record maintenance: the office staff's rights, the history of
-- the day's sequence changes, the lot's closing, the weighing's destination,
-- and the package routines that reorganise or move sequences and reclassify
-- a record. None of the routines commits: the caller's transaction does.
SET client_min_messages = warning;

-- What each employee may do in the slaughter-record maintenance. The login
-- is compared ignoring case.
ALTER TABLE vanto_rh.funcionario
  ADD COLUMN IF NOT EXISTS visualiza_pistagem numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS permite_imp_etq_man_brinco numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS permite_reorganizar_seq_abate numeric(1) DEFAULT 0;
CREATE INDEX IF NOT EXISTS funcionario_username_maiusculo ON vanto_rh.funcionario (upper(username));

-- One row per change of a record's slaughter sequence: 1 for a whole-day
-- reorganisation, 0 for a record moved on its own, 2 for a reorganisation
-- undone afterwards.
CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_historico_seq_registro_abate;
CREATE TABLE IF NOT EXISTS vanto_pec.historico_seq_registro_abate (
  id_historico_seq_registro_abate numeric(12) PRIMARY KEY,
  id_registro_abate             numeric(12)  NOT NULL,
  sequencia_abate_anterior      numeric(6),
  sequencia_abate_atual         numeric(6),
  reorganizar_sequencia         numeric(1)   NOT NULL DEFAULT 0,
  usuario_alteracao             varchar(60)  DEFAULT session_user,
  data_alteracao                oracle.date  DEFAULT sysdate()
);
CREATE INDEX IF NOT EXISTS historico_seq_registro_abate_registro
  ON vanto_pec.historico_seq_registro_abate (id_registro_abate);

-- Whether the company adjusts the purchase by the animal's age band.
CREATE TABLE IF NOT EXISTS vanto_pec.parametro_ordem_compra_gado (
  codigo_empresa                numeric(4)   PRIMARY KEY REFERENCES vanto_fis.empresa
);
ALTER TABLE vanto_pec.parametro_ordem_compra_gado
  ADD COLUMN IF NOT EXISTS acerto_por_idade_animal numeric(1) DEFAULT 0;

-- Which after-save consistency logic the maintenance runs (1 or 2).
ALTER TABLE vanto.config_vanto
  ADD COLUMN IF NOT EXISTS versao_pistagem numeric(1) DEFAULT 1;

-- A lot's slaughter is closed when both are set.
ALTER TABLE vanto_pec.lote_abate
  ADD COLUMN IF NOT EXISTS data_encerramento oracle.date,
  ADD COLUMN IF NOT EXISTS usuario_encerramento varchar(60);

ALTER TABLE vanto_pec.destino_abate
  ADD COLUMN IF NOT EXISTS utiliza_cronologia numeric(1) DEFAULT 0;

ALTER TABLE vanto_pec.tipificacao_gado
  ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;

-- The destination each half of a weighed carcass was weighed for.
ALTER TABLE vanto_pec.carcaca_pesagem
  ADD COLUMN IF NOT EXISTS id_tipificacao_gado numeric(10),
  ADD COLUMN IF NOT EXISTS id_tipificacao_gado_b numeric(10);

ALTER TABLE vanto_pec.parametros
  ADD COLUMN IF NOT EXISTS layout_etiqueta_classificacao numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade_etiquetas numeric(2),
  ADD COLUMN IF NOT EXISTS utiliza_classificacao_canaleta numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_apontamento_ocorrencia numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS rebaixamento_procedencia numeric(1) DEFAULT 0;

-- The day's sequence counts per company (TIPO_SEQUENCIA_ABATE 'E'); else
-- it counts every company's animals, one number of the day being one
-- animal's whatever its company.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.sequencia_da_empresa()
RETURNS boolean LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT c.tipo_sequencia_abate = 'E' FROM vanto.config_vanto c LIMIT 1), false)
$$;

-- The day lock the stations take before numbering an animal: per company
-- when the sequence counts per company, else for all companies (0).
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.bloqueia_sequencia_empresa(
  p_codigo_empresa numeric, p_data_abate timestamp)
RETURNS void LANGUAGE sql VOLATILE AS $$
  SELECT vanto_pec_pkg_registro_abate.bloqueia_sequencia_dia(
    CASE WHEN vanto_pec_pkg_registro_abate.sequencia_da_empresa() THEN p_codigo_empresa ELSE 0 END, p_data_abate)
$$;

-- Renumbers the day's records (see sequencia_da_empresa) 1, 2, 3 ... in
-- the order of the day's lot blocks and, within a lot, of their sequence;
-- every record whose number changes gets a history row with
-- REORGANIZAR_SEQUENCIA = 1. Refused while a traced lot of those records'
-- day is still open. The numbers go through negative values so that no two
-- records share one on the way.
DROP FUNCTION IF EXISTS vanto_pec_pkg_registro_abate.reorganiza_sequencia(timestamp, numeric);
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.reorganiza_sequencia(
  p_data timestamp, p_codigo_empresa numeric)
RETURNS integer LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_por_empresa boolean := vanto_pec_pkg_registro_abate.sequencia_da_empresa();
  v_ids numeric[];
  v_anteriores numeric[];
  v_novas numeric[];
BEGIN
  PERFORM vanto_pec_pkg_registro_abate.bloqueia_sequencia_empresa(p_codigo_empresa, p_data);
  IF EXISTS (SELECT 1
               FROM vanto_pec.lote_abate lo
               JOIN vanto_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = lo.id_ordem_compra_gado
               JOIN vanto_pec.lote_abate_curral l ON l.id_lote_abate = lo.id_lote_abate AND l.rastreado = 1
              WHERE (oc.codigo_empresa = p_codigo_empresa OR NOT v_por_empresa) AND lo.data = p_data::date
                AND lo.data_encerramento IS NULL) THEN
    RAISE EXCEPTION 'Ainda não terminou o abate dos animais rastreados nesta data (%) !',
      to_char(p_data, 'DD/MM/YYYY');
  END IF;
  SELECT array_agg(n.id_registro_abate ORDER BY n.nova), array_agg(n.sequencia_abate ORDER BY n.nova),
         array_agg(n.nova ORDER BY n.nova)
    INTO v_ids, v_anteriores, v_novas
    FROM (SELECT r.id_registro_abate, r.sequencia_abate,
                 row_number() OVER (ORDER BY l.sequencia NULLS LAST, l.numero_lote NULLS LAST,
                                             l.id_lote_abate NULLS LAST, r.sequencia_abate NULLS LAST,
                                             r.id_registro_abate) nova
            FROM vanto_pec.registro_abate r
            LEFT JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
           WHERE (r.codigo_empresa = p_codigo_empresa OR NOT v_por_empresa)
             AND r.data_abate = p_data::date) n
   WHERE n.sequencia_abate IS DISTINCT FROM n.nova;
  IF v_ids IS NULL THEN
    RETURN 0;
  END IF;
  UPDATE vanto_pec.registro_abate r SET sequencia_abate = -u.nova
    FROM unnest(v_ids, v_novas) u(id, nova) WHERE r.id_registro_abate = u.id;
  UPDATE vanto_pec.registro_abate r SET sequencia_abate = u.nova
    FROM unnest(v_ids, v_novas) u(id, nova) WHERE r.id_registro_abate = u.id;
  INSERT INTO vanto_pec.historico_seq_registro_abate
    (id_historico_seq_registro_abate, id_registro_abate, sequencia_abate_anterior, sequencia_abate_atual,
     reorganizar_sequencia)
  SELECT nextval('vanto_pec.sq_historico_seq_registro_abate'), u.id, u.anterior, u.nova, 1
    FROM unnest(v_ids, v_anteriores, v_novas) u(id, anterior, nova);
  RETURN cardinality(v_ids);
END $$;

-- Gives every record of the day (see sequencia_da_empresa) the number it
-- had before the reorganisations not yet undone, writes the change back as
-- a record move (0) and marks those reorganisations undone (2). A number
-- taken meanwhile by another record is refused: nothing is restored.
-- Returns how many records the undone reorganisations had renumbered (0:
-- there was none to undo).
DROP FUNCTION IF EXISTS vanto_pec_pkg_registro_abate.desfazer_reorganizacao_seq(timestamp, numeric);
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.desfazer_reorganizacao_seq(
  p_data timestamp, p_codigo_empresa numeric)
RETURNS integer LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_por_empresa boolean := vanto_pec_pkg_registro_abate.sequencia_da_empresa();
  v_ids numeric[];
  v_atuais numeric[];
  v_restauradas numeric[];
  v_ocupada numeric;
BEGIN
  PERFORM vanto_pec_pkg_registro_abate.bloqueia_sequencia_empresa(p_codigo_empresa, p_data);
  SELECT array_agg(p.id_registro_abate), array_agg(p.sequencia_abate), array_agg(p.anterior)
    INTO v_ids, v_atuais, v_restauradas
    FROM (SELECT DISTINCT ON (h.id_registro_abate) h.id_registro_abate, r.sequencia_abate,
                 h.sequencia_abate_anterior anterior
            FROM vanto_pec.historico_seq_registro_abate h
            JOIN vanto_pec.registro_abate r ON r.id_registro_abate = h.id_registro_abate
           WHERE h.reorganizar_sequencia = 1 AND (r.codigo_empresa = p_codigo_empresa OR NOT v_por_empresa)
             AND r.data_abate = p_data::date
           ORDER BY h.id_registro_abate, h.id_historico_seq_registro_abate) p;
  IF v_ids IS NULL THEN
    RETURN 0;
  END IF;
  -- a number is taken when another record of the same numbering holds it
  SELECT r.sequencia_abate INTO v_ocupada
    FROM vanto_pec.registro_abate r
   WHERE (r.codigo_empresa = p_codigo_empresa OR NOT v_por_empresa) AND r.data_abate = p_data::date
     AND r.sequencia_abate = ANY (v_restauradas) AND NOT (r.id_registro_abate = ANY (v_ids))
   LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION 'A sequência % já foi tomada por outro registro do dia; a reorganização não pode ser desfeita.',
      v_ocupada;
  END IF;
  UPDATE vanto_pec.registro_abate r SET sequencia_abate = -u.restaurada
    FROM unnest(v_ids, v_restauradas) u(id, restaurada) WHERE r.id_registro_abate = u.id;
  UPDATE vanto_pec.registro_abate r SET sequencia_abate = u.restaurada
    FROM unnest(v_ids, v_restauradas) u(id, restaurada) WHERE r.id_registro_abate = u.id;
  UPDATE vanto_pec.historico_seq_registro_abate h SET reorganizar_sequencia = 2
   WHERE h.id_registro_abate = ANY (v_ids) AND h.reorganizar_sequencia = 1;
  INSERT INTO vanto_pec.historico_seq_registro_abate
    (id_historico_seq_registro_abate, id_registro_abate, sequencia_abate_anterior, sequencia_abate_atual,
     reorganizar_sequencia)
  SELECT nextval('vanto_pec.sq_historico_seq_registro_abate'), u.id, u.atual, u.restaurada, 0
    FROM unnest(v_ids, v_atuais, v_restauradas) u(id, atual, restaurada)
   WHERE u.atual IS DISTINCT FROM u.restaurada;
  RETURN cardinality(v_ids);
END $$;

-- Swaps a record's sequence with its neighbour in the lot and day: the
-- one before it (p_passo -1) or after it (+1). Nothing when it has none.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.troca_sequencia(
  p_id_registro_abate numeric, p_data timestamp, p_codigo_empresa numeric, p_id_lote_abate numeric, p_passo int)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_seq numeric;
  v_vizinho numeric;
  v_seq_vizinho numeric;
BEGIN
  PERFORM vanto_pec_pkg_registro_abate.bloqueia_sequencia_empresa(p_codigo_empresa, p_data);
  SELECT r.sequencia_abate INTO v_seq FROM vanto_pec.registro_abate r
   WHERE r.id_registro_abate = p_id_registro_abate AND r.id_lote_abate = p_id_lote_abate
     AND r.codigo_empresa = p_codigo_empresa AND r.data_abate = p_data::date;
  IF v_seq IS NULL THEN
    RETURN;
  END IF;
  SELECT r.id_registro_abate, r.sequencia_abate INTO v_vizinho, v_seq_vizinho
    FROM vanto_pec.registro_abate r
   WHERE r.id_lote_abate = p_id_lote_abate AND r.codigo_empresa = p_codigo_empresa
     AND r.data_abate = p_data::date AND r.id_registro_abate <> p_id_registro_abate
     AND CASE WHEN p_passo < 0 THEN r.sequencia_abate < v_seq ELSE r.sequencia_abate > v_seq END
   ORDER BY CASE WHEN p_passo < 0 THEN -r.sequencia_abate ELSE r.sequencia_abate END
   LIMIT 1;
  IF v_vizinho IS NULL THEN
    RETURN;
  END IF;
  UPDATE vanto_pec.registro_abate SET sequencia_abate = -v_seq WHERE id_registro_abate = p_id_registro_abate;
  UPDATE vanto_pec.registro_abate SET sequencia_abate = v_seq WHERE id_registro_abate = v_vizinho;
  UPDATE vanto_pec.registro_abate SET sequencia_abate = v_seq_vizinho WHERE id_registro_abate = p_id_registro_abate;
  INSERT INTO vanto_pec.historico_seq_registro_abate
    (id_historico_seq_registro_abate, id_registro_abate, sequencia_abate_anterior, sequencia_abate_atual,
     reorganizar_sequencia)
  VALUES (nextval('vanto_pec.sq_historico_seq_registro_abate'), p_id_registro_abate, v_seq, v_seq_vizinho, 0),
         (nextval('vanto_pec.sq_historico_seq_registro_abate'), v_vizinho, v_seq_vizinho, v_seq, 0);
END $$;

CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.adianta_sequencia(
  p_id_registro_abate numeric, p_data timestamp, p_codigo_empresa numeric, p_id_lote_abate numeric)
RETURNS void LANGUAGE sql VOLATILE AS $$
  SELECT vanto_pec_pkg_registro_abate.troca_sequencia(p_id_registro_abate, p_data, p_codigo_empresa,
                                                       p_id_lote_abate, -1)
$$;

CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.retarda_sequencia(
  p_id_registro_abate numeric, p_data timestamp, p_codigo_empresa numeric, p_id_lote_abate numeric)
RETURNS void LANGUAGE sql VOLATILE AS $$
  SELECT vanto_pec_pkg_registro_abate.troca_sequencia(p_id_registro_abate, p_data, p_codigo_empresa,
                                                       p_id_lote_abate, 1)
$$;

-- The special ear-tag value (NR, SB, SB-EX) of a lot's origin; the value's
-- own code when the origin has none.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.sigla_pistagem(p_id_lote_abate numeric, p_sigla varchar)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT coalesce((SELECT v.identificacao_sigla
                     FROM vanto_pec.lote_abate l
                     JOIN vanto_pec.v_sigla_ident_pistagem v ON v.id_destino_procedencia = l.id_destino_abate
                    WHERE l.id_lote_abate = p_id_lote_abate AND v.sigla = p_sigla), p_sigla)
$$;

-- Whether the last month of an age band lies outside an origin's
-- chronology months widened by a tolerance, as the line judges it: a null
-- is lower than any number, so a null minimum is never undercut, a null
-- maximum is always exceeded and a band without a last month is below any
-- minimum.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.fora_da_cronologia(
  p_meses_fim numeric, p_minimo numeric, p_maximo numeric, p_tolerancia numeric)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT (p_minimo IS NOT NULL AND (p_meses_fim IS NULL OR p_meses_fim < p_minimo - coalesce(p_tolerancia, 0)))
      OR (p_meses_fim IS NOT NULL AND (p_maximo IS NULL OR p_meses_fim > p_maximo + coalesce(p_tolerancia, 0)))
$$;

-- The chronology of one record after the office saved it. The record is
-- the one given, or else the lot's record of the document, or of the ear
-- tag when no other record of the lot has it: never another record. Where
-- the company decides the chronology at point CRO, it judges the age band
-- as the line does there (the record's band against the chronology of its
-- final origin, else of its lot's destination, as control point 2 does):
-- outside the months widened by the company's tolerance, the origin's
-- chronology reason is recorded at point CRO when the origin disqualifies
-- for it and the record has not got it yet (a row a line point wrote stays
-- as it is); inside the months themselves, that row goes. A band within
-- the tolerance only keeps what the line decided. Where control point 1
-- decides it (its own row, at CAL), the office leaves the chronology as
-- the line left it.
DROP FUNCTION IF EXISTS vanto_pec_pkg_registro_abate.verifica_cronologia(numeric, varchar, numeric);
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.verifica_cronologia(
  p_id_dia numeric, p_numero_brinco varchar, p_id_lote_abate numeric, p_id_registro_abate numeric DEFAULT NULL)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  v_registro numeric;
  v_r record;
BEGIN
  IF p_id_registro_abate IS NOT NULL THEN
    SELECT r.id_registro_abate INTO v_registro FROM vanto_pec.registro_abate r
     WHERE r.id_registro_abate = p_id_registro_abate AND r.id_lote_abate = p_id_lote_abate;
  ELSIF p_id_dia IS NOT NULL THEN
    SELECT r.id_registro_abate INTO v_registro FROM vanto_pec.registro_abate r
     WHERE r.id_lote_abate = p_id_lote_abate AND r.id_dia = p_id_dia
     ORDER BY r.id_registro_abate LIMIT 1;
  ELSE
    SELECT min(r.id_registro_abate) INTO v_registro FROM vanto_pec.registro_abate r
     WHERE r.id_lote_abate = p_id_lote_abate AND r.numero_brinco = p_numero_brinco
    HAVING count(*) = 1;
  END IF;
  IF v_registro IS NULL THEN
    RETURN;
  END IF;
  SELECT coalesce(dr.exigencia_cronologia, d.exigencia_cronologia) exigencia,
         coalesce(dr.mes_minino_cronologia, d.mes_minino_cronologia) minimo,
         coalesce(dr.mes_maximo_cronologia, d.mes_maximo_cronologia) maximo,
         coalesce(dr.motivo_desclass_cronologia, d.motivo_desclass_cronologia) motivo,
         coalesce(dr.sigla, d.sigla) sigla, i.meses_fim, coalesce(p.tolerancia_mes, 0) tolerancia,
         p.ponto_desclass_cronologia ponto
    INTO v_r
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    LEFT JOIN vanto_pec.destino_abate d ON d.id_destino_abate = l.id_destino_abate
    LEFT JOIN vanto_pec.destino_abate dr ON dr.id_destino_abate = r.procedencia_final
    LEFT JOIN vanto_pec.idade i ON i.id_idade = r.id_idade
    LEFT JOIN vanto_pec.parametros p ON p.codigo_empresa = r.codigo_empresa
   WHERE r.id_registro_abate = v_registro;
  IF v_r.motivo IS NULL OR coalesce(v_r.exigencia, 0) <> 1 OR v_r.ponto IS DISTINCT FROM 'CRO' THEN
    RETURN;
  END IF;
  IF vanto_pec_pkg_registro_abate.fora_da_cronologia(v_r.meses_fim, v_r.minimo, v_r.maximo, v_r.tolerancia) THEN
    INSERT INTO vanto_pec.historico_anomalia
      (id_historico_anomalia, id_registro_abate, resultado_classificacao, motivo_desclassificacao,
       ponto_controle, banda)
    SELECT nextval('vanto_pec.sq_historico_anomalia'), v_registro, 'NE', v_r.motivo, 'CRO', 'AB'
     WHERE NOT EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                        WHERE h.id_registro_abate = v_registro AND h.motivo_desclassificacao = v_r.motivo
                          AND h.ponto_controle = 'CRO')
       AND EXISTS (SELECT 1 FROM vanto_pec.destino_abate_motivo dm
                     JOIN vanto_pec.destino_abate d ON d.id_destino_abate = dm.id_destino_abate
                     JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = dm.motivo_desclassificacao
                    WHERE dm.motivo_desclassificacao = v_r.motivo AND d.sigla = v_r.sigla
                      AND dm.desclassifica = 1 AND nvl(m.ativo, 1) = 1);
  ELSIF NOT vanto_pec_pkg_registro_abate.fora_da_cronologia(v_r.meses_fim, v_r.minimo, v_r.maximo, 0) THEN
    DELETE FROM vanto_pec.historico_anomalia
     WHERE id_registro_abate = v_registro AND motivo_desclassificacao = v_r.motivo AND ponto_controle = 'CRO';
  END IF;
END $$;

-- The origin a record keeps at a point: none when an anomaly row of the
-- record at one of the points disqualifies it under its lot's origin, else
-- the lot's current origin.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.procedencia_pontos(
  p_id_registro_abate numeric, p_pontos varchar[], p_bandas varchar[])
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (
           SELECT 1 FROM vanto_pec.historico_anomalia h
             JOIN vanto_pec.destino_abate_motivo dm
               ON dm.motivo_desclassificacao = h.motivo_desclassificacao AND dm.desclassifica = 1
            WHERE h.id_registro_abate = r.id_registro_abate AND h.ponto_controle = ANY (p_pontos)
              AND h.banda = ANY (p_bandas)
              AND dm.id_destino_abate = coalesce(
                    vanto_pec_pkg_historico_anomalia_dia.retorna_proxima_procedencia(0, 0, l.id_lote_abate),
                    l.id_destino_abate))
         THEN NULL
         ELSE coalesce(vanto_pec_pkg_historico_anomalia_dia.retorna_proxima_procedencia(0, 0, l.id_lote_abate),
                       l.id_destino_abate) END
    FROM vanto_pec.registro_abate r
    LEFT JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
   WHERE r.id_registro_abate = p_id_registro_abate
$$;

-- The record's origin after the chronology (point CRO).
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.classifica_cronologia(p_id_registro_abate numeric)
RETURNS void LANGUAGE sql VOLATILE AS $$
  UPDATE vanto_pec.registro_abate
     SET procedencia_cronologia = vanto_pec_pkg_registro_abate.procedencia_pontos(
           p_id_registro_abate, ARRAY['CRO'], ARRAY['A', 'B', 'AB'])
   WHERE id_registro_abate = p_id_registro_abate
$$;

-- The origin of each half after the pH (points PH and CAM): band 1 is A,
-- 2 is B, 0 both.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.classifica_ph(
  p_id_registro_abate numeric, p_banda numeric DEFAULT 0)
RETURNS void LANGUAGE sql VOLATILE AS $$
  UPDATE vanto_pec.registro_abate
     SET procedencia_ph = CASE WHEN p_banda IN (0, 1)
                               THEN vanto_pec_pkg_registro_abate.procedencia_pontos(
                                      p_id_registro_abate, ARRAY['PH', 'CAM'], ARRAY['A', 'AB'])
                               ELSE procedencia_ph END,
         procedencia_ph_b = CASE WHEN p_banda IN (0, 2)
                                 THEN vanto_pec_pkg_registro_abate.procedencia_pontos(
                                        p_id_registro_abate, ARRAY['PH', 'CAM'], ARRAY['B', 'AB'])
                                 ELSE procedencia_ph_b END
   WHERE id_registro_abate = p_id_registro_abate
$$;
