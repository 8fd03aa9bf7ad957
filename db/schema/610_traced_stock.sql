-- What the classification and quality reports and the traced-stock reports
-- read beyond the slaughter and quartering tables: the classification's
-- code, the quality occurrences' types and places, the product
-- requisitions that take deboned boxes, their movement types, the
-- deboning orders' condemnation movements and a product's pack.
SET client_min_messages = warning;

ALTER TABLE vanto_pec.linha_abate ADD COLUMN IF NOT EXISTS codigo_linha_abate numeric(10);

CREATE TABLE IF NOT EXISTS vanto_pec.tipo_ocorrencia_qualidade (
  id_tipo_ocorrencia_qualidade numeric(10) PRIMARY KEY,
  descricao                    varchar(100),
  ativo                        numeric(1)   DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vanto_pec.local_ocorrencia (
  id_local_ocorrencia    numeric(10)  PRIMARY KEY,
  descricao              varchar(100),
  ativo                  numeric(1)   DEFAULT 1
);
-- An occurrence is one type seen at one place of the carcass.
ALTER TABLE vanto_pec.ocorrencia_qualidade
  ADD COLUMN IF NOT EXISTS id_tipo_ocorrencia_qualidade numeric(10),
  ADD COLUMN IF NOT EXISTS id_local_ocorrencia numeric(10);

CREATE TABLE IF NOT EXISTS vanto_mat.tipo_movimentacao (
  id_tipo_movimentacao   numeric(10)  PRIMARY KEY,
  codigo                 varchar(10),
  descricao              varchar(100)
);
CREATE TABLE IF NOT EXISTS vanto_ven.requisicao_produto (
  id_requisicao_produto  numeric(10)  PRIMARY KEY,
  codigo_empresa         numeric(4),
  id_tipo_movimentacao   numeric(10),
  data                   oracle.date
);
-- A box (stock lot) taken by a requisition.
CREATE TABLE IF NOT EXISTS vanto_ven.requisicao_produto_item (
  id_requisicao_produto_item numeric(12) PRIMARY KEY,
  id_requisicao_produto  numeric(10)  NOT NULL REFERENCES vanto_ven.requisicao_produto,
  id_lote_entrada        numeric(12)
);
CREATE INDEX IF NOT EXISTS requisicao_produto_item_lote ON vanto_ven.requisicao_produto_item (id_lote_entrada);

-- Pieces of a deboning order's products condemned ("aproveitamento
-- condicional").
CREATE TABLE IF NOT EXISTS vanto_pcp.movimento_condenacao (
  id_movimento_condenacao numeric(12) PRIMARY KEY,
  id_tabela_pcp          numeric(10),
  sequencial_produto     numeric(10),
  quantidade             numeric(9)
);

ALTER TABLE vanto_ven.produto
  ADD COLUMN IF NOT EXISTS peso_liquido numeric(12,3),
  ADD COLUMN IF NOT EXISTS quantidade_embalagem numeric(9);

CREATE INDEX IF NOT EXISTS pesagem_desossa_registro ON vanto_pec.pesagem_desossa (id_registro_abate);
