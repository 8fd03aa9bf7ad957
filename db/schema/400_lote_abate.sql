-- Slaughter lots as the capture stations read them: purchase orders of
-- cattle and their items, receptions and their items allocated to the
-- lots' corrals, owners, rural properties, vehicles and the origins and
-- destinations of slaughter. The base tables may already come from the lot
-- pickers' file; this one only adds what it needs, so both orders load.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_lote_abate;
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_historico_anomalia_dia;
CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_especie_gado;

CREATE TABLE IF NOT EXISTS vanto_ven.entidade (
  id_entidade            numeric(10)  PRIMARY KEY,
  nome                   varchar(100) NOT NULL
);
ALTER TABLE vanto_ven.entidade
  ADD COLUMN IF NOT EXISTS cpf_cnpj varchar(20),
  ADD COLUMN IF NOT EXISTS rg_inscricao varchar(20);

CREATE TABLE IF NOT EXISTS vanto_pec.propriedade_rural (
  id_propriedade_rural   numeric(10)  PRIMARY KEY,
  descricao              varchar(100) NOT NULL
);
ALTER TABLE vanto_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS cnpj_propriedade varchar(20),
  ADD COLUMN IF NOT EXISTS inscricao_produtor varchar(20);

-- Origins (TIPO_DESTINO 'P', "procedência") and destinations ('D').
CREATE TABLE IF NOT EXISTS vanto_pec.destino_abate (
  id_destino_abate       numeric(10)  PRIMARY KEY,
  sigla                  varchar(10)  NOT NULL,
  descricao              varchar(60)
);
ALTER TABLE vanto_pec.destino_abate
  ADD COLUMN IF NOT EXISTS tipo_destino varchar(1) DEFAULT 'P',
  ADD COLUMN IF NOT EXISTS prioridade numeric(4),
  ADD COLUMN IF NOT EXISTS ativo numeric(1),
  ADD COLUMN IF NOT EXISTS exigencia_cronologia numeric(1),
  ADD COLUMN IF NOT EXISTS mes_minino_cronologia numeric(4),
  ADD COLUMN IF NOT EXISTS mes_maximo_cronologia numeric(4),
  ADD COLUMN IF NOT EXISTS motivo_desclass_cronologia varchar(20);

CREATE TABLE IF NOT EXISTS vanto_pec.ordem_compra_gado (
  id_ordem_compra_gado     numeric(10) PRIMARY KEY,
  codigo_empresa           numeric(4)  NOT NULL REFERENCES vanto_fis.empresa,
  data_abate               oracle.date NOT NULL,
  id_entidade_proprietario numeric(10) REFERENCES vanto_ven.entidade,
  id_entidade_acessor      numeric(10) REFERENCES vanto_ven.entidade,
  id_propriedade_rural     numeric(10) REFERENCES vanto_pec.propriedade_rural
);
ALTER TABLE vanto_pec.ordem_compra_gado
  ADD COLUMN IF NOT EXISTS imprimir_etiqueta_couro numeric(1) DEFAULT 0;
CREATE INDEX IF NOT EXISTS ordem_compra_gado_data ON vanto_pec.ordem_compra_gado (data_abate, codigo_empresa);

-- The species (genera of cattle) negotiated on an order.
CREATE TABLE IF NOT EXISTS vanto_pec.item_ordem_compra_gado (
  id_item_ordem_compra_gado numeric(10) PRIMARY KEY,
  id_ordem_compra_gado   numeric(10)  NOT NULL REFERENCES vanto_pec.ordem_compra_gado,
  id_especie_gado        numeric(10),
  quantidade             numeric(5)   NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS vanto_pec.lote_abate (
  id_lote_abate          numeric(10)  PRIMARY KEY,
  id_ordem_compra_gado   numeric(10)  NOT NULL REFERENCES vanto_pec.ordem_compra_gado,
  sequencia              numeric(4)   NOT NULL DEFAULT 0,
  numero_lote            numeric(6)   NOT NULL DEFAULT 0,
  data                   oracle.date,
  rastreado              numeric(1)   NOT NULL DEFAULT 0,
  id_destino_abate       numeric(10)  REFERENCES vanto_pec.destino_abate,
  id_entidade_proprietario numeric(10) REFERENCES vanto_ven.entidade,
  id_propriedade_rural   numeric(10)  REFERENCES vanto_pec.propriedade_rural
);
-- The origin a lot falls back to when its documents' findings demote it.
ALTER TABLE vanto_pec.lote_abate
  ADD COLUMN IF NOT EXISTS id_destino_rebaixado numeric(10);
CREATE INDEX IF NOT EXISTS lote_abate_ordem ON vanto_pec.lote_abate (id_ordem_compra_gado);
CREATE INDEX IF NOT EXISTS lote_abate_data ON vanto_pec.lote_abate (data);

-- Vehicles; a reception names its truck, whose stamp the stations show.
CREATE TABLE IF NOT EXISTS vanto_fro.equipamento (
  codigo_equipamento     numeric(10)  PRIMARY KEY,
  carimbo_recepcao       varchar(30),
  placa                  varchar(10)
);

CREATE TABLE IF NOT EXISTS vanto_pec.recebimento_gado (
  id_recebimento_gado    numeric(10)  PRIMARY KEY,
  id_ordem_compra_gado   numeric(10)  NOT NULL REFERENCES vanto_pec.ordem_compra_gado
);
ALTER TABLE vanto_pec.recebimento_gado
  ADD COLUMN IF NOT EXISTS equipamento_codigo numeric(10);

CREATE TABLE IF NOT EXISTS vanto_pec.item_recebimento_gado (
  id_item_recebimento_gado numeric(10) PRIMARY KEY,
  id_recebimento_gado    numeric(10)  NOT NULL REFERENCES vanto_pec.recebimento_gado,
  quantidade             numeric(5)   NOT NULL DEFAULT 0
);
-- An item is the animals of one species that came on one transit document.
ALTER TABLE vanto_pec.item_recebimento_gado
  ADD COLUMN IF NOT EXISTS id_especie_gado numeric(10),
  ADD COLUMN IF NOT EXISTS id_gta numeric(10);

CREATE TABLE IF NOT EXISTS vanto_pec.lote_abate_curral (
  id_lote_abate_curral   numeric(10)  PRIMARY KEY,
  id_lote_abate          numeric(10)  NOT NULL REFERENCES vanto_pec.lote_abate,
  id_item_recebimento_gado numeric(10) NOT NULL REFERENCES vanto_pec.item_recebimento_gado,
  curral                 varchar(10)  NOT NULL,
  quantidade             numeric(5)   NOT NULL DEFAULT 0,
  rastreado              numeric(1)   NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS lote_abate_curral_lote ON vanto_pec.lote_abate_curral (id_lote_abate);
CREATE INDEX IF NOT EXISTS lote_abate_curral_item ON vanto_pec.lote_abate_curral (id_item_recebimento_gado);

-- Display texts of a lot; defined here only when no other file did.
DO $$
BEGIN
  IF to_regprocedure('vanto_pec_pkg_lote_abate.currais(numeric,numeric,numeric,numeric)') IS NULL THEN
    EXECUTE $f$
      CREATE FUNCTION vanto_pec_pkg_lote_abate.currais(p_lote numeric, p_ordem numeric DEFAULT 1,
                                                       p_zero numeric DEFAULT 0, p_lista numeric DEFAULT 0)
      RETURNS varchar LANGUAGE sql STABLE AS $b$
        SELECT string_agg(DISTINCT c.curral, ', ') FROM vanto_pec.lote_abate_curral c WHERE c.id_lote_abate = p_lote
      $b$ $f$;
  END IF;
  IF to_regprocedure('vanto_pec_pkg_lote_abate.nome_pecuarista(numeric)') IS NULL THEN
    EXECUTE $f$
      CREATE FUNCTION vanto_pec_pkg_lote_abate.nome_pecuarista(p_ordem numeric)
      RETURNS varchar LANGUAGE sql STABLE AS $b$
        SELECT e.nome FROM vanto_pec.ordem_compra_gado o
          JOIN vanto_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario
         WHERE o.id_ordem_compra_gado = p_ordem
      $b$ $f$;
  END IF;
  IF to_regprocedure('vanto_pec_pkg_lote_abate.nome_pecuarista_lote(numeric)') IS NULL THEN
    EXECUTE $f$
      CREATE FUNCTION vanto_pec_pkg_lote_abate.nome_pecuarista_lote(p_lote numeric)
      RETURNS varchar LANGUAGE sql STABLE AS $b$
        SELECT e.nome FROM vanto_pec.lote_abate l
          JOIN vanto_ven.entidade e ON e.id_entidade = l.id_entidade_proprietario
         WHERE l.id_lote_abate = p_lote
      $b$ $f$;
  END IF;
  IF to_regprocedure('vanto_pec_pkg_lote_abate.propriedade_rural(numeric)') IS NULL THEN
    EXECUTE $f$
      CREATE FUNCTION vanto_pec_pkg_lote_abate.propriedade_rural(p_ordem numeric)
      RETURNS varchar LANGUAGE sql STABLE AS $b$
        SELECT p.descricao FROM vanto_pec.ordem_compra_gado o
          JOIN vanto_pec.propriedade_rural p ON p.id_propriedade_rural = o.id_propriedade_rural
         WHERE o.id_ordem_compra_gado = p_ordem
      $b$ $f$;
  END IF;
  IF to_regprocedure('vanto_pec_pkg_lote_abate.propriedade_rural_lote(numeric)') IS NULL THEN
    EXECUTE $f$
      CREATE FUNCTION vanto_pec_pkg_lote_abate.propriedade_rural_lote(p_lote numeric)
      RETURNS varchar LANGUAGE sql STABLE AS $b$
        SELECT p.descricao FROM vanto_pec.lote_abate l
          JOIN vanto_pec.propriedade_rural p ON p.id_propriedade_rural = l.id_propriedade_rural
         WHERE l.id_lote_abate = p_lote
      $b$ $f$;
  END IF;
END $$;

-- The origin a lot is slaughtered under after demotion: the demoted origin
-- when the lot has one, else null (the callers then keep the lot's own).
-- The first two arguments (record and band) are unused for a whole lot.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_historico_anomalia_dia.retorna_proxima_procedencia(
  p_id_registro_abate numeric, p_banda numeric, p_id_lote_abate numeric)
RETURNS numeric LANGUAGE sql STABLE AS $$
  SELECT l.id_destino_rebaixado FROM vanto_pec.lote_abate l WHERE l.id_lote_abate = p_id_lote_abate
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
