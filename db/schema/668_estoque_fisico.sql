-- The physical stock of labelled boxes (R200): product lines, destination
-- countries, sales orders, conservation types, product mixes, a company's
-- default warehouse, chambers not available for sale, the SIF a
-- production item was made under, and the view of one row per box label.
SET client_min_messages = warning;

-- Product lines (CODIGO_LINHA is a numeric text: the filter compares it as
-- a number).
CREATE TABLE IF NOT EXISTS vanto_ven.linha (
  sequencial_linha       numeric(10)  PRIMARY KEY,
  codigo_linha           varchar(10)  NOT NULL,
  descricao              varchar(60)
);

CREATE TABLE IF NOT EXISTS vanto_fis.pais (
  codigo_pais            numeric(6)   PRIMARY KEY,
  descricao              varchar(60)
);

CREATE TABLE IF NOT EXISTS vanto_ven.tipo_conservacao (
  id_tipo_conservacao    numeric(6)   PRIMARY KEY,
  descricao              varchar(60)
);

-- Sales orders (contracts): their destination country and habilitation.
CREATE TABLE IF NOT EXISTS vanto_ven.ordem_venda (
  id_ordem_venda         numeric(10)  PRIMARY KEY
);
ALTER TABLE vanto_ven.ordem_venda
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(4),
  ADD COLUMN IF NOT EXISTS descricao varchar(200),
  ADD COLUMN IF NOT EXISTS numero_referencia_cliente varchar(40),
  ADD COLUMN IF NOT EXISTS pais_destino numeric(6),
  ADD COLUMN IF NOT EXISTS id_destino_abate numeric(10),
  ADD COLUMN IF NOT EXISTS data_criacao oracle.date;

CREATE TABLE IF NOT EXISTS vanto_ven.produto_mix (
  id_produto_mix         numeric(10)  PRIMARY KEY,
  descricao              varchar(60)
);
CREATE TABLE IF NOT EXISTS vanto_ven.produto_mix_item (
  id_produto_mix_item    numeric(12)  PRIMARY KEY,
  id_produto_mix         numeric(10)  NOT NULL REFERENCES vanto_ven.produto_mix,
  sequencial_produto     numeric(10)  NOT NULL
);

-- Sales parameters of a company: the warehouse its screens start with.
CREATE TABLE IF NOT EXISTS vanto_ven.parametros (
  codigo_empresa         numeric(4)   PRIMARY KEY,
  almoxarifado_padrao    numeric(10)
);

ALTER TABLE vanto_mat.camara ADD COLUMN IF NOT EXISTS nao_disponivel_venda numeric(1) DEFAULT 0;
ALTER TABLE vanto_pcp.item_tabela_pcp ADD COLUMN IF NOT EXISTS sif numeric(10);
ALTER TABLE vanto_pcp.pallet ADD COLUMN IF NOT EXISTS data_abertura oracle.date;
ALTER TABLE vanto_ven.produto ADD COLUMN IF NOT EXISTS id_tipo_conservacao numeric(6);
ALTER TABLE vanto_pcp.lote_entrada
  ADD COLUMN IF NOT EXISTS id_ordem_venda numeric(10),
  ADD COLUMN IF NOT EXISTS sequencia_abate numeric(6);

-- One row per box label of the stock: the box as it was made (TIPO 'E'),
-- or the allocation of a shipped box to an order item (TIPO 'S'). Its
-- product's line, class and conservation type; the box's company beside its
-- warehouse (a box may name a warehouse that has no row).
CREATE OR REPLACE VIEW vanto.v_posicao_etiqueta_r200 AS
  SELECT le.numero_caixa, le.codigo_empresa,
         p.sequencial_produto, p.codigo_produto, p.descricao AS descricao_produto, p.sequencial_linha,
         le.peso, le.quantidade,
         le.data_abate, le.data_producao, le.data_movimento, le.data_etiqueta, le.data_validade,
         le.data_movimentacao_saida, le.codigo_sif, le.sequencia_abate, le.id_camara, le.codigo_almoxarifado,
         le.id_pallet, le.id_ordem_venda, le.id_tabela_pcp, le.id_item_tabela_pcp, p.id_tipo_conservacao,
         coalesce(le.cancelado, 0) AS cancelado, coalesce(le.expedido, 0) AS expedido,
         coalesce(le.bloqueado, 0) AS bloqueado,
         CASE WHEN le.especie_movimento = 'EXP' THEN 'S' ELSE 'E' END::varchar(1) AS tipo,
         p.tipo_classificacao
    FROM vanto_pcp.lote_entrada le
    JOIN vanto_ven.produto p ON p.sequencial_produto = le.sequencial_produto
   WHERE le.numero_caixa IS NOT NULL;
