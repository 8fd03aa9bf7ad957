-- Label layouts, their fixed-width records and fields, the graphics
-- packages sent to label printers and their send log, and the slaughter
-- record columns that label printing writes.

SET client_min_messages = warning;

CREATE TABLE IF NOT EXISTS vanto_ven.layout_exp (
  id_layout_exp           numeric(10)   PRIMARY KEY,
  descricao               varchar(100)  NOT NULL,
  sql                     text,
  novo_layout             numeric(1)    DEFAULT 0,
  layout_etiqueta         text,
  layout_etiqueta_300dpi  text,
  layout_etiqueta_600dpi  text,
  ativo                   numeric(1)    DEFAULT 1,
  data_cadastro           oracle.date   DEFAULT localtimestamp(0),
  data_utilizacao         oracle.date
);
ALTER TABLE vanto_ven.layout_exp ADD COLUMN IF NOT EXISTS data_utilizacao oracle.date;

-- The printed lines of a fixed-width layout, in ORDEM.
CREATE TABLE IF NOT EXISTS vanto_ven.layout_exp_registro (
  id_layout_exp_registro  numeric(10)   PRIMARY KEY,
  id_layout_exp           numeric(10)   NOT NULL REFERENCES vanto_ven.layout_exp ON DELETE CASCADE,
  ordem                   numeric(4)    NOT NULL,
  descricao               varchar(100)
);
CREATE INDEX IF NOT EXISTS layout_exp_registro_layout ON vanto_ven.layout_exp_registro (id_layout_exp, ordem);

-- The fields of a line: TIPO 'V' is literal text (CONTEUDO), anything else
-- the data SQL's column named by CONTEUDO, FORMATO being the TO_CHAR
-- format of number and date columns and TAMANHO the field's width.
CREATE TABLE IF NOT EXISTS vanto_ven.layout_exp_campo (
  id_layout_exp_campo     numeric(10)   PRIMARY KEY,
  id_layout_exp_registro  numeric(10)   NOT NULL REFERENCES vanto_ven.layout_exp_registro ON DELETE CASCADE,
  ordem                   numeric(4)    NOT NULL,
  tipo                    varchar(1)    NOT NULL DEFAULT 'C',
  conteudo                varchar(4000),
  formato                 varchar(100),
  tamanho                 numeric(4)    NOT NULL,
  nome                    varchar(100)
);
CREATE INDEX IF NOT EXISTS layout_exp_campo_registro ON vanto_ven.layout_exp_campo (id_layout_exp_registro, ordem);

CREATE SEQUENCE IF NOT EXISTS vanto_ven.sq_layout_exp START 1000;
CREATE SEQUENCE IF NOT EXISTS vanto_ven.sq_layout_exp_registro START 1000;
CREATE SEQUENCE IF NOT EXISTS vanto_ven.sq_layout_exp_campo START 1000;

-- Graphics (GRF files) stored in the label printers before the templates
-- that use them, grouped in packages linked to layouts.
CREATE TABLE IF NOT EXISTS vanto_pcp.pacote_grf (
  id_pacote_grf           numeric(10)   PRIMARY KEY,
  descricao               varchar(100)  NOT NULL,
  ativo                   numeric(1)    DEFAULT 1,
  data_cadastro           oracle.date   DEFAULT localtimestamp(0)
);

CREATE TABLE IF NOT EXISTS vanto_pcp.arquivos_grf (
  id_arquivos_grf         numeric(10)   PRIMARY KEY,
  id_pacote_grf           numeric(10)   NOT NULL REFERENCES vanto_pcp.pacote_grf ON DELETE CASCADE,
  nome_arquivo            varchar(200)  NOT NULL,
  arquivo                 text
);
CREATE INDEX IF NOT EXISTS arquivos_grf_pacote ON vanto_pcp.arquivos_grf (id_pacote_grf);

CREATE TABLE IF NOT EXISTS vanto_ven.layout_exp_grf (
  id_layout_exp           numeric(10)   NOT NULL REFERENCES vanto_ven.layout_exp ON DELETE CASCADE,
  id_pacote_grf           numeric(10)   NOT NULL REFERENCES vanto_pcp.pacote_grf ON DELETE CASCADE,
  PRIMARY KEY (id_layout_exp, id_pacote_grf)
);

CREATE SEQUENCE IF NOT EXISTS vanto_pcp.sq_pacote_grf START 1000;
CREATE SEQUENCE IF NOT EXISTS vanto_pcp.sq_arquivos_grf START 1000;
CREATE SEQUENCE IF NOT EXISTS vanto_pcp.sq_arquivos_grf_impressao;

-- One row per GRF file sent to a printer.
CREATE TABLE IF NOT EXISTS vanto_pcp.arquivos_grf_impressao (
  id_arquivos_grf_impressao numeric(12) PRIMARY KEY,
  id_arquivos_grf         numeric(10)   NOT NULL,
  descricao_pacote        varchar(100),
  nome_arquivo            varchar(200),
  data_impressao          oracle.date   NOT NULL,
  usuario_impressao       varchar(60),
  estacao_trabalho        varchar(60),
  porta_impressao         varchar(200)
);

-- The layout's last use, stamped by every print.
CREATE SCHEMA IF NOT EXISTS vanto_ven_pkg_layout_exp;
CREATE OR REPLACE FUNCTION vanto_ven_pkg_layout_exp.setar_data_utilizacao(p_id_layout_exp numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
  UPDATE vanto_ven.layout_exp
     SET data_utilizacao = sysdate()
   WHERE id_layout_exp = p_id_layout_exp;
END $$;

-- Oracle's TO_CHAR(number, format, 'NLS_NUMERIC_CHARACTERS=''dg''') for
-- the fixed-width layouts: the format's D and G print the given decimal
-- and group characters whatever the server's locale; '.' and ',' written
-- in the format stay as they are (a format uses one pair or the other).
CREATE OR REPLACE FUNCTION public.to_char(p_valor numeric, p_formato text, p_nls text) RETURNS text
LANGUAGE plpgsql IMMUTABLE
SET lc_numeric TO 'C'
AS $$
DECLARE
  v_texto text;
  v_chars text;
BEGIN
  v_texto := pg_catalog.to_char(p_valor, p_formato);
  v_chars := substring(p_nls from '(?i)NLS_NUMERIC_CHARACTERS\s*=\s*''(..)''');
  IF v_texto IS NULL OR v_chars IS NULL OR upper(p_formato) !~ '[DG]' THEN
    RETURN v_texto;
  END IF;
  RETURN translate(v_texto, '.,', v_chars);
END $$;

CREATE OR REPLACE FUNCTION public.to_char(p_valor double precision, p_formato text, p_nls text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
  SELECT public.to_char(p_valor::numeric, p_formato, p_nls)
$$;

-- The slaughter record, with the columns the label printing reads and
-- writes; the stations add theirs with ADD COLUMN IF NOT EXISTS.
CREATE SEQUENCE IF NOT EXISTS vanto_pec.sq_registro_abate;
CREATE TABLE IF NOT EXISTS vanto_pec.registro_abate (
  id_registro_abate       numeric(12)   PRIMARY KEY,
  codigo_empresa          numeric(4)    NOT NULL,
  data_abate              oracle.date   NOT NULL,
  sequencia_abate         numeric(6),
  cracha                  varchar(30),
  numero_brinco           varchar(30),
  id_lote_abate           numeric(10),
  sexo                    varchar(1),
  id_idade                numeric(10),
  id_raca                 numeric(10),
  id_tipificacao          numeric(10),
  id_tipificacao_b        numeric(10),
  resultado_classificacao varchar(2),
  ultimo_ponto_atualizado varchar(3),
  procedencia_final       numeric(10),
  procedencia_final_b     numeric(10),
  imprimiu                numeric(1),
  procedencia_impressao   numeric(10),
  procedencia_impressao_b numeric(10),
  segunda_via             numeric(1),
  usuario_segunda_via     varchar(60),
  procedencia_imp_segunda_via   numeric(10),
  procedencia_imp_segunda_via_b numeric(10),
  data_imp_segunda_via    oracle.date
);
ALTER TABLE vanto_pec.registro_abate
  ADD COLUMN IF NOT EXISTS sequencia_abate numeric(6),
  ADD COLUMN IF NOT EXISTS cracha varchar(30),
  ADD COLUMN IF NOT EXISTS numero_brinco varchar(30),
  ADD COLUMN IF NOT EXISTS id_lote_abate numeric(10),
  ADD COLUMN IF NOT EXISTS sexo varchar(1),
  ADD COLUMN IF NOT EXISTS id_idade numeric(10),
  ADD COLUMN IF NOT EXISTS id_raca numeric(10),
  ADD COLUMN IF NOT EXISTS id_tipificacao numeric(10),
  ADD COLUMN IF NOT EXISTS id_tipificacao_b numeric(10),
  ADD COLUMN IF NOT EXISTS resultado_classificacao varchar(2),
  ADD COLUMN IF NOT EXISTS ultimo_ponto_atualizado varchar(3),
  ADD COLUMN IF NOT EXISTS procedencia_final numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_final_b numeric(10),
  ADD COLUMN IF NOT EXISTS imprimiu numeric(1),
  ADD COLUMN IF NOT EXISTS procedencia_impressao numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_impressao_b numeric(10),
  ADD COLUMN IF NOT EXISTS segunda_via numeric(1),
  ADD COLUMN IF NOT EXISTS usuario_segunda_via varchar(60),
  ADD COLUMN IF NOT EXISTS procedencia_imp_segunda_via numeric(10),
  ADD COLUMN IF NOT EXISTS procedencia_imp_segunda_via_b numeric(10),
  ADD COLUMN IF NOT EXISTS data_imp_segunda_via oracle.date;
CREATE INDEX IF NOT EXISTS registro_abate_data_empresa ON vanto_pec.registro_abate (data_abate, codigo_empresa);
