-- Slaughter lots as the capture stations read them: purchase orders of
-- cattle and their items, receptions and their items allocated to the
-- lots' corrals, owners, rural properties, vehicles and the origins and
-- destinations of slaughter. The base tables and the lot's display texts
-- come from 030_lote_abate.sql (loaded first); this file adds the columns,
-- tables and functions the stations need on top of them.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_historico_anomalia_dia;
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_especie_gado;

ALTER TABLE vanto_ven.entidade
  ADD COLUMN IF NOT EXISTS cpf_cnpj varchar(20),
  ADD COLUMN IF NOT EXISTS rg_inscricao varchar(20);

ALTER TABLE vanto_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS cnpj_propriedade varchar(20),
  ADD COLUMN IF NOT EXISTS inscricao_produtor varchar(20);

-- Origins (TIPO_DESTINO 'P', "procedência") and destinations ('D').
ALTER TABLE vanto_pec.destino_abate
  ADD COLUMN IF NOT EXISTS tipo_destino varchar(1) DEFAULT 'P',
  ADD COLUMN IF NOT EXISTS prioridade numeric(4),
  ADD COLUMN IF NOT EXISTS ativo numeric(1),
  ADD COLUMN IF NOT EXISTS exigencia_cronologia numeric(1),
  ADD COLUMN IF NOT EXISTS mes_minino_cronologia numeric(4),
  ADD COLUMN IF NOT EXISTS mes_maximo_cronologia numeric(4),
  ADD COLUMN IF NOT EXISTS motivo_desclass_cronologia varchar(20);

ALTER TABLE vanto_pec.ordem_compra_gado
  ADD COLUMN IF NOT EXISTS imprimir_etiqueta_couro numeric(1) DEFAULT 0;

-- The species (genera of cattle) negotiated on an order.
CREATE TABLE IF NOT EXISTS vanto_pec.item_ordem_compra_gado (
  id_item_ordem_compra_gado numeric(10) PRIMARY KEY,
  id_ordem_compra_gado   numeric(10)  NOT NULL REFERENCES vanto_pec.ordem_compra_gado,
  id_especie_gado        numeric(10),
  quantidade             numeric(5)   NOT NULL DEFAULT 0
);

-- The origin a lot falls back to when its documents' findings demote it.
ALTER TABLE vanto_pec.lote_abate
  ADD COLUMN IF NOT EXISTS id_destino_rebaixado numeric(10);
CREATE INDEX IF NOT EXISTS lote_abate_data ON vanto_pec.lote_abate (data);

-- Vehicles; a reception names its truck, whose stamp the stations show.
CREATE TABLE IF NOT EXISTS vanto_fro.equipamento (
  codigo_equipamento     numeric(10)  PRIMARY KEY,
  carimbo_recepcao       varchar(30),
  placa                  varchar(10)
);

ALTER TABLE vanto_pec.recebimento_gado
  ADD COLUMN IF NOT EXISTS equipamento_codigo numeric(10);

-- An item is the animals of one species that came on one transit document.
ALTER TABLE vanto_pec.item_recebimento_gado
  ADD COLUMN IF NOT EXISTS id_especie_gado numeric(10),
  ADD COLUMN IF NOT EXISTS id_gta numeric(10);

CREATE INDEX IF NOT EXISTS lote_abate_curral_item ON vanto_pec.lote_abate_curral (id_item_recebimento_gado);

-- The lot's current habilitation: the origin its animals are slaughtered
-- under after demotion, i.e. the demoted origin when the lot has one, else
-- the lot's own origin (null only for an unknown lot). The first two
-- arguments (transit document and animal document) are unused: the
-- habilitation asked for is the lot's.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia_dia.retorna_proxima_procedencia(
  p_id_registro_abate numeric, p_banda numeric, p_id_lote_abate numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT coalesce(l.id_destino_rebaixado, l.id_destino_abate)
    FROM vanto_pec.lote_abate l WHERE l.id_lote_abate = p_id_lote_abate
$$;

-- The species of a lot (or of an order, or of one order item) as one text.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_especie_gado.especie_gado(
  p_id_ordem_compra_gado numeric, p_id_item numeric DEFAULT NULL, p_id_lote_abate numeric DEFAULT NULL)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(DISTINCT e.descricao, ', ')
    FROM vanto_pec.recebimento_gado r
    JOIN vanto_pec.item_recebimento_gado i ON i.id_recebimento_gado = r.id_recebimento_gado
    JOIN vanto_pec.especie_gado e ON e.id_especie_gado = i.id_especie_gado
   WHERE r.id_ordem_compra_gado = p_id_ordem_compra_gado
     AND (p_id_item IS NULL OR i.id_item_recebimento_gado = p_id_item)
     AND (p_id_lote_abate IS NULL
          OR EXISTS (SELECT 1 FROM vanto_pec.lote_abate_curral c
                      WHERE c.id_lote_abate = p_id_lote_abate
                        AND c.id_item_recebimento_gado = i.id_item_recebimento_gado))
$$;
