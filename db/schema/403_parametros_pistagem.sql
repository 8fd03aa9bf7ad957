-- The company's slaughter and traceability parameters, the suite's
-- configuration keys of the slaughter sequence, and the slaughter-record
-- columns the first control point writes.
SET client_min_messages = warning;

CREATE TABLE IF NOT EXISTS vanto_pec.parametros (
  codigo_empresa         numeric(4)   PRIMARY KEY REFERENCES vanto_fis.empresa
);
ALTER TABLE vanto_pec.parametros
  ADD COLUMN IF NOT EXISTS ponto_leitura_cracha_pistagem numeric(1),
  ADD COLUMN IF NOT EXISTS metodo_identifica_animal_abate varchar(1),
  ADD COLUMN IF NOT EXISTS id_layout_etq_identifica_abate numeric(10),
  ADD COLUMN IF NOT EXISTS modo_desclassificacao_pistagem numeric(1),
  ADD COLUMN IF NOT EXISTS motivo_desclassifica_canaleta varchar(100),
  ADD COLUMN IF NOT EXISTS utiliza_seq_escala_abate numeric(1),
  ADD COLUMN IF NOT EXISTS limpa_brinco_primeiro_ponto numeric(1),
  ADD COLUMN IF NOT EXISTS obriga_raca_primeiro_ponto numeric(1),
  ADD COLUMN IF NOT EXISTS informa_genero_primeiro_ponto numeric(1),
  ADD COLUMN IF NOT EXISTS tolerancia_mes numeric(3),
  ADD COLUMN IF NOT EXISTS utiliza_tolerancia_descl_idade numeric(1),
  ADD COLUMN IF NOT EXISTS exibir_quadro_ponto1 numeric(1),
  ADD COLUMN IF NOT EXISTS informar_veiculo_ponto1 numeric(1),
  ADD COLUMN IF NOT EXISTS ponto_desclass_cronologia varchar(3),
  ADD COLUMN IF NOT EXISTS nao_altera_classif_ponto_ant numeric(1),
  ADD COLUMN IF NOT EXISTS porta_impressao_ponto1_couro varchar(100),
  ADD COLUMN IF NOT EXISTS id_layout_etiqueta_couro numeric(10),
  ADD COLUMN IF NOT EXISTS imprimir_etiqueta_couro_p1 numeric(1),
  ADD COLUMN IF NOT EXISTS cadastrar_gta_lote_abate numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS abate_genero_nao_negociado numeric(1) DEFAULT 0;

ALTER TABLE vanto.config_vanto
  ADD COLUMN IF NOT EXISTS buscar_seq_pistagem numeric(1),
  ADD COLUMN IF NOT EXISTS tipo_sequencia_abate varchar(1),
  ADD COLUMN IF NOT EXISTS codigo_pais_empresa varchar(10);

ALTER TABLE vanto_pec.registro_abate
  ADD COLUMN IF NOT EXISTS id_dia numeric(12),
  ADD COLUMN IF NOT EXISTS idade_meses numeric(4),
  ADD COLUMN IF NOT EXISTS manual numeric(1),
  ADD COLUMN IF NOT EXISTS id_linha_abate numeric(10),
  ADD COLUMN IF NOT EXISTS id_especie numeric(10),
  ADD COLUMN IF NOT EXISTS id_recebimento_gado numeric(10),
  ADD COLUMN IF NOT EXISTS tag_rfid varchar(15),
  ADD COLUMN IF NOT EXISTS id_qualidade numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_calha numeric(10);
CREATE INDEX IF NOT EXISTS registro_abate_lote ON vanto_pec.registro_abate (id_lote_abate);
CREATE INDEX IF NOT EXISTS registro_abate_dia ON vanto_pec.registro_abate (id_dia);
