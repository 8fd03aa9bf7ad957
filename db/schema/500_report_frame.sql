-- What every report form reads: the companies a user may see, the
-- production lines, the line of a purchase order and the company's report
-- parameters.
SET client_min_messages = warning;

-- Companies a database user may see. A user with no row sees every company.
CREATE TABLE IF NOT EXISTS vanto.usuario_empresa (
  usuario          varchar(60)  NOT NULL,
  codigo_empresa   numeric(4)   NOT NULL REFERENCES vanto_fis.empresa,
  PRIMARY KEY (usuario, codigo_empresa)
);

-- The companies the session's user may see (one row per company).
CREATE OR REPLACE VIEW vanto.empresas_permitidas AS
  SELECT e.codigo_empresa
    FROM vanto_fis.empresa e
   WHERE NOT EXISTS (SELECT 1 FROM vanto.usuario_empresa u
                      WHERE upper(u.usuario) = upper(session_user::text))
      OR EXISTS (SELECT 1 FROM vanto.usuario_empresa u
                  WHERE upper(u.usuario) = upper(session_user::text)
                    AND u.codigo_empresa = e.codigo_empresa);

-- 1 when the session's user may see the company, else 0.
CREATE OR REPLACE FUNCTION vanto.permissao_empresa(p_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM vanto.empresas_permitidas p
                            WHERE p.codigo_empresa = p_empresa)
              THEN 1 ELSE 0 END::numeric
$$;

-- Production lines: 'M' slaughter (offal is made there too), 'D' deboning.
-- SIF and LOCAL_PRODUCAO make the inspection text of a line's reports.
CREATE TABLE IF NOT EXISTS vanto_pcp.linha_producao (
  id_linha_producao  numeric(10)  PRIMARY KEY,
  codigo_empresa     numeric(4)   NOT NULL REFERENCES vanto_fis.empresa,
  descricao          varchar(60)  NOT NULL,
  tipo_processo      varchar(1)   NOT NULL DEFAULT 'M' CHECK (tipo_processo IN ('M', 'D')),
  ativa              numeric(1)   NOT NULL DEFAULT 1,
  sif                varchar(20),
  local_producao     varchar(100)
);
CREATE INDEX IF NOT EXISTS linha_producao_empresa ON vanto_pcp.linha_producao (codigo_empresa);

-- The line a purchase order of cattle is slaughtered on.
ALTER TABLE vanto_pec.ordem_compra_gado
  ADD COLUMN IF NOT EXISTS id_linha_producao numeric(10) REFERENCES vanto_pcp.linha_producao;
CREATE INDEX IF NOT EXISTS ordem_compra_gado_linha ON vanto_pec.ordem_compra_gado (id_linha_producao, data_abate);

-- Report parameters of a company: 1 prints the emission date in the
-- reports' footers; 1 counts carcasses by half (band A and B).
ALTER TABLE vanto_pec.parametros
  ADD COLUMN IF NOT EXISTS data_emissao_relatorio numeric(1) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS utiliza_desclassificacao_banda numeric(1) DEFAULT 0;

-- "Zero means all": the reports compare a filter with DECODE(:ID, 0,
-- column, :ID). Values are bound as numeric, and orafce's DECODE wants
-- its first two arguments of one type, so the numeric form is given here.
-- Like Oracle's, it takes two nulls as equal.
CREATE OR REPLACE FUNCTION public.decode(numeric, numeric, numeric, numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN $1 IS NOT DISTINCT FROM $2 THEN $3 ELSE $4 END
$$;
