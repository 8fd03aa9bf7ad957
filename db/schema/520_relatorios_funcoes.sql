-- The suite's database services that the report SQL calls: control points
-- in their order, anomaly and destination texts of a slaughter record,
-- lot texts and counts, the printable traceability code, time spans in
-- hours, numbers as text, the invoices of an order and the carcass-label
-- positions.
--
-- Band of an anomaly: 'A' or 'B' for one half carcass, 'AB' for the whole
-- carcass. Asked for a half, these functions take that half's rows and the
-- whole-carcass rows; asked for 'AB' (or no band), every row.
--
-- The lot's current habilitation is
--   VANTO_PEC_PKG_HISTORICO_ANOMALIA_DIA.RETORNA_PROXIMA_PROCEDENCIA(0, 0, lot):
-- the demoted destination of a demoted lot, else the lot's own (the
-- callers' NVL with the lot's ID_DESTINO_ABATE only covers an unknown lot).
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_historico_anomalia;
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_destino_abate;
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_ordem_compra_gado;
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_registro_abate;
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_lote_abate;
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_dia;
CREATE SCHEMA IF NOT EXISTS vanto_pcp_pkg_parametros;

-- Control points in the order an animal passes them.
CREATE OR REPLACE VIEW vanto_pec.v_descricao_ponto_controle AS
  SELECT p.ponto_controle::varchar(3) AS ponto_controle, p.descricao::varchar(60) AS descricao,
         p.ordem::numeric(2) AS ordem
    FROM (VALUES ('CUR', 'CURRAL', 1), ('CAL', 'CALHA DE SANGRIA', 2), ('CRO', 'CRONOLOGIA', 3),
                 ('DIF', 'DIF', 4), ('FIN', 'CLASSIFICAÇÃO FINAL', 5), ('CAM', 'CÂMARA', 6),
                 ('PH', 'PH', 7)) AS p (ponto_controle, descricao, ordem);

-- Whether an anomaly row of band p_linha counts for the band asked.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.banda_confere(p_linha varchar, p_pedida varchar)
RETURNS boolean LANGUAGE sql IMMUTABLE AS $$
  SELECT p_pedida IS NULL OR p_pedida = 'AB' OR p_linha IS NULL OR p_linha = 'AB' OR p_linha = p_pedida
$$;

-- The record's anomaly codes at one point for a band, by code, joined by
-- commas; null when there is none. The two middle arguments are unused.
-- A reason's code is its number, of two digits at least ("05"); a reason
-- without a number shows its sigla.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.concatena_anomalias_ponto_ctrl(
  p_id_registro_abate numeric, p_ponto_controle varchar, p_flag1 numeric DEFAULT 0, p_flag2 numeric DEFAULT 0,
  p_banda varchar DEFAULT 'AB')
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(c.codigo, ',' ORDER BY c.codigo)
    FROM (SELECT DISTINCT coalesce(pg_catalog.to_char(m.codigo, 'FM999999900'), h.motivo_desclassificacao) AS codigo
            FROM vanto_pec.historico_anomalia h
            LEFT JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao
           WHERE h.id_registro_abate = p_id_registro_abate
             AND h.ponto_controle = p_ponto_controle
             AND vanto_pec_pkg_historico_anomalia.banda_confere(h.banda, p_banda)) c
$$;

-- All the record's anomaly codes, by code, joined by commas (null when
-- none); with mode 1, 'V' when the record has more than one anomaly.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia.concatena_anomalias(
  p_id_registro_abate numeric, p_modo numeric DEFAULT 0)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_modo = 1 AND count(*) > 1 THEN 'V'
              ELSE string_agg(c.codigo, ',' ORDER BY c.codigo) END
    FROM (SELECT DISTINCT coalesce(pg_catalog.to_char(m.codigo, 'FM999999900'), h.motivo_desclassificacao) AS codigo
            FROM vanto_pec.historico_anomalia h
            LEFT JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = h.motivo_desclassificacao
           WHERE h.id_registro_abate = p_id_registro_abate) c
$$;

-- "Conforme Para": the siglas of the active origins ('P') that none of the
-- band's anomalies disqualifies, by priority, joined by ", ". A quarter
-- received from another plant has no record: its box's origin stands (the
-- lot's own or, for a shipped lot that carries none, that of the lot the
-- box was stocked as).
CREATE OR REPLACE FUNCTION vanto_pec_pkg_destino_abate.concatena_destino(
  p_id_registro_abate numeric, p_banda varchar DEFAULT 'AB', p_id_lote_entrada numeric DEFAULT NULL)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN p_id_registro_abate IS NULL THEN
           (SELECT d.sigla FROM vanto_pcp.lote_entrada le
              JOIN vanto_pec.destino_abate d
                ON d.id_destino_abate = coalesce(le.procedencia,
                     (SELECT min(o.procedencia) FROM vanto_pcp.lote_entrada o
                       WHERE o.numero_caixa = le.numero_caixa AND o.procedencia IS NOT NULL))
             WHERE le.id_lote_entrada = p_id_lote_entrada)
         ELSE
           (SELECT string_agg(d.sigla, ', ' ORDER BY d.prioridade NULLS LAST, d.sigla)
              FROM vanto_pec.destino_abate d
             WHERE d.tipo_destino = 'P' AND d.ativo = 1
               AND NOT EXISTS (SELECT 1 FROM vanto_pec.historico_anomalia h
                                 JOIN vanto_pec.destino_abate_motivo dm
                                   ON dm.motivo_desclassificacao = h.motivo_desclassificacao
                                WHERE h.id_registro_abate = p_id_registro_abate
                                  AND dm.id_destino_abate = d.id_destino_abate AND dm.desclassifica = 1
                                  AND vanto_pec_pkg_historico_anomalia.banda_confere(h.banda, p_banda)))
         END
$$;

-- The same text for a half carcass in its chamber.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_destino_abate.concatena_destino_camara(
  p_id_registro_abate numeric, p_banda varchar DEFAULT 'AB')
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT vanto_pec_pkg_destino_abate.concatena_destino(p_id_registro_abate, p_banda)
$$;

-- The transit documents (GTA) of a lot: those linked to the lot, and those
-- of the order's receptions whose items went to the lot's corrals. Without
-- a lot, every transit document of the order's receptions.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.gtas_lote(p_id_ordem_compra_gado numeric, p_id_lote_abate numeric)
RETURNS TABLE (id_gta numeric, numero_gta varchar, desclassificado numeric) LANGUAGE sql STABLE AS $$
  SELECT g.id_gta, g.numero_gta, g.desclassificado
    FROM vanto_pec.gta g
   WHERE (coalesce(p_id_lote_abate, 0) <> 0 AND g.id_lote_abate = p_id_lote_abate)
      OR g.id_gta IN (SELECT i.id_gta
                        FROM vanto_pec.recebimento_gado r
                        JOIN vanto_pec.item_recebimento_gado i ON i.id_recebimento_gado = r.id_recebimento_gado
                       WHERE r.id_ordem_compra_gado = p_id_ordem_compra_gado
                         AND (coalesce(p_id_lote_abate, 0) = 0
                              OR EXISTS (SELECT 1 FROM vanto_pec.lote_abate_curral c
                                          WHERE c.id_lote_abate = p_id_lote_abate
                                            AND c.id_item_recebimento_gado = i.id_item_recebimento_gado)))
$$;

-- The lot's transit-document numbers as one text: with flag 1 every
-- number, with 0 runs of consecutive numbers written "first-last".
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.gta_lote_abate(
  p_id_ordem_compra_gado numeric, p_id_lote_abate numeric, p_todos numeric DEFAULT 0)
RETURNS varchar LANGUAGE sql STABLE AS $$
  WITH n AS (
    SELECT DISTINCT g.numero_gta AS numero,
           CASE WHEN g.numero_gta ~ '^[0-9]{1,18}$' THEN g.numero_gta::numeric END AS valor
      FROM vanto_pec_pkg_registro_abate.gtas_lote(p_id_ordem_compra_gado, p_id_lote_abate) g
     WHERE g.numero_gta IS NOT NULL),
  grupo AS (
    SELECT numero, valor,
           CASE WHEN coalesce(p_todos, 0) = 1 OR valor IS NULL THEN NULL
                ELSE valor - row_number() OVER (PARTITION BY valor IS NULL ORDER BY valor) END AS ilha
      FROM n),
  faixa AS (
    SELECT min(valor) AS inicio,
           CASE WHEN count(*) = 1 THEN min(numero)
                ELSE min(numero) || '-' || max(numero) END AS texto
      FROM grupo
     GROUP BY CASE WHEN ilha IS NULL THEN numero END, ilha)
  SELECT string_agg(texto, ', ' ORDER BY inicio NULLS LAST, texto) FROM faixa
$$;

-- The species of a lot as one text.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_registro_abate.especie_lote_abate(
  p_id_ordem_compra_gado numeric, p_id_lote_abate numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT vanto_pec_pkg_especie_gado.especie_gado(p_id_ordem_compra_gado, NULL, p_id_lote_abate)
$$;

-- The lot's rural property (its own, else its order's) with its city:
-- "property - city/UF"; the property alone when its city is not known.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_lote_abate.propriedade_rural_lote_cidade(p_lote numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT p.descricao || coalesce(' - ' || ci.nome || coalesce('/' || ci.uf, ''), '')
    FROM vanto_pec.lote_abate l
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
    JOIN vanto_pec.propriedade_rural p
      ON p.id_propriedade_rural = coalesce(l.id_propriedade_rural, o.id_propriedade_rural)
    LEFT JOIN vanto_fin.cep ce ON ce.cep = p.cep
    LEFT JOIN vanto_fin.cidade ci ON ci.codigo_cidade = ce.codigo_cidade
   WHERE l.id_lote_abate = p_lote
$$;

-- Traced animals slaughtered on a line (0 = every line) on a day.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_ordem_compra_gado.total_abatido_rastreado(
  p_id_linha_producao numeric, p_data timestamp)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT count(*)::numeric
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.lote_abate l ON l.id_lote_abate = r.id_lote_abate
    JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
   WHERE r.data_abate >= date_trunc('day', p_data) AND r.data_abate < date_trunc('day', p_data) + interval '1 day'
     AND l.rastreado = 1
     AND (coalesce(p_id_linha_producao, 0) = 0 OR o.id_linha_producao = p_id_linha_producao)
$$;

-- Lot numbers (SEQUENCIA) of a company's lots of a day that may go to a
-- destination ('A') or may not ('N'), by number, joined by ", ". A lot may
-- not when an anomaly of one of its animals or of its transit documents
-- has a reason that disqualifies for the destination.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_destino_abate.concatena_lote_permitidos(
  p_codigo_empresa numeric, p_data timestamp, p_id_destino_abate numeric, p_tipo varchar)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(x.sequencia::text, ', ' ORDER BY x.sequencia)
    FROM (SELECT l.sequencia,
                 EXISTS (SELECT 1 FROM vanto_pec.registro_abate r
                           JOIN vanto_pec.historico_anomalia h ON h.id_registro_abate = r.id_registro_abate
                           JOIN vanto_pec.destino_abate_motivo dm ON dm.motivo_desclassificacao = h.motivo_desclassificacao
                          WHERE r.id_lote_abate = l.id_lote_abate
                            AND dm.id_destino_abate = p_id_destino_abate AND dm.desclassifica = 1)
                 OR EXISTS (SELECT 1 FROM vanto_pec_pkg_registro_abate.gtas_lote(o.id_ordem_compra_gado, l.id_lote_abate) g
                              JOIN vanto_pec.historico_anomalia_gta hg ON hg.id_gta = g.id_gta
                              JOIN vanto_pec.destino_abate_motivo dm ON dm.motivo_desclassificacao = hg.motivo_desclassificacao
                             WHERE dm.id_destino_abate = p_id_destino_abate AND dm.desclassifica = 1) AS impedido
            FROM vanto_pec.lote_abate l
            JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
           WHERE o.codigo_empresa = p_codigo_empresa
             AND o.data_abate >= date_trunc('day', p_data) AND o.data_abate < date_trunc('day', p_data) + interval '1 day') x
   WHERE x.impedido = (p_tipo = 'N')
$$;

-- Counts of a lot's animals not conforming before slaughter: documents
-- (D.I.A.) disqualified themselves or on a disqualified transit document.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_dia.total_nc_pre_abate(p_id_ordem_compra_gado numeric, p_id_lote_abate numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT count(*)::numeric
    FROM vanto_pec_pkg_registro_abate.gtas_lote(p_id_ordem_compra_gado, p_id_lote_abate) g
    JOIN vanto_pec.dia d ON d.id_gta = g.id_gta
   WHERE d.desclassificado = 1 OR g.desclassificado = 1
$$;

-- Animals of a lot slaughtered under sanitary slaughter.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_dia.total_nc_sanitario(p_id_lote_abate numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(sum(s.quantidade), 0)::numeric FROM vanto_pec.abate_sanitario s WHERE s.id_lote_abate = p_id_lote_abate
$$;

-- The documents' reasons that disqualify for the destination (every
-- reason when it is 0 or null), as "count - code" by code, joined by ", ".
CREATE OR REPLACE FUNCTION vanto_pec_pkg_dia.motivo_nc_pre_abate(
  p_id_ordem_compra_gado numeric, p_id_lote_abate numeric, p_flag numeric, p_id_destino_abate numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(x.qtde || ' - ' || x.codigo, ', ' ORDER BY x.codigo)
    FROM (SELECT coalesce(pg_catalog.to_char(m.codigo, 'FM999999900'), hd.motivo_desclassificacao) AS codigo, count(DISTINCT d.id_dia) AS qtde
            FROM vanto_pec_pkg_registro_abate.gtas_lote(p_id_ordem_compra_gado, p_id_lote_abate) g
            JOIN vanto_pec.dia d ON d.id_gta = g.id_gta
            JOIN vanto_pec.historico_anomalia_dia hd ON hd.id_dia = d.id_dia
            LEFT JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = hd.motivo_desclassificacao
           WHERE coalesce(p_id_destino_abate, 0) = 0
              OR EXISTS (SELECT 1 FROM vanto_pec.destino_abate_motivo dm
                          WHERE dm.id_destino_abate = p_id_destino_abate AND dm.desclassifica = 1
                            AND dm.motivo_desclassificacao = hd.motivo_desclassificacao)
           GROUP BY 1) x
$$;

-- The printable traceability code: inspection number in four digits (the
-- company's when none is given), the slaughter date and the fixed tail.
-- Inspection numbers are texts of digits; a number is taken as well.
CREATE OR REPLACE FUNCTION vanto_pcp_pkg_parametros.formata_cod_pistagem(
  p_codigo_empresa numeric, p_sif varchar, p_data timestamp)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT trim(lpad(coalesce(nullif(trim(p_sif), ''),
                            (SELECT trim(e.sif) FROM vanto_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa), '0'),
                   4, '0')
              || '-' || to_char(p_data, 'DD/MM/YYYY') || '-ØØ-Ø-Ø')
   WHERE p_data IS NOT NULL
$$;
CREATE OR REPLACE FUNCTION vanto_pcp_pkg_parametros.formata_cod_pistagem(
  p_codigo_empresa numeric, p_sif numeric, p_data timestamp)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT vanto_pcp_pkg_parametros.formata_cod_pistagem(p_codigo_empresa, p_sif::varchar, p_data)
$$;

-- A stored code: twelve digits (inspection number and a valid DDMMYYYY)
-- are written as the printable code; any other text stands as it is,
-- trimmed.
CREATE OR REPLACE FUNCTION vanto_pcp_pkg_parametros.reformata_cod_pistagem(p_codigo_empresa numeric, p_codigo varchar)
RETURNS varchar LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_codigo varchar := trim(p_codigo);
  v_data date;
BEGIN
  IF v_codigo !~ '^[0-9]{12}$' THEN
    RETURN v_codigo;
  END IF;
  BEGIN
    v_data := make_date(substr(v_codigo, 9, 4)::int, substr(v_codigo, 7, 2)::int, substr(v_codigo, 5, 2)::int);
  EXCEPTION WHEN datetime_field_overflow OR invalid_datetime_format OR data_exception THEN
    RETURN v_codigo;
  END;
  RETURN vanto_pcp_pkg_parametros.formata_cod_pistagem(p_codigo_empresa, substr(v_codigo, 1, 4)::varchar, v_data);
END $$;

-- Time between two instants, in days (with the fraction of a day), in
-- whichever order they are given.
CREATE OR REPLACE FUNCTION vanto.diferenca_data_hora(p_inicio timestamp, p_fim timestamp)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT round(abs(extract(epoch FROM (p_fim - p_inicio)) / 86400)::numeric, 10)
$$;

-- A number in a number format whose D and G print the session's decimal
-- and group characters, as the suite's TO_CHAR does in its Brazilian
-- sessions: 'FM999G999G999D90' writes 1234.56 as "1.234,56", whatever
-- locales the server has.
CREATE OR REPLACE FUNCTION vanto.formata_numero(p_numero numeric, p_formato text) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT public.to_char(p_numero, p_formato, concat('NLS_NUMERIC_CHARACTERS=''', vanto.caracteres_numericos(), ''''))
$$;

-- A number in the database's default text form (every digit of its scale,
-- no group characters), its decimal point the session's: 5.40 is "5,40".
CREATE OR REPLACE FUNCTION vanto.texto_numero(p_numero numeric) RETURNS text
LANGUAGE sql STABLE AS $$
  SELECT translate(p_numero::text, '.', left(vanto.caracteres_numericos(), 1))
$$;

-- Days as hours with two decimals: 12 h 30 is 12.50.
CREATE OR REPLACE FUNCTION vanto.horas(p_dias numeric)
RETURNS numeric LANGUAGE sql IMMUTABLE AS $$
  SELECT round(p_dias * 24, 2)
$$;

-- The invoice numbers of an order, cancelled ones left out, joined by ", ".
CREATE OR REPLACE FUNCTION vanto_ven.notas_pedido(p_sequencial_pedido numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(n.nota_saida::text, ', ' ORDER BY n.nota_saida)
    FROM vanto_mat.nota_saida n
   WHERE n.sequencial_pedido = p_sequencial_pedido AND coalesce(n.situacao, 'I') <> 'C'
$$;

-- Label positions of the slaughter floor: one carcass label (TIPO 'G',
-- entry OPERACAO 'E') per weighed record, its quantity the halves weighed
-- and its weight their sum.
CREATE OR REPLACE VIEW vanto.v_posicao_etiqueta AS
  SELECT r.id_registro_abate, r.codigo_empresa, r.data_abate, r.id_lote_abate,
         'G'::varchar(1) AS tipo, 'E'::varchar(1) AS operacao,
         ((c.peso1 IS NOT NULL)::int + (c.peso2 IS NOT NULL)::int)::numeric AS quantidade,
         (coalesce(c.peso1, 0) + coalesce(c.peso2, 0))::numeric(12,3) AS peso,
         -- the weighing a labelled position belongs to, and whether it was
         -- released for dispatch (positions are released by the expedition,
         -- not kept here: none is)
         c.id_carcaca_pesagem AS id, 0::numeric(1) AS liberado_saida
    FROM vanto_pec.registro_abate r
    JOIN vanto_pec.carcaca_pesagem c ON c.id_carcaca_pesagem = r.id_carcaca_pesagem
   WHERE c.peso1 IS NOT NULL OR c.peso2 IS NOT NULL;
