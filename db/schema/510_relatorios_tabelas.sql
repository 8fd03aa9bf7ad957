-- What the printed reports read after the slaughter line and that no
-- station of this module fills: chambers and storage addresses, chamber
-- openings with their pH readings, carcass weighings, quartering, stock
-- lots (boxes and stocked quarters), deboning, production orders,
-- products and their families, sales orders and shipping, received
-- quarters, settlements with their return invoices and sanitary
-- slaughter; and the band, chamber and pH columns the reports read on the
-- tables the stations already keep.
SET client_min_messages = warning;

-- Companies: the inspection number and the place the report headers print.
-- Inspection numbers (SIF) are texts of digits everywhere, as the lines'.
ALTER TABLE vanto_fis.empresa
  ADD COLUMN IF NOT EXISTS sif varchar(20),
  ADD COLUMN IF NOT EXISTS cidade varchar(60),
  ADD COLUMN IF NOT EXISTS uf varchar(2);

-- Cities and postal codes, for the city of a rural property.
CREATE TABLE IF NOT EXISTS vanto_fin.cidade (
  codigo_cidade          numeric(10)  PRIMARY KEY,
  nome                   varchar(60)  NOT NULL,
  uf                     varchar(2)
);
CREATE TABLE IF NOT EXISTS vanto_fin.cep (
  cep                    varchar(9)   PRIMARY KEY,
  codigo_cidade          numeric(10)  REFERENCES vanto_fin.cidade
);
ALTER TABLE vanto_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS cep varchar(9),
  ADD COLUMN IF NOT EXISTS numero_car varchar(60);

-- Destinations: the traceability class the reports group by, the accepted
-- pH ranges (plain and after maturation) and the home-trade flag.
ALTER TABLE vanto_pec.destino_abate
  ADD COLUMN IF NOT EXISTS classificacao_pistagem varchar(10),
  ADD COLUMN IF NOT EXISTS minimo_ph numeric(5,2),
  ADD COLUMN IF NOT EXISTS limite_ph numeric(5,2),
  ADD COLUMN IF NOT EXISTS minimo_ph_maturado numeric(5,2),
  ADD COLUMN IF NOT EXISTS limite_ph_maturado numeric(5,2),
  ADD COLUMN IF NOT EXISTS mercado_interno numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS classificado_abate numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS maturacao_sanitaria numeric(1) DEFAULT 0;

ALTER TABLE vanto_pec.motivo_desclassificacao
  ADD COLUMN IF NOT EXISTS desclassifica_dif numeric(1),
  ADD COLUMN IF NOT EXISTS desclassifica_calha_sangria numeric(1);

ALTER TABLE vanto_pec.genero ADD COLUMN IF NOT EXISTS sexo varchar(1);
-- 'U' for a species weighed once (one label per animal, not per half).
ALTER TABLE vanto_pec.especie_gado ADD COLUMN IF NOT EXISTS pesagem varchar(1);

-- Storerooms of a company, their addresses and the chambers they stand in.
-- TIPO_CAMARA 'C' chilling chamber, 'S' sequestration chamber.
CREATE TABLE IF NOT EXISTS vanto_mat.camara (
  id_camara              numeric(10)  PRIMARY KEY,
  codigo_camara          numeric(10)  NOT NULL,
  numero_camara          numeric(6),
  descricao              varchar(60),
  ativo                  numeric(1)   DEFAULT 1,
  tipo_camara            varchar(1)   DEFAULT 'C'
);
CREATE TABLE IF NOT EXISTS vanto_mat.almoxarifado (
  codigo_almoxarifado    numeric(10)  PRIMARY KEY,
  codigo_empresa         numeric(4)   NOT NULL REFERENCES vanto_fis.empresa,
  nome                   varchar(60),
  ativo                  numeric(1)   DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vanto_mat.endereco_almoxarifado (
  id_endereco_almoxarifado numeric(10) PRIMARY KEY,
  codigo_almoxarifado    numeric(10)  NOT NULL REFERENCES vanto_mat.almoxarifado,
  id_camara              numeric(10)  REFERENCES vanto_mat.camara,
  descricao              varchar(60),
  ativo                  numeric(1)   DEFAULT 1
);
CREATE INDEX IF NOT EXISTS endereco_almoxarifado_camara ON vanto_mat.endereco_almoxarifado (id_camara);

-- The slaughter record: storage address, typification and quality of each
-- half, its weighing, and the destination it was left with at each control
-- point (the _B twins are band B's, from the final inspection on).
ALTER TABLE vanto_pec.registro_abate
  ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado numeric(10),
  ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado_b numeric(10),
  ADD COLUMN IF NOT EXISTS id_qualidade_b numeric(10),
  ADD COLUMN IF NOT EXISTS id_carcaca_pesagem numeric(12),
  ADD COLUMN IF NOT EXISTS procedencia_curral numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_cronologia numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_dif numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_dif_b numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_classfinal numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_classfinal_b numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_camara numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_camara_b numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_ph numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_ph_b numeric(10);

-- The habilitation an anomaly found and the one it left the record with.
ALTER TABLE vanto_pec.historico_anomalia
  ADD COLUMN IF NOT EXISTS id_habilitacao_anterior numeric(10),
  ADD COLUMN IF NOT EXISTS id_habilitacao_atual numeric(10);

-- Chamber openings: one per chamber, slaughter date and line, with the pH
-- of each half carcass measured (BANDA 1 = A, 2 = B).
CREATE TABLE IF NOT EXISTS vanto_pec.historico_abertura_camara (
  id_historico_abertura_camara numeric(12) PRIMARY KEY,
  id_linha_producao      numeric(10),
  id_camara              numeric(10)  NOT NULL REFERENCES vanto_mat.camara,
  id_entidade_funcionario numeric(10),
  data_abate             oracle.date  NOT NULL,
  data_fechamento_camara oracle.date,
  data_abertura_camara   oracle.date,
  data_inicio_coleta     oracle.date,
  data_fim_coleta        oracle.date,
  maturacao              numeric(1)   DEFAULT 0
);
CREATE INDEX IF NOT EXISTS historico_abertura_camara_dia
  ON vanto_pec.historico_abertura_camara (data_abate, id_linha_producao);
CREATE TABLE IF NOT EXISTS vanto_pec.historico_abertura_camara_item (
  id_hist_abertura_camara_item numeric(12) PRIMARY KEY,
  id_historico_abertura_camara numeric(12) NOT NULL REFERENCES vanto_pec.historico_abertura_camara,
  id_registro_abate      numeric(12)  NOT NULL,
  banda                  numeric(1)   NOT NULL,
  valor_ph               numeric(5,2),
  resultado_classificacao varchar(2),
  id_destino_abate       numeric(10),
  desclassificado_ph     numeric(1)   DEFAULT 0
);
CREATE INDEX IF NOT EXISTS historico_abertura_camara_item_abertura
  ON vanto_pec.historico_abertura_camara_item (id_historico_abertura_camara);
CREATE INDEX IF NOT EXISTS historico_abertura_camara_item_registro
  ON vanto_pec.historico_abertura_camara_item (id_registro_abate);

-- Carcass weighing: the weight of each half and its quality.
CREATE TABLE IF NOT EXISTS vanto_pec.carcaca_pesagem (
  id_carcaca_pesagem     numeric(12)  PRIMARY KEY,
  id_lote_abate          numeric(10),
  id_registro_abate      numeric(12),
  id_especie_gado        numeric(10),
  id_tipificacao_carcaca numeric(10),
  id_qualidade_carcaca   numeric(10),
  id_qualidade_carcaca_b numeric(10),
  peso1                  numeric(9,2),
  peso2                  numeric(9,2),
  data_pesagem           oracle.date
);
CREATE INDEX IF NOT EXISTS carcaca_pesagem_lote ON vanto_pec.carcaca_pesagem (id_lote_abate);

-- Products, their raw-material families and the quarter a family stands
-- for (REFERENCIA_PISTAGEM 1 hindquarter, 2 plate, 3 forequarter, 0 none).
CREATE TABLE IF NOT EXISTS vanto_pcp.familia (
  id_familia             numeric(10)  PRIMARY KEY,
  codigo_familia         numeric(10)  NOT NULL,
  descricao              varchar(60),
  referencia_pistagem    numeric(1)   DEFAULT 0,
  ativo                  numeric(1)   DEFAULT 1
);
CREATE TABLE IF NOT EXISTS vanto_pcp.familia_materia_prima (
  id_familia_materia_prima numeric(10) PRIMARY KEY,
  id_familia             numeric(10)  NOT NULL REFERENCES vanto_pcp.familia,
  codigo_material        numeric(10)  NOT NULL
);
CREATE INDEX IF NOT EXISTS familia_materia_prima_material ON vanto_pcp.familia_materia_prima (codigo_material);
CREATE TABLE IF NOT EXISTS vanto_ven.produto (
  sequencial_produto     numeric(10)  PRIMARY KEY,
  codigo_produto         numeric(10)  NOT NULL,
  descricao              varchar(100),
  codigo_material        numeric(10),
  sequencial_linha       numeric(10),
  -- received quarters: 1 and 4 hindquarter, 2 plate, 3 forequarter
  tipo_peca              numeric(2),
  -- 'CCO' a hanging-rail quarter
  tipo_classificacao     varchar(3),
  ativo                  numeric(1)   DEFAULT 1
);

-- Production orders (TABELA_PCP: the order on a line, ORIGEM 'P'
-- production), their items and their weighing orders (ORDEM_PRODUCAO).
CREATE TABLE IF NOT EXISTS vanto_pcp.tabela_pcp (
  id_tabela_pcp          numeric(10)  PRIMARY KEY,
  descricao              varchar(100),
  origem                 varchar(1)   DEFAULT 'P',
  codigo_empresa         numeric(4),
  id_linha_producao      numeric(10),
  id_familia             numeric(10),
  data_programacao       oracle.date,
  data_abertura          oracle.date,
  data_encerramento      oracle.date
);
CREATE TABLE IF NOT EXISTS vanto_pcp.item_tabela_pcp (
  id_item_tabela_pcp     numeric(12)  PRIMARY KEY,
  id_tabela_pcp          numeric(10)  NOT NULL REFERENCES vanto_pcp.tabela_pcp,
  sequencial_produto     numeric(10),
  codigo_empresa         numeric(4),
  id_ordem_venda         numeric(10),
  data_abate             oracle.date,
  data_etiqueta          oracle.date,
  pistagem               varchar(40)
);
CREATE TABLE IF NOT EXISTS vanto_pcp.ordem_producao (
  id_ordem_producao      numeric(10)  PRIMARY KEY,
  id_tabela_pcp          numeric(10)  NOT NULL REFERENCES vanto_pcp.tabela_pcp,
  data                   oracle.date,
  id_procedencia         numeric(10),
  numero_certificado     varchar(30),
  sif                    varchar(20)
);

-- Customers, shipping lists, sales orders, their items and the boxes
-- allocated to each item (the weight shipped and the loading moment).
CREATE TABLE IF NOT EXISTS vanto_fin.cliente (
  codigo_cliente         numeric(10)  PRIMARY KEY,
  razao_social           varchar(100) NOT NULL,
  cnpj                   varchar(18),
  inscricao_estadual     varchar(20)
);
CREATE TABLE IF NOT EXISTS vanto_ven.romaneio (
  sequencial_romaneio    numeric(10)  PRIMARY KEY,
  codigo_empresa         numeric(4),
  data                   oracle.date,
  placa_veiculo          varchar(10),
  observacao             varchar(200)
);
CREATE TABLE IF NOT EXISTS vanto_ven.pedido (
  sequencial_pedido      numeric(10)  PRIMARY KEY,
  numero_pedido          numeric(10),
  codigo_empresa         numeric(4),
  codigo_cliente         numeric(10)  REFERENCES vanto_fin.cliente,
  data_faturamento       oracle.date,
  data_entrega           oracle.date,
  sequencial_romaneio    numeric(10)
);
CREATE INDEX IF NOT EXISTS pedido_faturamento ON vanto_ven.pedido (codigo_empresa, data_faturamento);
CREATE TABLE IF NOT EXISTS vanto_ven.item_pedido (
  sequencial_item_pedido numeric(12)  PRIMARY KEY,
  sequencial_pedido      numeric(10)  NOT NULL REFERENCES vanto_ven.pedido,
  sequencial_produto     numeric(10),
  id_destino_abate       numeric(10),
  quantidade             numeric(9),
  peso                   numeric(12,2)
);
CREATE INDEX IF NOT EXISTS item_pedido_pedido ON vanto_ven.item_pedido (sequencial_pedido);
CREATE TABLE IF NOT EXISTS vanto_ven.item_pedido_lote (
  id_item_pedido_lote    numeric(12)  PRIMARY KEY,
  sequencial_item_pedido numeric(12)  NOT NULL REFERENCES vanto_ven.item_pedido,
  sequencial_produto     numeric(10),
  quantidade             numeric(9),
  peso                   numeric(12,2),
  data_movimentacao      oracle.date
);
CREATE INDEX IF NOT EXISTS item_pedido_lote_item ON vanto_ven.item_pedido_lote (sequencial_item_pedido);

-- Quarters received from another establishment.
CREATE TABLE IF NOT EXISTS vanto_ven.recepcao_produto (
  id_recepcao_produto    numeric(10)  PRIMARY KEY,
  codigo_empresa         numeric(4),
  id_entidade            numeric(10),
  id_destino_abate       numeric(10),
  data_recepcao          oracle.date
);
CREATE TABLE IF NOT EXISTS vanto_ven.item_recepcao_produto (
  id_item_recepcao_produto numeric(12) PRIMARY KEY,
  id_recepcao_produto    numeric(10)  NOT NULL REFERENCES vanto_ven.recepcao_produto,
  sequencial_produto     numeric(10),
  sif                    varchar(20),
  quantidade             numeric(9),
  peso                   numeric(12,2)
);

-- Stock lots: one per box or stocked quarter. A shipped box has a lot of
-- its own (the allocation to an order item) beside the lot it was made as.
CREATE TABLE IF NOT EXISTS vanto_pcp.lote_entrada (
  id_lote_entrada        numeric(12)  PRIMARY KEY,
  numero_caixa           numeric(14),
  sequencial_produto     numeric(10),
  codigo_empresa         numeric(4),
  id_linha_producao      numeric(10),
  quantidade             numeric(9),
  peso                   numeric(12,3),
  -- 'PRD' produced, 'EXP' shipped
  especie_movimento      varchar(3),
  data_abate             oracle.date,
  data_producao          oracle.date,
  data_movimento         oracle.date,
  data_etiqueta          oracle.date,
  data_impressa          oracle.date,
  data_validade          oracle.date,
  data_movimentacao_saida oracle.date,
  id_tabela_pcp          numeric(10),
  id_item_tabela_pcp     numeric(12),
  codigo_almoxarifado    numeric(10),
  id_camara              numeric(10),
  id_pallet              numeric(10),
  id_endereco_almoxarifado numeric(10),
  codigo_sif             varchar(20),
  procedencia            numeric(10),
  id_item_pedido_lote    numeric(12),
  id_item_recepcao_produto numeric(12),
  id_item_lote_devolucao numeric(12),
  expedido               numeric(1)   DEFAULT 0,
  cancelado              numeric(1)   DEFAULT 0,
  bloqueado              numeric(1)   DEFAULT 0,
  usuario_criacao        varchar(60)
);
CREATE INDEX IF NOT EXISTS lote_entrada_caixa ON vanto_pcp.lote_entrada (numero_caixa);
CREATE INDEX IF NOT EXISTS lote_entrada_item_pedido_lote ON vanto_pcp.lote_entrada (id_item_pedido_lote);
CREATE INDEX IF NOT EXISTS lote_entrada_tabela_pcp ON vanto_pcp.lote_entrada (id_tabela_pcp);

-- Quartering: a half carcass (BANDA 1 or 2) cut into the quarter a stock
-- lot holds. FORMA_PESAGEM 'P' for a quarter weighed by piece.
CREATE TABLE IF NOT EXISTS vanto_pcp.quarteio (
  id_quarteio            numeric(12)  PRIMARY KEY,
  id_registro_abate      numeric(12),
  banda                  numeric(1),
  id_lote_entrada        numeric(12)  REFERENCES vanto_pcp.lote_entrada,
  sequencial_produto     numeric(10),
  peso                   numeric(12,3),
  forma_pesagem          varchar(1),
  origem                 varchar(1),
  data_movimento         oracle.date,
  data_estorno           oracle.date
);
CREATE INDEX IF NOT EXISTS quarteio_registro ON vanto_pcp.quarteio (id_registro_abate);
CREATE INDEX IF NOT EXISTS quarteio_lote_entrada ON vanto_pcp.quarteio (id_lote_entrada);

-- Deboning: one row per quarter weighed into a deboning order.
CREATE TABLE IF NOT EXISTS vanto_pec.pesagem_desossa (
  id_pesagem_desossa     numeric(12)  PRIMARY KEY,
  id_ordem_producao      numeric(10)  REFERENCES vanto_pcp.ordem_producao,
  id_lote_entrada        numeric(12),
  id_registro_abate      numeric(12),
  sequencial_produto     numeric(10),
  banda                  numeric(1),
  peso                   numeric(12,3),
  data_movimento         oracle.date,
  id_endereco_almoxarifado numeric(10),
  etiqueta_pistagem      varchar(40),
  procedencia            numeric(10)
);
CREATE INDEX IF NOT EXISTS pesagem_desossa_lote_entrada ON vanto_pec.pesagem_desossa (id_lote_entrada);
CREATE INDEX IF NOT EXISTS pesagem_desossa_ordem ON vanto_pec.pesagem_desossa (id_ordem_producao);

-- Outgoing invoices (SITUACAO 'I' issued, 'C' cancelled), their service
-- items, and the settlements of purchase orders that carry a return
-- invoice of animals.
CREATE TABLE IF NOT EXISTS vanto_mat.nota_saida (
  sequencial_nota_saida  numeric(12)  PRIMARY KEY,
  codigo_empresa         numeric(4),
  sequencial_pedido      numeric(10),
  sequencial_romaneio    numeric(10),
  nota_saida             numeric(10)  NOT NULL,
  serie                  varchar(5),
  data_emissao           oracle.date,
  data_saida             oracle.date,
  situacao               varchar(1)   DEFAULT 'I'
);
CREATE INDEX IF NOT EXISTS nota_saida_pedido ON vanto_mat.nota_saida (sequencial_pedido);
CREATE TABLE IF NOT EXISTS vanto_mat.item_nota_servico (
  id_item_nota_servico   numeric(12)  PRIMARY KEY,
  sequencial_nota_saida  numeric(12)  NOT NULL REFERENCES vanto_mat.nota_saida,
  id_especie_gado        numeric(10),
  quantidade             numeric(9)
);
CREATE TABLE IF NOT EXISTS vanto_pec.acerto (
  id_acerto              numeric(10)  PRIMARY KEY,
  id_ordem_compra_gado   numeric(10)  NOT NULL,
  seq_nota_saida_devolucao numeric(12)
);

-- Sanitary slaughter of animals of a lot, by reason.
CREATE TABLE IF NOT EXISTS vanto_pec.motivo_abate_sanitario (
  id_motivo_abate_sanitario numeric(10) PRIMARY KEY,
  descricao              varchar(100)
);
CREATE TABLE IF NOT EXISTS vanto_pec.abate_sanitario (
  id_abate_sanitario     numeric(10)  PRIMARY KEY,
  id_lote_abate          numeric(10)  NOT NULL,
  id_motivo_abate_sanitario numeric(10) REFERENCES vanto_pec.motivo_abate_sanitario,
  quantidade             numeric(5)   DEFAULT 1
);
CREATE INDEX IF NOT EXISTS abate_sanitario_lote ON vanto_pec.abate_sanitario (id_lote_abate);
