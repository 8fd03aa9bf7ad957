-- What the older schedules, the slaughter register, the slaughter
-- communication, the documentation check and the sustainability report read
-- besides the schedule's tables: the corrals of one species of a lot, the
-- transit documents of a lot, tax ids formatted for print, the place where
-- the animals are received, the documentation checks of a reception with
-- their refusal reasons, the property's legal representative, the producer
-- invoice of a transit document, the owner's postal code and the branch
-- name the sustainability report prints.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS vanto_pec_pkg_gta;

-- The lot's corrals as one text, in sequence order (mode 1) or entry order
-- (mode 2); with a species (third argument, 0 = every one) only the
-- corrals holding animals of that species.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_lote_abate.currais(p_lote numeric, p_ordem numeric DEFAULT 1,
                                                            p_zero numeric DEFAULT 0, p_lista numeric DEFAULT 0)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(c.curral, ', ' ORDER BY CASE WHEN p_ordem = 2 THEN c.id_lote_abate_curral END, c.curral)
    FROM (SELECT DISTINCT ON (lc.curral) lc.curral, lc.id_lote_abate_curral
            FROM vanto_pec.lote_abate_curral lc
            LEFT JOIN vanto_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = lc.id_item_recebimento_gado
           WHERE lc.id_lote_abate = p_lote
             AND (coalesce(p_zero, 0) = 0 OR i.id_especie_gado = p_zero)
           ORDER BY lc.curral, lc.id_lote_abate_curral) c
$$;

-- The transit documents of the items allocated to a lot, by number.
CREATE OR REPLACE FUNCTION vanto_pec_pkg_gta.concatena_gta_lote_abate(p_lote numeric)
RETURNS varchar LANGUAGE sql STABLE AS $$
  SELECT string_agg(DISTINCT g.numero_gta, ', ' ORDER BY g.numero_gta)
    FROM vanto_pec.lote_abate_curral lc
    JOIN vanto_pec.item_recebimento_gado i ON i.id_item_recebimento_gado = lc.id_item_recebimento_gado
    JOIN vanto_pec.gta g ON g.id_gta = i.id_gta
   WHERE lc.id_lote_abate = p_lote
$$;

-- Tax ids for print: 14 digits as 00.000.000/0000-00, 11 as 000.000.000-00;
-- anything else (other lengths, letters) as stored.
CREATE OR REPLACE FUNCTION vanto.formata_cnpj(p_cnpj varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_cnpj ~ '^[0-9]{14}$'
              THEN substr(p_cnpj, 1, 2) || '.' || substr(p_cnpj, 3, 3) || '.' || substr(p_cnpj, 6, 3) || '/'
                   || substr(p_cnpj, 9, 4) || '-' || substr(p_cnpj, 13, 2)
              ELSE p_cnpj END
$$;
CREATE OR REPLACE FUNCTION vanto.formata_cpf(p_cpf varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN p_cpf ~ '^[0-9]{11}$'
              THEN substr(p_cpf, 1, 3) || '.' || substr(p_cpf, 4, 3) || '.' || substr(p_cpf, 7, 3) || '-'
                   || substr(p_cpf, 10, 2)
              ELSE p_cpf END
$$;

-- Where the animals are received ("Curral", "Pocilga"...): the line's, else
-- the company's.
ALTER TABLE vanto_pcp.linha_producao
  ADD COLUMN IF NOT EXISTS local_recebimento_animais varchar(40);
ALTER TABLE vanto_pec.parametros
  ADD COLUMN IF NOT EXISTS local_recebimento_animais varchar(40);

-- The documentation checks of a reception: when, by whom, accepted or
-- refused with its reason.
CREATE TABLE IF NOT EXISTS vanto_pec.motivo_recusa_documentacao (
  id_motivo_recusa_documentacao numeric(10) PRIMARY KEY,
  descricao              varchar(100) NOT NULL
);
CREATE TABLE IF NOT EXISTS vanto_pec.recebimento_gado_assinatura (
  id_recebimento_gado_assinatura numeric(10) PRIMARY KEY,
  id_recebimento_gado    numeric(10)  NOT NULL,
  data_conferencia       oracle.date,
  usuario_conferencia    varchar(60),
  documentacao_aceita    numeric(1)   DEFAULT 0,
  id_motivo_recusa_documentacao numeric(10) REFERENCES vanto_pec.motivo_recusa_documentacao
);
CREATE INDEX IF NOT EXISTS recebimento_gado_assinatura_receb
  ON vanto_pec.recebimento_gado_assinatura (id_recebimento_gado);

-- The property's legal representative.
ALTER TABLE vanto_pec.propriedade_rural
  ADD COLUMN IF NOT EXISTS responsavel_legal_nome varchar(100),
  ADD COLUMN IF NOT EXISTS responsavel_legal_cpf varchar(20);

-- The producer invoice a transit document travels with, and its kind.
ALTER TABLE vanto_pec.gta
  ADD COLUMN IF NOT EXISTS id_nota_fiscal_produtor numeric(10);
ALTER TABLE vanto_pec.nota_fiscal_produtor
  ADD COLUMN IF NOT EXISTS especie varchar(10);

-- The owner's postal code (the city the slaughter communication prints).
ALTER TABLE vanto_ven.entidade
  ADD COLUMN IF NOT EXISTS cep varchar(9);

-- The branch name the sustainability report prints after "FILIAL: ".
ALTER TABLE vanto.config_vanto
  ADD COLUMN IF NOT EXISTS filial_sustentabilidade varchar(60);
