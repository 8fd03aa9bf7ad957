-- The final classification station: the slaughter-record columns it reads
-- and classifies, the company parameters that steer it, the employees'
-- manual-typing right, the quality occurrences, and what its storage
-- addresses are checked against (blocks, address kinds, chamber capacity
-- and opening, the species' product).
SET client_min_messages = warning;

ALTER TABLE vanto_pec.registro_abate
  ADD COLUMN IF NOT EXISTS classificado numeric(1),
  ADD COLUMN IF NOT EXISTS id_tipificacao_carcaca numeric(10),
  ADD COLUMN IF NOT EXISTS sequencia_classificacao numeric(10),
  ADD COLUMN IF NOT EXISTS id_nomenclatura_abate numeric(10),
  ADD COLUMN IF NOT EXISTS usuario_classificacao varchar(60),
  ADD COLUMN IF NOT EXISTS data_classificacao oracle.date,
  ADD COLUMN IF NOT EXISTS classificado_dif numeric(1),
  ADD COLUMN IF NOT EXISTS classificado_dif_banda_b numeric(1),
  ADD COLUMN IF NOT EXISTS usuario_class_banda_b varchar(60),
  ADD COLUMN IF NOT EXISTS data_class_banda_b oracle.date,
  ADD COLUMN IF NOT EXISTS classificado_banda_b numeric(1),
  ADD COLUMN IF NOT EXISTS ultima_banda_classificada varchar(2),
  ADD COLUMN IF NOT EXISTS id_classificacao_auto numeric(10),
  ADD COLUMN IF NOT EXISTS id_classificacao_auto_b numeric(10);
-- A read looks the record up by day, company and the whole badge.
CREATE INDEX IF NOT EXISTS registro_abate_cracha
  ON vanto_pec.registro_abate (data_abate, codigo_empresa, cracha);

ALTER TABLE vanto_pec.parametros
  ADD COLUMN IF NOT EXISTS layout_etiqueta_classificacao numeric(10),
  ADD COLUMN IF NOT EXISTS quantidade_etiquetas numeric(2),
  ADD COLUMN IF NOT EXISTS utiliza_etiquetas_simultaneas numeric(1),
  ADD COLUMN IF NOT EXISTS imprimir_p1_traseiro numeric(1),
  ADD COLUMN IF NOT EXISTS imprimir_p1_dianteiro numeric(1),
  ADD COLUMN IF NOT EXISTS imprimir_p1_ponta_agulha numeric(1),
  ADD COLUMN IF NOT EXISTS imprimir_p2_traseiro numeric(1),
  ADD COLUMN IF NOT EXISTS imprimir_p2_dianteiro numeric(1),
  ADD COLUMN IF NOT EXISTS imprimir_p2_ponta_agulha numeric(1),
  ADD COLUMN IF NOT EXISTS utiliza_end_class_final numeric(1),
  ADD COLUMN IF NOT EXISTS confirmar_genero_clas_final numeric(1),
  ADD COLUMN IF NOT EXISTS modo_classificacao_final numeric(1),
  ADD COLUMN IF NOT EXISTS solicita_senha_class_final numeric(1),
  ADD COLUMN IF NOT EXISTS manter_foco_class_final numeric(1),
  ADD COLUMN IF NOT EXISTS informar_idade_classif_final numeric(1),
  ADD COLUMN IF NOT EXISTS local_imp_etq_pistagem varchar(1),
  ADD COLUMN IF NOT EXISTS utiliza_apontamento_ocorrencia numeric(1),
  ADD COLUMN IF NOT EXISTS valida_destino_camara numeric(1),
  ADD COLUMN IF NOT EXISTS valida_classif_final_banda numeric(1),
  ADD COLUMN IF NOT EXISTS utiliza_class_auto_carcaca numeric(1),
  ADD COLUMN IF NOT EXISTS id_api_class_auto_carcaca numeric(10),
  ADD COLUMN IF NOT EXISTS id_qualidade_carcaca_ia numeric(10);

ALTER TABLE vanto_pec.tipificacao_gado
  ADD COLUMN IF NOT EXISTS desconto numeric(7,2),
  ADD COLUMN IF NOT EXISTS sigla varchar(10),
  ADD COLUMN IF NOT EXISTS ativo numeric(1) DEFAULT 1;
ALTER TABLE vanto_pec.qualidade_carcaca
  ADD COLUMN IF NOT EXISTS id_classificacao numeric(10);
ALTER TABLE vanto_pec.especie_gado
  ADD COLUMN IF NOT EXISTS sequencial_produto numeric(10);
ALTER TABLE vanto_pcp.linha_producao
  ADD COLUMN IF NOT EXISTS utiliza_plano_armazenagem numeric(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS vanto_rh.funcionario (
  id_funcionario               numeric(10)  PRIMARY KEY,
  username                     varchar(60)  NOT NULL UNIQUE,
  nome                         varchar(100),
  permite_digit_manual_cracha  numeric(1)   DEFAULT 0
);

CREATE TABLE IF NOT EXISTS vanto_pec.ocorrencia_qualidade (
  id_ocorrencia_qualidade  numeric(10)  PRIMARY KEY,
  codigo                   varchar(30)  NOT NULL,
  descricao                varchar(100)
);

-- The quality occurrences noted on a carcass, per band ("A", "B" or "AB"):
-- written by the classification stations and the record maintenance.
CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_registro_abate_ocorrencia;
CREATE TABLE IF NOT EXISTS vanto_pec.registro_abate_ocorrencia (
  id_registro_abate_ocorrencia  numeric(10)  PRIMARY KEY,
  id_registro_abate             numeric(12)  NOT NULL
    REFERENCES vanto_pec.registro_abate (id_registro_abate) ON DELETE CASCADE,
  id_ocorrencia_qualidade       numeric(10)  NOT NULL
    REFERENCES vanto_pec.ocorrencia_qualidade (id_ocorrencia_qualidade),
  banda                         varchar(2)   NOT NULL
    CHECK (banda IN ('A', 'B', 'AB'))
);
CREATE INDEX IF NOT EXISTS registro_abate_ocorrencia_registro
  ON vanto_pec.registro_abate_ocorrencia (id_registro_abate);

-- Storage addresses: kind, positions, allocation, storage mode, mixing.
ALTER TABLE vanto_mat.endereco_almoxarifado
  ADD COLUMN IF NOT EXISTS situacao varchar(1),
  ADD COLUMN IF NOT EXISTS tipo_endereco varchar(1),
  ADD COLUMN IF NOT EXISTS numero_posicoes numeric(6),
  ADD COLUMN IF NOT EXISTS alocado numeric(1),
  ADD COLUMN IF NOT EXISTS busca varchar(60),
  ADD COLUMN IF NOT EXISTS modo_armazenagem varchar(1),
  ADD COLUMN IF NOT EXISTS permite_misturar_produtos numeric(1);
ALTER TABLE vanto_mat.camara
  ADD COLUMN IF NOT EXISTS capacidade numeric(8),
  ADD COLUMN IF NOT EXISTS sequencia_armazenagem numeric(6);
ALTER TABLE vanto_pec.historico_abertura_camara
  ADD COLUMN IF NOT EXISTS liberada numeric(1);
ALTER TABLE vanto_pec.carcaca_pesagem
  ADD COLUMN IF NOT EXISTS id_endereco_almoxarifado numeric(10);

CREATE TABLE IF NOT EXISTS vanto_mat.motivo_bloqueio_endereco (
  id_motivo_bloqueio_endereco  numeric(10)  PRIMARY KEY,
  descricao                    varchar(100) NOT NULL
);
CREATE TABLE IF NOT EXISTS vanto_mat.historico_bloqueio_endereco (
  id_historico_bloqueio_endereco numeric(12) PRIMARY KEY,
  id_endereco_almoxarifado     numeric(10)  NOT NULL REFERENCES vanto_mat.endereco_almoxarifado,
  id_motivo_bloqueio_endereco  numeric(10)  NOT NULL REFERENCES vanto_mat.motivo_bloqueio_endereco,
  tipo                         varchar(1)   NOT NULL,
  data                         oracle.date  NOT NULL,
  usuario                      varchar(60),
  observacao                   varchar(400)
);
