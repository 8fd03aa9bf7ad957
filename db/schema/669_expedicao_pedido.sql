-- Stand-ins the expedition reports read: the customer's address and
-- registration, the vehicle's trailer, the order's emission date, a box's
-- tare, standard weight and origin, a product's kind of volume, the sales
-- parameters of a company (whether the expedition prints the box's own
-- product), the sales orders (the destination an order item is made for)
-- and the suite's formatting functions of a tax number and a state
-- registration.
ALTER TABLE vanto_fin.cliente
  ADD COLUMN IF NOT EXISTS cgc varchar(18) GENERATED ALWAYS AS (cnpj) STORED,
  ADD COLUMN IF NOT EXISTS tipo_pessoa varchar(1) DEFAULT 'J',
  ADD COLUMN IF NOT EXISTS endereco varchar(100),
  ADD COLUMN IF NOT EXISTS numero varchar(10),
  ADD COLUMN IF NOT EXISTS cep varchar(9),
  ADD COLUMN IF NOT EXISTS cidade varchar(60),
  ADD COLUMN IF NOT EXISTS uf varchar(2);
ALTER TABLE vanto_ven.romaneio ADD COLUMN IF NOT EXISTS placa_carreta varchar(10);
ALTER TABLE vanto_ven.pedido ADD COLUMN IF NOT EXISTS data_emissao oracle.date;
ALTER TABLE vanto_ven.item_pedido ADD COLUMN IF NOT EXISTS id_ordem_venda numeric(10);
-- a box's tare, its standard weight and whether it was produced here
-- (PRODUCAO 1) rather than received or repacked
ALTER TABLE vanto_pcp.lote_entrada
  ADD COLUMN IF NOT EXISTS tara_total numeric(12,3) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS peso_padrao_real numeric(12,3),
  ADD COLUMN IF NOT EXISTS producao numeric(1) DEFAULT 0;
-- the kind of a product's volume ("CX" boxes)
ALTER TABLE vanto_ven.produto ADD COLUMN IF NOT EXISTS especie_volume varchar(10);

-- (both tables may already stand, with columns other reports read)
CREATE TABLE IF NOT EXISTS vanto_ven.parametros (
  codigo_empresa         numeric(4)   PRIMARY KEY
);
ALTER TABLE vanto_ven.parametros ADD COLUMN IF NOT EXISTS exibe_prod_expedicao numeric(1) DEFAULT 0;

CREATE TABLE IF NOT EXISTS vanto_ven.ordem_venda (
  id_ordem_venda         numeric(10)  PRIMARY KEY
);
ALTER TABLE vanto_ven.ordem_venda
  ADD COLUMN IF NOT EXISTS codigo_empresa numeric(4),
  ADD COLUMN IF NOT EXISTS id_destino_abate numeric(10),
  ADD COLUMN IF NOT EXISTS descricao varchar(200);

-- "12.345.678/0001-90" for 14 digits, "123.456.789-01" for 11; any other
-- text as it stands.
CREATE OR REPLACE FUNCTION vanto.formata_cnpj(p_cnpj varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE length(d)
           WHEN 14 THEN substr(d, 1, 2) || '.' || substr(d, 3, 3) || '.' || substr(d, 6, 3) || '/'
                        || substr(d, 9, 4) || '-' || substr(d, 13, 2)
           WHEN 11 THEN substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3) || '-' || substr(d, 10, 2)
           ELSE p_cnpj END
    FROM (SELECT regexp_replace(coalesce(p_cnpj, ''), '[^0-9]', '', 'g') AS d) x
$$;

-- A company's state registration ("ISENTO" when it has none), a person's
-- identity card, followed by the state: "123.456.789 / MS".
CREATE OR REPLACE FUNCTION vanto.formata_rg_inscricao(p_inscricao varchar, p_tipo_pessoa varchar, p_uf varchar)
RETURNS varchar LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN nullif(trim(p_inscricao), '') IS NULL
              THEN CASE WHEN p_tipo_pessoa = 'F' THEN '' ELSE 'ISENTO' END
              WHEN length(d) = 9 THEN substr(d, 1, 3) || '.' || substr(d, 4, 3) || '.' || substr(d, 7, 3)
              ELSE trim(p_inscricao) END
         || CASE WHEN nullif(trim(p_uf), '') IS NULL THEN '' ELSE ' / ' || trim(p_uf) END
    FROM (SELECT regexp_replace(coalesce(p_inscricao, ''), '[^0-9]', '', 'g') AS d) x
$$;
