-- Plant days: three slaughter days of two companies flowing through every
-- stage the reports read, generated from a seed, a base date (the last
-- day) and a scale (1: about 250 animals a day; 10: a large plant).
--
--   SELECT dias_planta.gerar(semente, data_base, escala);
--
-- Company 1 counts carcasses by half (band parameter 1) and prints the
-- emission date; company 2 counts whole carcasses and does not. Slaughter
-- lines 7501 (company 1) and 7502 (company 2, no inspection number of its
-- own), deboning line 7503 (company 1). Chambers 7001 (maturation), 7002,
-- 7003 (chilling) and 7004 (sequestration, 'S').
--
-- Every choice is a hash of (seed, row key); the same seed and date give
-- the same rows. Ids of the generated rows lie from 7000000 to 79999999
-- (shared reference rows: origins 4001 UE, 4002 MI, 4003 CHN); generating
-- again replaces them. Record ids read 70DEnnnn: day D (0, 1, 2 = base date),
-- company E, slaughter sequence nnnn; lot ids 700DEkkk.
--
-- The slaughter day d (0..2) runs: corral reading, documents, anomalies at
-- every control point (CUR, CAL, CRO, DIF, FIN, CAM, PH), classification,
-- weighing, chamber (pH at the opening); the day after, its carcasses are quartered (not those of the base date, still
-- chilling, nor the sequestered or condemned ones) and each quarter is
-- deboned (company 1), shipped or kept in stock; quarters received from
-- another plant arrive on each day and are shipped or kept.
--
-- Planted rows (fixed ids, whatever the seed):
--   lot 7001001 (day 0, company 1, lot 1) and 7002001 go to UE;
--   lot 7001002 was demoted to MI (ID_DESTINO_REBAIXADO) before slaughter:
--     its animals are slaughtered under MI from the corral on, as control
--     point 1 takes a demoted lot's destination, and the lot keeps its own;
--   lot 7001003 is an untraced domestic-trade lot (MI, result 'NR');
--   record 7010001: fracture at DIF on half A only, half B measured pH 6.05
--     (over UE's 6.00: disqualified by pH on B), half A pH 5.60;
--   record 7010002: condemned to rendering (typification GRAXARIA, reason GX),
--     no chamber, no quartering;
--   record 7010003: half B stored in another chamber (7003) than half A (7002);
--   record 7010004: not weighed;
--   record 7010005: a bruise at the bleeding rail that keeps the habilitation;
--   record 7020001: fracture at DIF, whole carcass (company 2);
--   records 7010006 to 7010008 hang in chamber 7002 with no anomaly of
--     their own: 7010006 has an 'NE' at the chronology (CRO, order 3) on
--     half A, 7010007 an 'NE' at the pH point (order 7) on half A, 7010008
--     a finding at the chamber (CAM) on half B of reason 'ES', which has
--     no number (its code is its sigla), and whose
--     half B goes to rendering (typification 7003, reason "GRAX");
--   record 7010017: a document found wrong at the corral (CUR) and a
--     fracture at DIF after it, whole carcass, typified for seizure: taken
--     off the lot's origin at the corral, so the DIF finding came late;
--   records 7010018 and 7010019: a fracture at DIF (whole carcass) typified
--     for seizure (typification 7004, GRAXARIA 2) and as condemned but not
--     seized (7005, GRAXARIA 0);
--   chamber 7002 of company 1 was opened twice on the first day (a second
--     opening, 7000912, closed two hours after the first, without items);
--   record 7010009: a reason at the bleeding rail (CAL) on half B only;
--   record 7020002: seven reasons at the bleeding rail, their codes a text
--     of more than 40 characters (reasons SG1 to SG6, codes 100001 to 100006);
--   record 7020003: a species weighed once (7005, PESAGEM 'U'): one weight;
--   record 7010003: half B never quartered (kept whole);
--   record 7010006: quartered the day after the base date (kept in stock);
--   lot 7001001's order has two receptions (7001001 and 7901001);
--   lot 7002002 has no reason at the bleeding rail;
--   records condemned to rendering carry the reason GX;
--   every quarter of record 7010013 (halves in chambers 7002 and 7003) is
--     shipped to customer 7001, so one product of one invoice comes from
--     two chambers;
--   records 7010011 and 7010012 (lot 1, chamber 7002, no anomaly) ship
--     their band-A hindquarters on one order, loaded at 00:10 on the day
--     after shipping (7010011) and at 23:50 on the shipping day (7010012):
--     with the default base date, 28 February 23:50 and 1 March 00:10;
--   the first received quarter of the first day (7600001) is shipped;
--   family 7004 ("CORTES", code 74) has reference 0: no quarter of it.
--
-- dias_planta.totais holds what the generator planned per day, company and
-- line, counted from its own plan, never read back from the tables: the
-- slaughter day's lots, animals (traced, by sex, by result), anomaly rows
-- by reason, weighed carcasses and their weight, half carcasses per chamber
-- and disqualified by pH, quarters made and where they went, deboned
-- weight, quarters received and where they went; PESO_FATURADO is by
-- billing day.
SET client_min_messages = warning;

CREATE SCHEMA IF NOT EXISTS dias_planta;

CREATE TABLE IF NOT EXISTS dias_planta.totais (
  data                   pg_catalog.date NOT NULL,
  codigo_empresa         numeric(4)   NOT NULL,
  id_linha_producao      numeric(10)  NOT NULL,
  item                   varchar(60)  NOT NULL,
  valor                  numeric      NOT NULL,
  PRIMARY KEY (data, codigo_empresa, id_linha_producao, item)
);

-- A number from 0 to n - 1 chosen by the seed and a row key.
CREATE OR REPLACE FUNCTION dias_planta.sorteio(p_semente integer, p_chave text, p_n integer)
RETURNS integer LANGUAGE sql IMMUTABLE AS $$
  SELECT (((hashtextextended(p_chave, p_semente) % p_n) + p_n) % p_n)::integer
$$;

CREATE OR REPLACE FUNCTION dias_planta.gerar(p_semente integer, p_data_base pg_catalog.date, p_escala integer DEFAULT 1)
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  s integer := p_semente;
BEGIN
  -- the ids hold up to about 9999 animals a day per company
  IF p_escala IS NULL OR p_escala < 1 OR p_escala > 60 THEN
    RAISE EXCEPTION 'escala fora de 1 a 60: %', p_escala;
  END IF;

  PERFORM dias_planta.apagar();

  -- Reference rows ----------------------------------------------------------
  INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social, nome_fantasia) VALUES
    (1, 'Frigorífico Demonstração Ltda.', 'Frigorífico Demo'), (2, 'Frigorífico Demonstração Filial', 'Demo Filial')
  ON CONFLICT (codigo_empresa) DO NOTHING;
  UPDATE vanto_fis.empresa SET sif = '4321', cidade = 'CAMPO GRANDE', uf = 'MS' WHERE codigo_empresa = 1;
  UPDATE vanto_fis.empresa SET sif = '5678', cidade = 'CUIABÁ', uf = 'MT' WHERE codigo_empresa = 2;
  INSERT INTO vanto_pec.parametros (codigo_empresa, utiliza_desclassificacao_banda, data_emissao_relatorio)
  VALUES (1, 1, 1), (2, 0, 0)
  ON CONFLICT (codigo_empresa) DO UPDATE
    SET utiliza_desclassificacao_banda = excluded.utiliza_desclassificacao_banda,
        data_emissao_relatorio = excluded.data_emissao_relatorio;
  INSERT INTO vanto_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao, tipo_processo, ativa, sif,
                                        local_producao) VALUES
    (7501, 1, 'ABATE BOVINOS', 'M', 1, '1234', 'CAMPO GRANDE - MS'),
    (7502, 2, 'ABATE FILIAL', 'M', 1, NULL, NULL),
    (7503, 1, 'DESOSSA', 'D', 1, '1234', 'CAMPO GRANDE - MS');

  INSERT INTO vanto_pec.idade (id_idade, codigo_idade, descricao, meses_inicio, meses_fim) VALUES
    (7001, 71, 'ATÉ 12 MESES', 0, 12), (7002, 72, '13 A 24 MESES', 13, 24), (7003, 73, '25 A 36 MESES', 25, 36),
    (7004, 74, 'ACIMA DE 36 MESES', 37, 999);
  INSERT INTO vanto_pec.raca (id_raca, codigo_raca, descricao) VALUES
    (7001, 71, 'NELORE'), (7002, 72, 'ANGUS'), (7003, 73, 'CRUZADO');
  INSERT INTO vanto_pec.genero (id_genero, descricao, sexo) VALUES (7001, 'MACHOS', 'M'), (7002, 'FÊMEAS', 'F');
  INSERT INTO vanto_pec.especie_gado (id_especie_gado, descricao, id_genero, sexo, ativo) VALUES
    (7001, 'BOI', 7001, 'M', 1), (7002, 'VACA', 7002, 'F', 1), (7003, 'NOVILHA', 7002, 'F', 1),
    (7004, 'TOURO', 7001, 'M', 1), (7005, 'BÚFALO', 7001, 'M', 1);
  UPDATE vanto_pec.especie_gado SET pesagem = 'U' WHERE id_especie_gado = 7005;
  INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo) VALUES
    ('FR', 'FRATURA', 1), ('LS', 'LESÃO DE PELE', 1), ('CT', 'CONTUSÃO', 1), ('PH', 'PH FORA DA FAIXA', 1),
    ('GX', 'CONDENADO GRAXARIA', 1), ('DC', 'DOCUMENTO DIVERGENTE NO CURRAL', 1),
    ('CR', 'CRONOLOGIA DENTÁRIA', 1), ('HM', 'HEMATOMA NA CÂMARA', 1), ('ES', 'ESCORIAÇÃO NA CÂMARA', 1),
    ('SG1', 'SANGRIA INCOMPLETA', 1), ('SG2', 'VÔMITO NA CALHA', 1), ('SG3', 'CONTAMINAÇÃO FECAL NA CALHA', 1),
    ('SG4', 'CONTAMINAÇÃO BILIAR NA CALHA', 1), ('SG5', 'ABSCESSO NA SANGRIA', 1), ('SG6', 'PELE MAL RETIRADA', 1)
  ON CONFLICT (sigla) DO NOTHING;
  -- the document found wrong is a corral reason
  UPDATE vanto_pec.motivo_desclassificacao SET visib_curral = 1 WHERE sigla = 'DC';
  UPDATE vanto_pec.motivo_desclassificacao m
     SET codigo = c.codigo::numeric
    FROM (VALUES ('FR', '20'), ('LS', '21'), ('CT', '05'), ('PH', '30'), ('GX', '40'), ('DC', '10'),
                 ('CR', '11'), ('HM', '50'), ('SG1', '100001'), ('SG2', '100002'),
                 ('SG3', '100003'), ('SG4', '100004'), ('SG5', '100005'), ('SG6', '100006')) c (sigla, codigo)
   WHERE m.sigla = c.sigla AND m.codigo IS NULL;
  INSERT INTO vanto_pec.tipificacao_gado (id_tipificacao_gado, descricao, graxaria, condenacao, motivo_desclassificacao)
  VALUES (7001, 'NORMAL', 0, 0, NULL), (7002, 'GRAXARIA', 1, 1, 'CONDENADO GRAXARIA'),
         (7003, 'MEIA GRAXARIA', 1, 1, 'GRAX'), (7004, 'SEQUESTRO', 2, 1, 'FR'),
         (7005, 'CONDENADO NÃO APREENDIDO', 0, 1, 'FR');
  INSERT INTO vanto_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
    (7001, 'PADRÃO'), (7002, 'ESPECIAL'), (7003, 'INFERIOR');
  INSERT INTO vanto_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao) VALUES
    (7001, 'UNIFORME'), (7002, 'DESUNIFORME');

  -- origins shared with the demo's day of control point 1
  INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao) VALUES
    (4001, 'UE', 'UNIÃO EUROPEIA'), (4002, 'MI', 'MERCADO INTERNO'), (4003, 'CHN', 'CHINA')
  ON CONFLICT (id_destino_abate) DO NOTHING;
  UPDATE vanto_pec.destino_abate d
     SET tipo_destino = 'P', ativo = 1, prioridade = coalesce(d.prioridade, v.prioridade),
         classificacao_pistagem = v.classe, minimo_ph = v.minimo, limite_ph = v.limite,
         minimo_ph_maturado = v.minimo, limite_ph_maturado = v.limite_maturado, mercado_interno = v.mi
    FROM (VALUES (4001, 3, 'UE', 5.40, 6.00, 6.10, 0), (4002, 1, NULL, NULL, NULL, NULL, 1),
                 (4003, 2, 'CHN', 5.40, 6.20, 6.30, 0)) v (id, prioridade, classe, minimo, limite, limite_maturado, mi)
   WHERE d.id_destino_abate = v.id;
  INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao, tipo_destino, prioridade, ativo)
  VALUES (7001, 'EUA', 'ESTADOS UNIDOS', 'D', 1, 1);
  INSERT INTO vanto_pec.destino_abate_motivo (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao,
                                              desclassifica, desclassificacao_lote, resultado_classificacao)
  SELECT 7000000 + row_number() OVER (ORDER BY r.dest, r.motivo), r.dest, r.motivo, r.desq, 0,
         CASE WHEN r.desq = 1 THEN 'NE' ELSE 'EX' END
    FROM (VALUES (4001, 'FR', 1), (4001, 'LS', 1), (4001, 'PH', 1), (4001, 'GX', 1), (4001, 'CT', 0),
                 (4003, 'FR', 1), (4003, 'PH', 1), (4003, 'GX', 1), (4003, 'LS', 0),
                 (4002, 'GX', 1), (7001, 'LS', 1), (4001, 'DC', 1), (4003, 'DC', 1), (4001, 'CR', 1),
                 (4003, 'CR', 0), (4001, 'HM', 0)) r (dest, motivo, desq)
   WHERE NOT EXISTS (SELECT 1 FROM vanto_pec.destino_abate_motivo x
                      WHERE x.id_destino_abate = r.dest AND x.motivo_desclassificacao = r.motivo);

  INSERT INTO vanto_fin.cidade (codigo_cidade, nome, uf) VALUES
    (7001, 'CAMPO GRANDE', 'MS'), (7002, 'DOURADOS', 'MS'), (7003, 'RONDONÓPOLIS', 'MT');
  INSERT INTO vanto_fin.cep (cep, codigo_cidade) VALUES ('79000-700', 7001), ('79800-700', 7002), ('78700-700', 7003);
  INSERT INTO vanto_ven.entidade (id_entidade, nome, cpf_cnpj)
  SELECT 7000 + i, 'PECUARISTA ' || i, lpad((i * 111)::text, 11, '0') FROM generate_series(1, 6) i;
  INSERT INTO vanto_ven.entidade (id_entidade, nome) VALUES
    (7010, 'OPERADOR DE CÂMARA'), (7020, 'FRIGORÍFICO PARCEIRO LTDA.');
  INSERT INTO vanto_pec.propriedade_rural (id_propriedade_rural, descricao, cep, numero_car)
  SELECT 7000 + i, 'FAZENDA ' || (ARRAY['AURORA', 'BOA VISTA', 'CAPÃO', 'DOURADA', 'ESPERANÇA', 'FORMOSA'])[i],
         (ARRAY['79000-700', '79800-700', '78700-700'])[1 + (i - 1) % 3], 'MS-' || (5000000 + i)
    FROM generate_series(1, 6) i;

  INSERT INTO vanto_mat.camara (id_camara, codigo_camara, numero_camara, descricao, ativo, tipo_camara) VALUES
    (7001, 71, 1, 'CÂMARA 01 MATURAÇÃO', 1, 'C'), (7002, 72, 2, 'CÂMARA 02', 1, 'C'),
    (7003, 73, 3, 'CÂMARA 03', 1, 'C'), (7004, 74, 4, 'CÂMARA SEQUESTRO', 1, 'S');
  INSERT INTO vanto_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome) VALUES
    (7001, 1, 'CÂMARAS MATRIZ'), (7002, 2, 'CÂMARAS FILIAL');
  INSERT INTO vanto_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, id_camara, descricao)
  SELECT 7000 + e * 10 + c, 7000 + e, 7000 + c, 'TRILHO ' || e || '-' || c
    FROM generate_series(1, 2) e, generate_series(1, 4) c;

  INSERT INTO vanto_pcp.familia (id_familia, codigo_familia, descricao, referencia_pistagem) VALUES
    (7001, 71, 'TRASEIRO', 1), (7002, 72, 'PONTA DE AGULHA', 2), (7003, 73, 'DIANTEIRO', 3), (7004, 74, 'CORTES', 0);
  INSERT INTO vanto_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material) VALUES
    (7001, 7001, 7001), (7002, 7002, 7003), (7003, 7003, 7002), (7004, 7004, 7004);
  INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material, tipo_peca,
                                 tipo_classificacao) VALUES
    (7001, 71001, 'TRASEIRO BOVINO', 7001, 1, 'CCO'), (7002, 71002, 'DIANTEIRO BOVINO', 7002, 3, 'CCO'),
    (7003, 71003, 'PONTA DE AGULHA BOVINA', 7003, 2, 'CCO'), (7004, 72001, 'CONTRAFILÉ RESFRIADO', 7004, NULL, NULL);
  INSERT INTO vanto_fin.cliente (codigo_cliente, razao_social, cnpj) VALUES
    (7001, 'DISTRIBUIDORA NORTE LTDA.', '10.000.001/0001-01'), (7002, 'EXPORTADORA SUL S.A.', '10.000.002/0001-02'),
    (7003, 'SUPERMERCADOS CENTRO LTDA.', '10.000.003/0001-03');
  INSERT INTO vanto_pec.motivo_abate_sanitario (id_motivo_abate_sanitario, descricao) VALUES (7001, 'TUBERCULOSE');

  -- The plan ---------------------------------------------------------------
  -- lots: five per line and day at scale 1, of 20 to 30 animals
  CREATE TEMP TABLE pl_lote AS
  SELECT x.*,
         CASE WHEN x.id_lote IN (7001001, 7002001) THEN 4001
              WHEN x.id_lote = 7001003 THEN 4002
              WHEN dias_planta.sorteio(s, 'destino:' || x.id_lote, 100) < 60 THEN 4001
              WHEN dias_planta.sorteio(s, 'destino:' || x.id_lote, 100) < 85 THEN 4003
              ELSE 4002 END AS destino,
         20 + dias_planta.sorteio(s, 'tamanho:' || x.id_lote, 11) AS animais,
         7001 + dias_planta.sorteio(s, 'dono:' || x.id_lote, 6) AS dono,
         7001 + dias_planta.sorteio(s, 'propriedade:' || x.id_lote, 6) AS propriedade
    FROM (SELECT d, e, k, 7000000 + d * 10000 + e * 1000 + k AS id_lote, p_data_base - 2 + d AS data,
                 7500 + e AS linha
            FROM generate_series(0, 2) d, generate_series(1, 2) e, generate_series(1, 5 * p_escala) k) x;

  -- the lot's own destination, and the one its animals are slaughtered
  -- under (the demoted one of a demoted lot)
  ALTER TABLE pl_lote ADD COLUMN destino_lote integer;
  UPDATE pl_lote SET destino_lote = destino, destino = CASE WHEN id_lote = 7001002 THEN 4002 ELSE destino END;

  -- lot numbers and slaughter sequences continue after those of the day
  -- that are not the generator's (the demo's control point 1 day)
  CREATE TEMP TABLE pl_inicio AS
  SELECT d.data, e.e,
         coalesce((SELECT max(r.sequencia_abate) FROM vanto_pec.registro_abate r
                    WHERE r.data_abate >= d.data AND r.data_abate < d.data + 1 AND r.codigo_empresa = e.e), 0) AS seq,
         coalesce((SELECT max(l.sequencia) FROM vanto_pec.lote_abate l
                     JOIN vanto_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado
                    WHERE l.data >= d.data AND l.data < d.data + 1 AND o.codigo_empresa = e.e), 0) AS lote
    FROM (SELECT DISTINCT data FROM pl_lote) d, generate_series(1, 2) e;

  CREATE TEMP TABLE pl_animal AS
  SELECT a.*,
         7000000 + a.d * 100000 + a.e * 10000 + a.n AS id,
         i.seq + a.n AS sequencia
    FROM (SELECT l.d, l.e, l.k, l.id_lote, l.data, l.linha, l.destino, l.destino_lote,
                 l.destino_lote <> 4002 AS rastreado, j,
                 row_number() OVER (PARTITION BY l.d, l.e ORDER BY l.k, j) AS n
            FROM pl_lote l, generate_series(1, l.animais) j) a
    JOIN pl_inicio i ON i.data = a.data AND i.e = a.e;
  CREATE UNIQUE INDEX ON pl_animal (id);
  ALTER TABLE pl_animal
    ADD COLUMN sexo varchar(1), ADD COLUMN idade integer, ADD COLUMN raca integer, ADD COLUMN especie integer,
    ADD COLUMN anomalia varchar(2), ADD COLUMN banda_anomalia varchar(2), ADD COLUMN ph_a numeric(5,2),
    ADD COLUMN ph_b numeric(5,2), ADD COLUMN peso1 numeric(9,2), ADD COLUMN peso2 numeric(9,2),
    ADD COLUMN pesado boolean DEFAULT true, ADD COLUMN qualidade integer, ADD COLUMN camara integer,
    ADD COLUMN camara_b integer;
  UPDATE pl_animal SET
    sexo = CASE WHEN dias_planta.sorteio(s, 'sexo:' || id, 100) < 60 THEN 'M' ELSE 'F' END,
    idade = 7001 + dias_planta.sorteio(s, 'idade:' || id, 4),
    raca = 7001 + dias_planta.sorteio(s, 'raca:' || id, 3),
    anomalia = CASE dias_planta.sorteio(s, 'anomalia:' || id, 100)
                 WHEN 0 THEN 'CT' WHEN 1 THEN 'CT' WHEN 2 THEN 'CT' WHEN 3 THEN 'CT'
                 WHEN 4 THEN 'FR' WHEN 5 THEN 'FR' WHEN 6 THEN 'FR' WHEN 7 THEN 'FR'
                 WHEN 8 THEN 'LS' WHEN 9 THEN 'LS' WHEN 10 THEN 'GX' WHEN 11 THEN 'DC' WHEN 12 THEN 'CR'
                 WHEN 13 THEN 'HM' WHEN 14 THEN 'HM' END,
    banda_anomalia = CASE WHEN e = 2 THEN 'AB'
                          WHEN dias_planta.sorteio(s, 'banda:' || id, 2) = 0 THEN 'A' ELSE 'B' END,
    ph_a = 5.40 + dias_planta.sorteio(s, 'ph-a:' || id, 70) / 100.0,
    ph_b = 5.40 + dias_planta.sorteio(s, 'ph-b:' || id, 70) / 100.0,
    peso1 = 100 + dias_planta.sorteio(s, 'peso1:' || id, 8000) / 100.0,
    qualidade = 7001 + dias_planta.sorteio(s, 'qualidade:' || id, 3);
  UPDATE pl_animal SET
    especie = CASE WHEN sexo = 'M' THEN CASE WHEN dias_planta.sorteio(s, 'especie:' || id, 10) = 0 THEN 7004 ELSE 7001 END
                   ELSE CASE WHEN dias_planta.sorteio(s, 'especie:' || id, 3) = 0 THEN 7003 ELSE 7002 END END,
    peso2 = peso1 - 3 + dias_planta.sorteio(s, 'peso2:' || id, 600) / 100.0,
    banda_anomalia = CASE WHEN anomalia IN ('CT', 'GX', 'DC', 'CR') THEN 'AB' ELSE banda_anomalia END;

  -- planted records
  UPDATE pl_animal SET anomalia = 'FR', banda_anomalia = 'A', ph_a = 5.60, ph_b = 6.05 WHERE id = 7010001;
  UPDATE pl_animal SET anomalia = 'GX', banda_anomalia = 'AB' WHERE id = 7010002;
  UPDATE pl_animal SET anomalia = NULL, ph_a = 5.70, ph_b = 5.70 WHERE id = 7010003;
  UPDATE pl_animal SET pesado = false WHERE id = 7010004;
  -- no finding of their own: the bleeding rail's planted findings below
  UPDATE pl_animal SET anomalia = NULL WHERE id IN (7010009, 7020002);
  -- lot 7002002: no reason at the bleeding rail
  UPDATE pl_animal SET anomalia = NULL WHERE id_lote = 7002002 AND anomalia = 'CT';
  -- a species weighed once: one weight, one label
  UPDATE pl_animal SET especie = 7005, peso2 = NULL WHERE id = 7020003;
  UPDATE pl_animal SET anomalia = 'CT', banda_anomalia = 'AB', ph_a = 5.65, ph_b = 5.66 WHERE id = 7010005;
  UPDATE pl_animal SET anomalia = 'FR', banda_anomalia = 'AB' WHERE id = 7020001;
  UPDATE pl_animal SET anomalia = 'DC', banda_anomalia = 'AB' WHERE id = 7010017;
  UPDATE pl_animal SET anomalia = 'FR', banda_anomalia = 'AB' WHERE id IN (7010018, 7010019);

  -- chambers: condemned to rendering none; disqualified before the chamber
  -- in the sequestration chamber; the others by hash
  UPDATE pl_animal SET camara = CASE WHEN anomalia = 'GX' THEN NULL
                                     WHEN anomalia IN ('FR', 'LS', 'DC', 'CR') AND rastreado THEN 7004
                                     ELSE 7001 + dias_planta.sorteio(s, 'camara:' || id, 3) END;
  UPDATE pl_animal SET anomalia = NULL, ph_a = 5.70, ph_b = 5.70
   WHERE id IN (7010006, 7010007, 7010008, 7010011, 7010012, 7010013);
  UPDATE pl_animal SET camara = 7002
   WHERE id IN (7010001, 7010003, 7010006, 7010007, 7010008, 7010011, 7010012, 7010013);
  UPDATE pl_animal SET camara_b = CASE WHEN id IN (7010003, 7010013) THEN 7003 ELSE camara END;

  -- what each reason does to the lot's origin, and the pH limit of a half
  CREATE TEMP TABLE pl_regra AS
  SELECT DISTINCT dm.id_destino_abate AS destino, dm.motivo_desclassificacao AS motivo, dm.desclassifica
    FROM vanto_pec.destino_abate_motivo dm WHERE dm.desclassifica = 1;

  CREATE TEMP TABLE pl_meia AS
  SELECT a.id, b.banda,
         CASE b.banda WHEN 1 THEN a.ph_a ELSE a.ph_b END AS ph,
         CASE b.banda WHEN 1 THEN a.camara ELSE a.camara_b END AS camara,
         -- the half's anomaly before the chamber
         (a.anomalia IN ('FR', 'LS', 'GX', 'DC', 'CR')
          AND (a.banda_anomalia = 'AB' OR a.banda_anomalia = CASE b.banda WHEN 1 THEN 'A' ELSE 'B' END)
          AND r.motivo IS NOT NULL) AS desclassificada_antes,
         CASE WHEN (CASE b.banda WHEN 1 THEN a.camara ELSE a.camara_b END) = 7001
              THEN d.limite_ph_maturado ELSE d.limite_ph END AS limite_ph
    FROM pl_animal a
    CROSS JOIN (VALUES (1), (2)) b (banda)
    JOIN vanto_pec.destino_abate d ON d.id_destino_abate = a.destino
    LEFT JOIN pl_regra r ON r.destino = a.destino AND r.motivo = a.anomalia AND r.desclassifica = 1;
  CREATE INDEX ON pl_meia (id, banda);
  ALTER TABLE pl_meia ADD COLUMN desclassificada_ph boolean;
  UPDATE pl_meia SET desclassificada_ph = camara IS NOT NULL AND limite_ph IS NOT NULL AND ph > limite_ph;

  -- A whole carcass (company 2) shares its halves' findings.
  ALTER TABLE pl_animal ADD COLUMN ph_desq_a boolean, ADD COLUMN ph_desq_b boolean,
    ADD COLUMN desq_a boolean, ADD COLUMN desq_b boolean;
  UPDATE pl_animal a SET ph_desq_a = m.ph_a, ph_desq_b = m.ph_b, desq_a = m.antes_a, desq_b = m.antes_b
    FROM (SELECT id, bool_or(desclassificada_ph) FILTER (WHERE banda = 1) AS ph1,
                 bool_or(desclassificada_ph) FILTER (WHERE banda = 2) AS ph2,
                 bool_or(desclassificada_ph) AS ph_a, bool_or(desclassificada_ph) AS ph_b,
                 bool_or(desclassificada_antes) FILTER (WHERE banda = 1) AS antes_a,
                 bool_or(desclassificada_antes) FILTER (WHERE banda = 2) AS antes_b
            FROM pl_meia GROUP BY id) m
   WHERE m.id = a.id;
  UPDATE pl_animal a SET ph_desq_a = m.ph1, ph_desq_b = m.ph2
    FROM (SELECT id, bool_or(desclassificada_ph) FILTER (WHERE banda = 1) AS ph1,
                 bool_or(desclassificada_ph) FILTER (WHERE banda = 2) AS ph2
            FROM pl_meia GROUP BY id) m
   WHERE m.id = a.id AND a.e = 1;

  ALTER TABLE pl_animal ADD COLUMN resultado varchar(2), ADD COLUMN proc_curral integer,
    ADD COLUMN proc_cronologia integer, ADD COLUMN proc_dif integer, ADD COLUMN proc_dif_b integer,
    ADD COLUMN proc_fin integer, ADD COLUMN proc_fin_b integer, ADD COLUMN proc_ph integer,
    ADD COLUMN proc_ph_b integer;
  UPDATE pl_animal SET
    resultado = CASE WHEN NOT rastreado THEN 'NR'
                     WHEN desq_a OR desq_b OR ph_desq_a OR ph_desq_b THEN 'NE' ELSE 'EX' END,
    proc_curral = CASE WHEN (desq_a AND anomalia = 'DC') THEN 4002 ELSE destino END,
    proc_cronologia = CASE WHEN (desq_a AND anomalia IN ('DC', 'CR')) THEN 4002 ELSE destino END,
    proc_dif = CASE WHEN (desq_a AND anomalia IN ('FR', 'GX', 'DC', 'CR')) THEN 4002 ELSE destino END,
    proc_dif_b = CASE WHEN (desq_b AND anomalia IN ('FR', 'GX', 'DC', 'CR')) THEN 4002 ELSE destino END,
    proc_fin = CASE WHEN desq_a THEN 4002 ELSE destino END,
    proc_fin_b = CASE WHEN desq_b THEN 4002 ELSE destino END;
  UPDATE pl_animal SET
    proc_ph = CASE WHEN proc_fin = 4002 OR ph_desq_a THEN 4002 ELSE destino END,
    proc_ph_b = CASE WHEN proc_fin_b = 4002 OR ph_desq_b THEN 4002 ELSE destino END;

  -- anomaly rows: the animal's own, and pH per half (company 1) or once
  -- per carcass (company 2)
  CREATE TEMP TABLE pl_anomalia AS
  SELECT a.id * 10 + 1 AS id_anomalia, a.id, a.d, a.e, a.data, a.linha, a.anomalia AS motivo,
         CASE a.anomalia WHEN 'DC' THEN 'CUR' WHEN 'CT' THEN 'CAL' WHEN 'CR' THEN 'CRO' WHEN 'FR' THEN 'DIF'
                         WHEN 'GX' THEN 'DIF' WHEN 'HM' THEN 'CAM' ELSE 'FIN' END AS ponto,
         a.banda_anomalia AS banda, a.destino AS anterior,
         CASE WHEN (a.desq_a OR a.desq_b) THEN 4002 ELSE a.destino END AS atual,
         CASE WHEN (a.desq_a OR a.desq_b) THEN 'NE' ELSE 'EX' END AS resultado
    FROM pl_animal a WHERE a.anomalia IS NOT NULL
  UNION ALL
  SELECT a.id * 10 + 1 + m.banda, a.id, a.d, a.e, a.data, a.linha, 'PH', 'PH',
         CASE WHEN a.e = 2 THEN 'AB' WHEN m.banda = 1 THEN 'A' ELSE 'B' END,
         CASE m.banda WHEN 1 THEN a.proc_fin ELSE a.proc_fin_b END, 4002, 'NE'
    FROM pl_animal a JOIN pl_meia m ON m.id = a.id
   WHERE m.desclassificada_ph
     AND (a.e = 1 OR m.banda = 1
          OR NOT EXISTS (SELECT 1 FROM pl_meia x WHERE x.id = a.id AND x.banda = 1 AND x.desclassificada_ph));
  -- planted findings of one half each (the chamber map's edge cases)
  INSERT INTO pl_anomalia
  SELECT a.id * 10 + 5, a.id, a.d, a.e, a.data, a.linha, x.motivo, x.ponto, x.banda, a.destino,
         CASE WHEN x.resultado = 'NE' THEN 4002 ELSE a.destino END, x.resultado
    FROM pl_animal a
    JOIN (VALUES (7010006, 'CR', 'CRO', 'A', 'NE'), (7010007, 'PH', 'PH', 'A', 'NE'),
                 (7010008, 'ES', 'CAM', 'B', 'EX')) x (id, motivo, ponto, banda, resultado) ON x.id = a.id;
  -- the bleeding rail's: a finding of half B only (7010009), and seven
  -- reasons on one whole carcass (7020002) whose codes make a text of more
  -- than 40 characters; none changes the habilitation
  INSERT INTO pl_anomalia
  SELECT a.id * 10 + x.n, a.id, a.d, a.e, a.data, a.linha, x.motivo, 'CAL', x.banda, a.destino, a.destino, 'EX'
    FROM pl_animal a
    JOIN (VALUES (7010009, 5, 'LS', 'B'), (7020002, 1, 'CT', 'AB'), (7020002, 4, 'SG1', 'AB'),
                 (7020002, 5, 'SG2', 'AB'), (7020002, 6, 'SG3', 'AB'), (7020002, 7, 'SG4', 'AB'),
                 (7020002, 8, 'SG5', 'AB'), (7020002, 9, 'SG6', 'AB')) x (id, n, motivo, banda) ON x.id = a.id;
  -- the late DIF finding: the record had left the lot's origin at the corral
  INSERT INTO pl_anomalia
  SELECT a.id * 10 + 6, a.id, a.d, a.e, a.data, a.linha, 'FR', 'DIF', 'AB', a.proc_curral, a.proc_dif, 'NE'
    FROM pl_animal a WHERE a.id = 7010017;
  -- the typification of each half (band B with the company's bands only):
  -- half B of 7010008 goes to rendering, its half A does not
  ALTER TABLE pl_animal ADD COLUMN tipificacao integer, ADD COLUMN tipificacao_b integer;
  UPDATE pl_animal SET tipificacao = CASE WHEN id IN (7010017, 7010018) THEN 7004 WHEN id = 7010019 THEN 7005
                                          WHEN anomalia = 'GX' THEN 7002 ELSE 7001 END;
  UPDATE pl_animal SET tipificacao_b = CASE WHEN id = 7010008 THEN 7003 ELSE tipificacao END WHERE e = 1;

  -- quarters: the day after slaughter, of the carcasses that left a chilling
  -- chamber (not those of the base date)
  CREATE TEMP TABLE pl_quarto AS
  SELECT q.*, 7000000 + q.n AS id_lote_entrada, 7000000 + q.n AS numero_caixa
    FROM (SELECT a.id, a.d, a.e, a.data, a.linha, m.banda, m.camara, p.produto, p.fator,
                 CASE m.banda WHEN 1 THEN a.proc_ph ELSE a.proc_ph_b END AS procedencia,
                 round((CASE m.banda WHEN 1 THEN a.peso1 ELSE a.peso2 END) * p.fator, 3) AS peso,
                 row_number() OVER (ORDER BY a.id, m.banda, p.produto) AS n
            FROM pl_animal a
            JOIN pl_meia m ON m.id = a.id
            JOIN (VALUES (7001, 0.48), (7002, 0.40), (7003, 0.10)) p (produto, fator)
              ON p.produto <> 7003 OR dias_planta.sorteio(s, 'ponta:' || a.id || ':' || m.banda, 10) = 0
           WHERE a.d < 2 AND a.pesado AND m.camara IS NOT NULL
             -- a half without a weight of its own is no half; 7010003's half B
             -- is kept whole
             AND (m.banda = 1 OR a.peso2 IS NOT NULL) AND NOT (a.id = 7010003 AND m.banda = 2)
             AND (SELECT c.tipo_camara FROM vanto_mat.camara c WHERE c.id_camara = m.camara) = 'C') q;
  ALTER TABLE pl_quarto ADD COLUMN rumo varchar(10), ADD COLUMN cliente integer, ADD COLUMN quarteio timestamp;
  -- quartered the morning after slaughter; 7010006 only the day after the
  -- base date (its quarters stay in stock)
  UPDATE pl_quarto SET quarteio = CASE WHEN id = 7010006 THEN p_data_base + 1 ELSE data + 1 END + interval '6 hours';
  UPDATE pl_quarto SET
    rumo = CASE WHEN id = 7010006 THEN 'ESTOQUE'
                WHEN e = 1 AND dias_planta.sorteio(s, 'rumo:' || id_lote_entrada, 100) < 35 THEN 'DESOSSA'
                WHEN dias_planta.sorteio(s, 'rumo:' || id_lote_entrada, 100) < 75 THEN 'EXPEDICAO'
                ELSE 'ESTOQUE' END,
    cliente = 7001 + dias_planta.sorteio(s, 'cliente:' || id_lote_entrada, 3);
  UPDATE pl_quarto SET rumo = 'EXPEDICAO', cliente = 7001
   WHERE id = 7010013 OR (id IN (7010011, 7010012) AND banda = 1 AND produto = 7001);

  -- quarters received from another plant, each day, for company 1
  CREATE TEMP TABLE pl_recebido AS
  SELECT d, p_data_base - 2 + d AS data, i, 7600000 + d * 10000 + i AS id_lote_entrada,
         CASE WHEN i % 2 = 1 THEN 7001 ELSE 7002 END AS produto, 1 + (i + 1) / 2 % 2 AS banda,
         7000000 + d * 10 + CASE WHEN i % 2 = 1 THEN 1 ELSE 2 END AS id_item,
         round(70 + dias_planta.sorteio(s, 'recebido:' || d || ':' || i, 3000) / 100.0, 3) AS peso,
         CASE WHEN d < 2 AND (dias_planta.sorteio(s, 'recebido-rumo:' || d || ':' || i, 2) = 0 OR (d = 0 AND i = 1))
              THEN 'EXPEDICAO'
              ELSE 'ESTOQUE' END AS rumo,
         7001 + dias_planta.sorteio(s, 'recebido-cliente:' || d || ':' || i, 3) AS cliente
    FROM generate_series(0, 2) d, generate_series(1, 8 * p_escala) i;

  -- shipped pieces, own and received, allocated to the orders of the day
  -- after slaughter (reception) of their company and customer
  CREATE TEMP TABLE pl_expedido AS
  SELECT x.*, 7000000 + x.d * 100 + x.e * 10 + (x.cliente - 7000) AS pedido,
         (7000000 + x.d * 100 + x.e * 10 + (x.cliente - 7000)) * 10 + (x.produto - 7000) AS item_pedido,
         x.id_lote_entrada + 200000 AS id_lote_saida,
         round(x.peso - dias_planta.sorteio(s, 'quebra:' || x.id_lote_entrada, 50) / 100.0, 2) AS peso_expedido,
         (x.data + 1) + interval '13 hours'
           + make_interval(secs => row_number() OVER (PARTITION BY x.d, x.e ORDER BY x.id_lote_entrada) * 20)
           AS carregamento
    FROM (SELECT q.d, q.e, q.data, q.data AS data_abate, q.id_lote_entrada, q.numero_caixa, q.produto, q.peso, q.cliente
            FROM pl_quarto q WHERE q.rumo = 'EXPEDICAO'
          UNION ALL
          SELECT r.d, 1, r.data, r.data - 1, r.id_lote_entrada, r.id_lote_entrada, r.produto, r.peso, r.cliente
            FROM pl_recebido r WHERE r.rumo = 'EXPEDICAO') x;
  UPDATE pl_expedido x SET carregamento = x.data + CASE WHEN q.id = 7010011 THEN interval '2 days 10 minutes'
                                                        ELSE interval '1 day 23 hours 50 minutes' END
    FROM pl_quarto q
   WHERE q.id_lote_entrada = x.id_lote_entrada AND q.id IN (7010011, 7010012) AND q.banda = 1 AND q.produto = 7001;

  -- deboning of company 1's quarters, on line 7503, the day after slaughter
  CREATE TEMP TABLE pl_desossa AS
  SELECT q.*, 7000000 + q.d AS ordem,
         round(q.peso * (97 + dias_planta.sorteio(s, 'desossa:' || q.id_lote_entrada, 3)) / 100.0, 3) AS peso_desossa,
         (q.data + 1) + interval '7 hours'
           + make_interval(secs => row_number() OVER (PARTITION BY q.d ORDER BY q.id_lote_entrada) * 30) AS momento
    FROM pl_quarto q WHERE q.rumo = 'DESOSSA';

  -- Rows ------------------------------------------------------------------
  INSERT INTO vanto_pec.ordem_compra_gado (id_ordem_compra_gado, codigo_empresa, data_abate, id_entidade_proprietario,
                                           id_propriedade_rural, id_linha_producao)
  SELECT id_lote, e, data, dono, propriedade, linha FROM pl_lote;
  INSERT INTO vanto_pec.lote_abate (id_lote_abate, id_ordem_compra_gado, sequencia, numero_lote, data, rastreado,
                                    id_destino_abate, id_destino_rebaixado)
  SELECT l.id_lote, l.id_lote, i.lote + l.k, 100 * l.d + 10 * l.e + l.k, l.data,
         CASE WHEN l.destino_lote <> 4002 THEN 1 ELSE 0 END, l.destino_lote,
         CASE WHEN l.id_lote = 7001002 THEN 4002 END
    FROM pl_lote l JOIN pl_inicio i ON i.data = l.data AND i.e = l.e;
  INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado)
  SELECT id_lote, id_lote FROM pl_lote;
  -- lot 7001001's order was received in two trucks
  INSERT INTO vanto_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado) VALUES (7901001, 7001001);
  -- one transit document and one reception item per lot and sex
  INSERT INTO vanto_pec.gta (id_gta, numero_gta, id_recebimento_gado, desclassificado, qtd_macho, qtd_femea)
  SELECT a.id_lote * 10 + CASE a.sexo WHEN 'M' THEN 1 ELSE 2 END,
         (300000 + (a.id_lote - 7000000) * 2 + CASE a.sexo WHEN 'M' THEN 0 ELSE 1 END)::text, a.id_lote, 0,
         count(*) FILTER (WHERE a.sexo = 'M'), count(*) FILTER (WHERE a.sexo = 'F')
    FROM pl_animal a GROUP BY a.id_lote, a.sexo;
  INSERT INTO vanto_pec.item_recebimento_gado (id_item_recebimento_gado, id_recebimento_gado, quantidade,
                                               id_especie_gado, id_gta)
  SELECT a.id_lote * 10 + CASE a.sexo WHEN 'M' THEN 1 ELSE 2 END, a.id_lote, count(*), min(a.especie),
         a.id_lote * 10 + CASE a.sexo WHEN 'M' THEN 1 ELSE 2 END
    FROM pl_animal a GROUP BY a.id_lote, a.sexo;
  INSERT INTO vanto_pec.lote_abate_curral (id_lote_abate_curral, id_lote_abate, id_item_recebimento_gado, curral,
                                           quantidade, rastreado)
  SELECT a.id_lote * 10 + CASE a.sexo WHEN 'M' THEN 1 ELSE 2 END, a.id_lote,
         a.id_lote * 10 + CASE a.sexo WHEN 'M' THEN 1 ELSE 2 END, 'C' || lpad(a.k::text, 2, '0'), count(*),
         CASE WHEN bool_and(a.rastreado) THEN 1 ELSE 0 END
    FROM pl_animal a GROUP BY a.id_lote, a.k, a.sexo;
  INSERT INTO vanto_pec.dia (id_dia, id_gta, numero_dia, sexo, idade_meses, id_raca, desclassificado)
  SELECT a.id, a.id_lote * 10 + CASE a.sexo WHEN 'M' THEN 1 ELSE 2 END, '105' || lpad((a.id - 7000000)::text, 12, '0'),
         a.sexo, 12 * (a.idade - 7000), a.raca, 0
    FROM pl_animal a WHERE a.rastreado;
  INSERT INTO vanto_pec.registro_curral (id_registro_curral, id_lote_abate, id_dia, numero_brinco, data_leitura,
                                         usuario_leitura, sexo, id_idade, id_raca, resultado_classificacao, sequencia)
  SELECT a.id, a.id_lote, a.id, '105' || lpad((a.id - 7000000)::text, 12, '0'),
         a.data + interval '5 hours' + make_interval(secs => a.n * 10), 'CURRAL', a.sexo, a.idade, a.raca, 'EX', a.j
    FROM pl_animal a WHERE a.rastreado;
  -- a finding at the corral on an animal with a document, as the stations
  -- write it: the corral reading's result and finding, the document's
  -- history row, and the document flagged with its reason
  UPDATE vanto_pec.registro_curral c SET resultado_classificacao = x.resultado
    FROM pl_anomalia x JOIN pl_animal a ON a.id = x.id
   WHERE x.ponto = 'CUR' AND a.rastreado AND c.id_registro_curral = a.id;
  INSERT INTO vanto_pec.historico_anomalia_curral (id_historico_anomalia_curral, id_registro_curral,
                                                   resultado_classificacao, motivo_desclassificacao)
  SELECT x.id_anomalia, a.id, x.resultado, x.motivo
    FROM pl_anomalia x JOIN pl_animal a ON a.id = x.id WHERE x.ponto = 'CUR' AND a.rastreado;
  INSERT INTO vanto_pec.historico_anomalia_dia (id_historico_anomalia_dia, id_dia, motivo_desclassificacao,
                                                resultado_classificacao)
  SELECT x.id_anomalia, a.id, x.motivo, x.resultado
    FROM pl_anomalia x JOIN pl_animal a ON a.id = x.id WHERE x.ponto = 'CUR' AND a.rastreado;
  UPDATE vanto_pec.dia d SET desclassificado = 1, motivo_desclassificacao = h.motivo_desclassificacao
    FROM vanto_pec.historico_anomalia_dia h
   WHERE h.id_dia = d.id_dia AND h.id_historico_anomalia_dia BETWEEN 7000000 AND 79999999;
  INSERT INTO vanto_pec.abate_sanitario (id_abate_sanitario, id_lote_abate, id_motivo_abate_sanitario, quantidade)
  SELECT id_lote, id_lote, 7001, 1 FROM pl_lote WHERE k = 1;

  INSERT INTO vanto_pec.registro_abate
    (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha, numero_brinco, id_dia, id_lote_abate,
     sexo, id_idade, id_raca, id_especie, id_tipificacao, id_tipificacao_b, id_qualidade, id_qualidade_b,
     resultado_classificacao, ultimo_ponto_atualizado, procedencia_curral, procedencia_calha,
     procedencia_cronologia, procedencia_dif, procedencia_dif_b, procedencia_classfinal, procedencia_classfinal_b,
     procedencia_camara, procedencia_camara_b, procedencia_ph, procedencia_ph_b, procedencia_final,
     procedencia_final_b, id_endereco_almoxarifado, id_endereco_almoxarifado_b, id_carcaca_pesagem, manual)
  SELECT a.id, a.e, a.data, a.sequencia, lpad(a.sequencia::text, 4, '0'),
         CASE WHEN a.rastreado THEN '105' || lpad((a.id - 7000000)::text, 12, '0') ELSE 'NR' END,
         CASE WHEN a.rastreado THEN a.id END, a.id_lote, a.sexo, a.idade, a.raca, a.especie,
         a.tipificacao, a.tipificacao_b,
         a.qualidade, CASE WHEN a.e = 1 THEN a.qualidade END,
         a.resultado, CASE WHEN a.camara IS NULL THEN 'FIN' ELSE 'PH' END, a.proc_curral, a.proc_curral,
         a.proc_cronologia,
         a.proc_dif, CASE WHEN a.e = 1 THEN a.proc_dif_b END, a.proc_fin, CASE WHEN a.e = 1 THEN a.proc_fin_b END,
         CASE WHEN a.camara IS NOT NULL THEN a.proc_fin END,
         CASE WHEN a.e = 1 AND a.camara IS NOT NULL THEN a.proc_fin_b END,
         CASE WHEN a.camara IS NOT NULL THEN a.proc_ph END,
         CASE WHEN a.e = 1 AND a.camara IS NOT NULL THEN a.proc_ph_b END,
         coalesce(CASE WHEN a.camara IS NOT NULL THEN a.proc_ph END, a.proc_fin),
         CASE WHEN a.e = 1 THEN coalesce(CASE WHEN a.camara IS NOT NULL THEN a.proc_ph_b END, a.proc_fin_b) END,
         CASE WHEN a.camara IS NOT NULL THEN 7000 + a.e * 10 + (a.camara - 7000) END,
         CASE WHEN a.e = 1 AND a.camara_b IS NOT NULL THEN 7000 + a.e * 10 + (a.camara_b - 7000) END,
         CASE WHEN a.pesado THEN a.id END, 0
    FROM pl_animal a;
  UPDATE vanto_pec.registro_abate r SET motivo_desclassificacao = 'GX'
    FROM pl_animal a WHERE a.id = r.id_registro_abate AND a.anomalia = 'GX';
  INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, id_registro_abate, id_especie_gado,
                                         id_tipificacao_carcaca, id_qualidade_carcaca, id_qualidade_carcaca_b,
                                         peso1, peso2, data_pesagem)
  SELECT a.id, a.id_lote, a.id, a.especie, 7001 + dias_planta.sorteio(s, 'tipificacao:' || a.id, 2), a.qualidade,
         a.qualidade, a.peso1, a.peso2, a.data + interval '10 hours'
    FROM pl_animal a WHERE a.pesado;
  INSERT INTO vanto_pec.historico_anomalia (id_historico_anomalia, id_registro_abate, resultado_classificacao,
                                            motivo_desclassificacao, ponto_controle, banda, manual, data_hora,
                                            id_habilitacao_anterior, id_habilitacao_atual)
  SELECT x.id_anomalia, x.id, x.resultado, x.motivo, x.ponto, x.banda, 0, x.data + interval '9 hours', x.anterior,
         x.atual
    FROM pl_anomalia x;

  -- chamber openings: one per day, line and chamber with carcasses; closed
  -- at 19:00, opened 12 h 30 later (the maturation chamber two days later)
  INSERT INTO vanto_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_linha_producao, id_camara, id_entidade_funcionario, data_abate,
     data_fechamento_camara, data_abertura_camara, data_inicio_coleta, data_fim_coleta, maturacao)
  SELECT 7000000 + x.d * 100 + x.e * 10 + (x.camara - 7000), x.linha, x.camara, 7010, x.data,
         x.data + interval '19 hours',
         x.data + interval '19 hours' + CASE WHEN x.camara = 7001 THEN interval '60 hours 30 minutes'
                                              ELSE interval '12 hours 30 minutes' END,
         x.data + interval '19 hours' + CASE WHEN x.camara = 7001 THEN interval '60 hours 40 minutes'
                                              ELSE interval '12 hours 40 minutes' END,
         x.data + interval '19 hours' + CASE WHEN x.camara = 7001 THEN interval '62 hours 30 minutes'
                                              ELSE interval '14 hours 30 minutes' END,
         CASE WHEN x.camara = 7001 THEN 1 ELSE 0 END
    FROM (SELECT DISTINCT a.d, a.e, a.data, a.linha, m.camara
            FROM pl_animal a JOIN pl_meia m ON m.id = a.id WHERE m.camara IS NOT NULL) x;
  INSERT INTO vanto_pec.historico_abertura_camara
    (id_historico_abertura_camara, id_linha_producao, id_camara, id_entidade_funcionario, data_abate,
     data_fechamento_camara, data_abertura_camara, data_inicio_coleta, data_fim_coleta, maturacao)
  VALUES (7000912, 7501, 7002, 7010, p_data_base - 2, p_data_base - 2 + interval '21 hours',
          p_data_base - 1 + interval '9 hours 30 minutes', NULL, NULL, 0);
  INSERT INTO vanto_pec.historico_abertura_camara_item
    (id_hist_abertura_camara_item, id_historico_abertura_camara, id_registro_abate, banda, valor_ph,
     resultado_classificacao, id_destino_abate, desclassificado_ph)
  SELECT a.id * 10 + m.banda, 7000000 + a.d * 100 + a.e * 10 + (m.camara - 7000), a.id, m.banda, m.ph,
         CASE WHEN m.desclassificada_ph THEN 'NE' ELSE a.resultado END,
         CASE m.banda WHEN 1 THEN a.proc_ph ELSE a.proc_ph_b END,
         CASE WHEN m.desclassificada_ph THEN 1 ELSE 0 END
    FROM pl_animal a JOIN pl_meia m ON m.id = a.id WHERE m.camara IS NOT NULL;

  -- quartering and the quarters' stock lots
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_etiqueta, data_validade,
     data_movimentacao_saida, codigo_almoxarifado, id_camara, id_endereco_almoxarifado, procedencia, expedido,
     usuario_criacao)
  SELECT q.id_lote_entrada, q.numero_caixa, q.produto, q.e, q.linha, 1, q.peso, 'PRD', q.data, q.data + 1,
         q.quarteio, q.data + 1, q.data + 15,
         CASE q.rumo WHEN 'ESTOQUE' THEN NULL WHEN 'DESOSSA' THEN ds.momento ELSE ex.carregamento END,
         7000 + q.e, q.camara, 7000 + q.e * 10 + (q.camara - 7000), q.procedencia,
         CASE WHEN q.rumo = 'EXPEDICAO' THEN 1 ELSE 0 END, 'QUARTEIO'
    FROM pl_quarto q
    LEFT JOIN pl_desossa ds ON ds.id_lote_entrada = q.id_lote_entrada
    LEFT JOIN pl_expedido ex ON ex.id_lote_entrada = q.id_lote_entrada;
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, origem, data_movimento)
  SELECT q.id_lote_entrada, q.id, q.banda, q.id_lote_entrada, q.produto, q.peso, 'C', 'Q', q.quarteio
    FROM pl_quarto q;

  INSERT INTO vanto_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, id_destino_abate,
                                          data_recepcao)
  SELECT DISTINCT 7000000 + d, 1, 7020, 4001, data FROM pl_recebido;
  INSERT INTO vanto_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, sif,
                                               quantidade, peso)
  SELECT r.id_item, 7000000 + r.d, min(r.produto), '9876', count(*), sum(r.peso)
    FROM pl_recebido r GROUP BY r.id_item, r.d;
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_movimentacao_saida, codigo_almoxarifado,
     codigo_sif, procedencia, id_item_recepcao_produto, expedido, usuario_criacao)
  SELECT r.id_lote_entrada, r.id_lote_entrada, r.produto, 1, 7501, 1, r.peso, 'REC', r.data - 1, r.data,
         r.data + interval '8 hours', ex.carregamento, 7001, '9876', 4001, r.id_item,
         CASE WHEN r.rumo = 'EXPEDICAO' THEN 1 ELSE 0 END, 'RECEPCAO'
    FROM pl_recebido r LEFT JOIN pl_expedido ex ON ex.id_lote_entrada = r.id_lote_entrada;
  INSERT INTO vanto_pcp.quarteio (id_quarteio, id_registro_abate, banda, id_lote_entrada, sequencial_produto, peso,
                                  forma_pesagem, origem, data_movimento)
  SELECT r.id_lote_entrada, NULL, r.banda, r.id_lote_entrada, r.produto, r.peso, 'P', 'R', r.data + interval '8 hours'
    FROM pl_recebido r;

  -- deboning orders, their weighings and their boxes of cuts
  INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, origem, codigo_empresa, id_linha_producao, id_familia,
                                    data_programacao, data_abertura, data_encerramento)
  SELECT DISTINCT ordem, 'DESOSSA ' || to_char(data + 1, 'DD/MM/YYYY'), 'P', 1, 7503, 7004, data + 1, data + 1,
         data + 1 + interval '18 hours'
    FROM pl_desossa;
  INSERT INTO vanto_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, codigo_empresa,
                                         data_abate, data_etiqueta)
  SELECT DISTINCT ordem, ordem, 7004, 1, data, data + 1 FROM pl_desossa;
  INSERT INTO vanto_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, data, id_procedencia, numero_certificado, sif)
  SELECT DISTINCT ordem, ordem, data + 1, 4001, 'CERT-' || (ordem - 7000000 + 1), '1234' FROM pl_desossa;
  INSERT INTO vanto_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, id_lote_entrada, id_registro_abate,
                                         sequencial_produto, banda, peso, data_movimento, id_endereco_almoxarifado,
                                         etiqueta_pistagem, procedencia)
  SELECT x.id_lote_entrada, x.ordem, x.id_lote_entrada, x.id, x.produto, x.banda, x.peso_desossa, x.momento,
         7010 + (x.camara - 7000), vanto_pcp_pkg_parametros.formata_cod_pistagem(1, '1234', x.data), x.procedencia
    FROM pl_desossa x;
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, data_etiqueta, data_validade, id_tabela_pcp,
     id_item_tabela_pcp, codigo_almoxarifado, codigo_sif, usuario_criacao)
  SELECT 7400000 + (c.ordem - 7000000) * 50000 + b, 7400000 + (c.ordem - 7000000) * 50000 + b, 7004, 1, 7503, 1, 20.000,
         'PRD', c.data, c.data + 1, c.data + 1 + interval '12 hours', c.data + 1, c.data + 31, c.ordem, c.ordem, 7001,
         '1234', 'DESOSSA'
    FROM (SELECT ordem, data, count(*) AS quartos FROM pl_desossa GROUP BY ordem, data) c,
         generate_series(1, (c.quartos + 3) / 4) b;

  -- shipping: one shipping list per company and day, an order per customer
  INSERT INTO vanto_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, observacao)
  SELECT DISTINCT 7000000 + d * 10 + e, e, data + 1, 'ABC' || (1000 + d * 10 + e), 'CARGA DO DIA ' || to_char(data + 1, 'DD/MM')
    FROM pl_expedido;
  INSERT INTO vanto_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, data_faturamento,
                                data_entrega, sequencial_romaneio)
  SELECT DISTINCT pedido, pedido - 7000000, e, cliente, data + 1, data + 3, 7000000 + d * 10 + e FROM pl_expedido;
  INSERT INTO vanto_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, id_destino_abate,
                                     quantidade, peso)
  SELECT item_pedido, pedido, produto, NULL, count(*), sum(peso_expedido) FROM pl_expedido GROUP BY item_pedido, pedido, produto;
  INSERT INTO vanto_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, sequencial_produto, quantidade,
                                          peso, data_movimentacao)
  SELECT id_lote_entrada, item_pedido, produto, 1, peso_expedido, carregamento FROM pl_expedido;
  INSERT INTO vanto_pcp.lote_entrada
    (id_lote_entrada, numero_caixa, sequencial_produto, codigo_empresa, id_linha_producao, quantidade, peso,
     especie_movimento, data_abate, data_producao, data_movimento, id_item_pedido_lote, expedido, usuario_criacao)
  SELECT x.id_lote_saida, x.numero_caixa, x.produto, x.e, 7500 + x.e, 1, x.peso, 'EXP', x.data_abate, x.data + 1,
         x.carregamento, x.id_lote_entrada, 1, 'EXPEDICAO'
    FROM pl_expedido x;
  INSERT INTO vanto_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, sequencial_romaneio,
                                    nota_saida, serie, data_emissao, data_saida, situacao)
  SELECT DISTINCT pedido, e, pedido, 7000000 + d * 10 + e, 100000 + pedido - 7000000, '1', data + 1, data + 1, 'I'
    FROM pl_expedido;

  -- a settlement with a return invoice of one head, per company, first day
  INSERT INTO vanto_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, data_emissao, data_saida,
                                    situacao)
  SELECT 7900000 + e, e, 900000 + e, '9', p_data_base - 2, p_data_base - 2, 'I' FROM generate_series(1, 2) e;
  INSERT INTO vanto_mat.item_nota_servico (id_item_nota_servico, sequencial_nota_saida, id_especie_gado, quantidade)
  SELECT 7900000 + e, 7900000 + e, 7001, 1 FROM generate_series(1, 2) e;
  INSERT INTO vanto_pec.acerto (id_acerto, id_ordem_compra_gado, seq_nota_saida_devolucao)
  SELECT 7900000 + e, 7000000 + e * 1000 + 2, 7900000 + e FROM generate_series(1, 2) e;

  -- Totals of the plan ----------------------------------------------------
  -- the disqualified-carcasses report's lines (R07): per control point up
  -- to the final inspection, a line per record and band (halves 'A' and
  -- 'B' for company 1, whole carcasses 'AB' for company 2) with a finding
  -- of that band there, a half counting 0.5, with the habilitation the
  -- planned record was left with at that point (band B's own from DIF on)
  CREATE TEMP TABLE pl_r07 AS
  SELECT DISTINCT a.data, a.e, a.linha, a.id_lote, a.id, x.ponto, b.banda,
         CASE WHEN b.banda = 'AB' THEN 1 ELSE 0.5 END AS qtde,
         CASE x.ponto WHEN 'CUR' THEN a.proc_curral WHEN 'CAL' THEN a.proc_curral
                      WHEN 'CRO' THEN a.proc_cronologia
                      WHEN 'DIF' THEN CASE b.banda WHEN 'B' THEN a.proc_dif_b ELSE a.proc_dif END
                      ELSE CASE b.banda WHEN 'B' THEN a.proc_fin_b ELSE a.proc_fin END END AS habilitacao
    FROM pl_anomalia x JOIN pl_animal a ON a.id = x.id
    JOIN (VALUES ('A'), ('B'), ('AB')) b (banda)
      ON (a.e = 1) = (b.banda <> 'AB')
     AND (x.banda = 'AB' OR b.banda = 'AB' OR x.banda = b.banda)
   WHERE x.ponto IN ('CUR', 'CAL', 'CRO', 'DIF', 'FIN');
  -- each line's reason codes (a reason's number of two digits at least,
  -- else its sigla), each once per line
  CREATE TEMP TABLE pl_r07_motivo AS
  SELECT DISTINCT r.data, r.e, r.linha, r.id_lote, r.id, r.ponto, r.banda, r.qtde,
         coalesce(pg_catalog.to_char(m.codigo, 'FM999999900'), x.motivo) AS codigo
    FROM pl_r07 r
    JOIN pl_anomalia x ON x.id = r.id AND x.ponto = r.ponto
                      AND (x.banda = 'AB' OR r.banda = 'AB' OR x.banda = r.banda)
    LEFT JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = x.motivo;

  -- each shipped quarter, own or received, on its billing day: the family
  -- reference of its product (1 hindquarter, 2 plate, 3 forequarter), the
  -- weight allocated to the order and the box's own, and the habilitation
  -- and result it was shipped under (a received one: the reception's UE,
  -- no result), and the habilitation of its slaughter lot (a received one:
  -- the reception's)
  CREATE TEMP TABLE pl_r14 AS
  SELECT x.data + 1 AS faturamento, x.e, 7500 + x.e AS linha,
         CASE x.produto WHEN 7001 THEN 1 WHEN 7002 THEN 3 ELSE 2 END AS ref,
         x.peso_expedido, x.peso AS peso_caixa,
         CASE coalesce(q.procedencia, 4001) WHEN 4001 THEN 'UE' WHEN 4002 THEN 'MI' ELSE 'CHN' END AS sigla,
         coalesce(a.resultado, 'SEM') AS resultado,
         CASE coalesce(a.destino_lote, 4001) WHEN 4001 THEN 'UE' WHEN 4002 THEN 'MI' ELSE 'CHN' END AS sigla_lote
    FROM pl_expedido x
    LEFT JOIN pl_quarto q ON q.id_lote_entrada = x.id_lote_entrada
    LEFT JOIN pl_animal a ON a.id = q.id;

  DELETE FROM dias_planta.totais;
  INSERT INTO dias_planta.totais (data, codigo_empresa, id_linha_producao, item, valor)
  SELECT data, e, linha, item, valor FROM (
    SELECT data, e, linha, 'LOTES' AS item, count(*) AS valor FROM pl_lote GROUP BY 1, 2, 3
    UNION ALL SELECT data, e, linha, 'ANIMAIS', count(*) FROM pl_animal GROUP BY 1, 2, 3
    UNION ALL SELECT data, e, linha, 'ANIMAIS_RASTREADOS', count(*) FILTER (WHERE rastreado) FROM pl_animal GROUP BY 1, 2, 3
    UNION ALL SELECT data, e, linha, 'MACHOS', count(*) FILTER (WHERE sexo = 'M') FROM pl_animal GROUP BY 1, 2, 3
    UNION ALL SELECT data, e, linha, 'FEMEAS', count(*) FILTER (WHERE sexo = 'F') FROM pl_animal GROUP BY 1, 2, 3
    UNION ALL SELECT data, e, linha, 'RESULTADO_' || resultado, count(*) FROM pl_animal GROUP BY 1, 2, 3, 4
    UNION ALL SELECT data, e, linha, 'ANOMALIAS_' || motivo, count(*) FROM pl_anomalia GROUP BY 1, 2, 3, 4
    -- the corral monitoring's documents disqualified at the corral, per
    -- reason shown there
    UNION ALL SELECT x.data, x.e, x.linha, 'R01_MOTIVO_' || x.motivo, count(*)
                FROM pl_anomalia x JOIN pl_animal a ON a.id = x.id
               WHERE x.ponto = 'CUR' AND a.rastreado GROUP BY 1, 2, 3, 4
    UNION ALL SELECT data, e, linha, 'CARCACAS_PESADAS', count(*) FILTER (WHERE pesado) FROM pl_animal GROUP BY 1, 2, 3
    UNION ALL SELECT data, e, linha, 'PESO_CARCACAS', coalesce(sum(peso1 + coalesce(peso2, 0)) FILTER (WHERE pesado), 0)
                FROM pl_animal GROUP BY 1, 2, 3
    UNION ALL SELECT a.data, a.e, a.linha, 'MEIAS_CARCACAS_CAMARA_' || (m.camara - 7000), count(*)
                FROM pl_animal a JOIN pl_meia m ON m.id = a.id WHERE m.camara IS NOT NULL GROUP BY 1, 2, 3, 4
    -- the chamber map's lines (halves with the band parameter, whole
    -- carcasses without) per chilling chamber, conforming or not: not
    -- conforming when an 'NE'/'NR' finding of the line's own band was
    -- recorded before the pH point
    UNION ALL SELECT c.data, c.e, c.linha,
                     'R08_' || CASE WHEN c.nao_conforme THEN 'NAO_CONFORME' ELSE 'CONFORME' END || '_CAMARA_'
                       || (c.camara - 7000), count(*)
                FROM (SELECT a.data, a.e, a.linha, m.camara,
                             EXISTS (SELECT 1 FROM pl_anomalia x
                                      WHERE x.id = a.id AND x.resultado IN ('NE', 'NR')
                                        AND x.ponto NOT IN ('PH')
                                        AND x.banda = CASE WHEN a.e = 2 THEN 'AB' WHEN m.banda = 1 THEN 'A'
                                                           ELSE 'B' END) AS nao_conforme
                        FROM pl_animal a JOIN pl_meia m ON m.id = a.id
                       WHERE m.camara IN (7001, 7002, 7003) AND (a.e = 1 OR m.banda = 1)) c
               GROUP BY 1, 2, 3, 4
    -- the pH map's half carcasses per chilling chamber by their record's
    -- result (conforming: 'EX')
    UNION ALL SELECT a.data, a.e, a.linha,
                     'R10_' || CASE WHEN a.resultado = 'EX' THEN 'CONFORME' ELSE 'NAO_CONFORME' END || '_CAMARA_'
                       || (m.camara - 7000), count(*)
                FROM pl_animal a JOIN pl_meia m ON m.id = a.id
               WHERE m.camara IN (7001, 7002, 7003) GROUP BY 1, 2, 3, 4
    -- the pH map's lines per lot (the lot number as printed): its halves per
    -- chilling chamber, per habilitation (the half's own pH habilitation:
    -- band B's with the company's bands, else the record's), the sum of
    -- their pH values, the halves with a finding of their own band (or of
    -- the whole carcass) at the pH point (their cell painted red), and the
    -- halves whose "Conforme Para" is their typification's reason (sent to
    -- rendering). Mended: each half carries its own typification, not the
    -- record's, so half B of 7010008 prints "GRAX" and half A does not.
    UNION ALL SELECT x.data, x.e, x.linha, x.item, sum(x.valor)
                FROM (SELECT a.data, a.e, a.linha, u.item, u.valor
                        FROM pl_animal a
                        JOIN pl_meia m ON m.id = a.id
                        JOIN pl_inicio i ON i.data = a.data AND i.e = a.e
                        JOIN vanto_pec.destino_abate d
                          ON d.id_destino_abate = CASE WHEN a.e = 1 AND m.banda = 2 THEN a.proc_ph_b ELSE a.proc_ph END
                        JOIN vanto_pec.tipificacao_gado t
                          ON t.id_tipificacao_gado = CASE WHEN m.banda = 2 THEN coalesce(a.tipificacao_b, a.tipificacao)
                                                          ELSE a.tipificacao END
                        CROSS JOIN LATERAL (VALUES
                          ('R10_MEIAS_' || (i.lote + a.k) || '_' || (m.camara - 7000), 1::numeric),
                          ('R10_HAB_' || (i.lote + a.k) || '_' || d.sigla, 1),
                          ('R10_PH_' || (i.lote + a.k), m.ph),
                          ('R10_MOTIVO_' || (i.lote + a.k),
                           CASE WHEN EXISTS (SELECT 1 FROM pl_anomalia p
                                              WHERE p.id = a.id AND p.ponto = 'PH'
                                                AND (a.e = 2 OR p.banda = 'AB'
                                                     OR p.banda = CASE m.banda WHEN 1 THEN 'A' ELSE 'B' END))
                                THEN 1 ELSE 0 END),
                          ('R10_GRAX_' || (i.lote + a.k), CASE WHEN t.graxaria = 1 THEN 1 ELSE 0 END)) u (item, valor)
                       WHERE m.camara IN (7001, 7002, 7003)) x
               GROUP BY 1, 2, 3, 4
    -- the chamber map's lines per lot and chilling chamber (the lot as
    -- printed, then the chamber's number; halves with the band parameter,
    -- whole carcasses without): the lot's lines (its "TOTAL:"), per
    -- habilitation (the band's destination from the chamber on: band B's
    -- own with the company's bands), those with a finding of their own band
    -- at the chamber (a "Motivo Desclassificação"), and those whose band's
    -- typification goes to rendering (the red "Conforme Para" cell)
    UNION ALL SELECT x.data, x.e, x.linha, x.item, sum(x.valor)
                FROM (SELECT a.data, a.e, a.linha, u.item, u.valor
                        FROM pl_animal a
                        JOIN pl_meia m ON m.id = a.id
                        JOIN pl_inicio i ON i.data = a.data AND i.e = a.e
                        CROSS JOIN LATERAL (SELECT (i.lote + a.k) || '_' || (m.camara - 7000) AS celula,
                                                   CASE WHEN a.e = 2 THEN 'AB' WHEN m.banda = 1 THEN 'A'
                                                        ELSE 'B' END AS banda) c
                        JOIN vanto_pec.destino_abate d
                          ON d.id_destino_abate = CASE WHEN c.banda = 'B' THEN a.proc_fin_b ELSE a.proc_fin END
                        LEFT JOIN vanto_pec.tipificacao_gado t
                          ON t.id_tipificacao_gado = CASE WHEN c.banda = 'B' THEN a.tipificacao_b ELSE a.tipificacao END
                        CROSS JOIN LATERAL (VALUES
                          ('R08_LINHAS_' || c.celula, 1::numeric),
                          ('R08_HAB_' || c.celula || '_' || d.sigla, 1),
                          ('R08_MOTIVO_' || c.celula,
                           CASE WHEN EXISTS (SELECT 1 FROM pl_anomalia x
                                              WHERE x.id = a.id AND x.ponto = 'CAM' AND x.banda = c.banda)
                                THEN 1 ELSE 0 END),
                          ('R08_GRAX_' || c.celula, CASE WHEN t.graxaria = 1 THEN 1 ELSE 0 END)) u (item, valor)
                       WHERE m.camara IN (7001, 7002, 7003) AND (a.e = 1 OR m.banda = 1)) x
               GROUP BY 1, 2, 3, 4
    -- the halves listed as disqualified by pH, per chamber, per lot and per
    -- lot and chamber ('R11_CELULA_<lot>_<chamber>'): both halves of a record
    -- with a 'PH' finding in any band, also the half that was not
    -- disqualified
    UNION ALL SELECT x.data, x.e, x.linha, x.item, count(*)
                FROM (SELECT a.data, a.e, a.linha, u.item
                        FROM pl_animal a
                        JOIN pl_meia m ON m.id = a.id
                        JOIN pl_inicio i ON i.data = a.data AND i.e = a.e
                        CROSS JOIN LATERAL (VALUES ('R11_CAMARA_' || (m.camara - 7000)),
                                                   ('R11_LOTE_' || (i.lote + a.k)),
                                                   ('R11_CELULA_' || (i.lote + a.k) || '_' || (m.camara - 7000))) u (item)
                       WHERE m.camara IS NOT NULL
                         AND EXISTS (SELECT 1 FROM pl_anomalia p WHERE p.id = a.id AND p.motivo = 'PH')) x
               GROUP BY 1, 2, 3, 4
    -- the disqualified-carcasses report (R07): its lines per lot and point,
    -- each lot's legends (quantities per habilitation and per reason code)
    -- and the general summary per habilitation, which adds every line (a
    -- carcass listed at two points counts at both); and, for its first
    -- version, the condemned and the 'NE' records of the lots whose origin
    -- has a traceability class
    UNION ALL SELECT r.data, r.e, r.linha, 'R07_LOTE_' || r.id_lote || '_' || r.ponto, sum(r.qtde)
                FROM pl_r07 r
               GROUP BY 1, 2, 3, 4
    UNION ALL SELECT r.data, r.e, r.linha, 'R07_HAB_' || r.id_lote || '_' || d.sigla, sum(r.qtde)
                FROM pl_r07 r JOIN vanto_pec.destino_abate d ON d.id_destino_abate = r.habilitacao
               GROUP BY 1, 2, 3, 4
    UNION ALL SELECT r.data, r.e, r.linha, 'R07_MOT_' || r.id_lote || '_' || r.codigo, sum(r.qtde)
                FROM pl_r07_motivo r
               GROUP BY 1, 2, 3, 4
    UNION ALL SELECT r.data, r.e, r.linha, 'R07_RESUMO_' || d.sigla, sum(r.qtde)
                FROM pl_r07 r JOIN vanto_pec.destino_abate d ON d.id_destino_abate = r.habilitacao
               GROUP BY 1, 2, 3, 4
    UNION ALL SELECT data, e, linha, 'R07V1_DIF', count(*) FILTER (WHERE tipificacao <> 7001)
                FROM pl_animal WHERE destino_lote IN (4001, 4003) GROUP BY 1, 2, 3
    UNION ALL SELECT data, e, linha, 'R07V1_CALHA', count(*) FILTER (WHERE tipificacao = 7001 AND resultado = 'NE')
                FROM pl_animal WHERE destino_lote IN (4001, 4003) GROUP BY 1, 2, 3
    UNION ALL SELECT a.data, a.e, a.linha, 'MEIAS_CARCACAS_DESCLASSIFICADAS_PH', count(*)
                FROM pl_animal a JOIN pl_meia m ON m.id = a.id WHERE m.desclassificada_ph GROUP BY 1, 2, 3
    UNION ALL SELECT data, e, linha, 'QUARTOS', count(*) FROM pl_quarto GROUP BY 1, 2, 3
    UNION ALL SELECT data, e, linha, 'QUARTOS_' || rumo, count(*) FROM pl_quarto GROUP BY 1, 2, 3, 4
    UNION ALL SELECT data, e, linha, 'PESO_DESOSSADO', sum(peso_desossa) FROM pl_desossa GROUP BY 1, 2, 3
    UNION ALL SELECT data + 1, e, 7500 + e, 'PESO_FATURADO', sum(peso_expedido) FROM pl_expedido GROUP BY 1, 2, 3
    UNION ALL SELECT data, 1, 7501, 'QUARTOS_RECEBIDOS', count(*) FROM pl_recebido GROUP BY 1, 2, 3
    -- the shipped quarters map: pieces and weights per family reference,
    -- and its legend's pairs per habilitation and result
    UNION ALL SELECT faturamento, e, linha, 'R14_PECAS_REF_' || ref, count(*) FROM pl_r14 GROUP BY 1, 2, 3, 4
    UNION ALL SELECT faturamento, e, linha, 'R14_PESO_REF_' || ref, sum(peso_expedido) FROM pl_r14 GROUP BY 1, 2, 3, 4
    UNION ALL SELECT faturamento, e, linha, 'R14_PESO_CAIXA_REF_' || ref, sum(peso_caixa) FROM pl_r14
               GROUP BY 1, 2, 3, 4
    UNION ALL SELECT faturamento, e, linha, 'R14_LEG_' || sigla || '_' || resultado || '_REF_' || ref, count(*)
                FROM pl_r14 GROUP BY 1, 2, 3, 4
    UNION ALL SELECT faturamento, e, linha, 'R14_LEG_PESO_' || sigla || '_' || resultado || '_REF_' || ref,
                     sum(peso_expedido)
                FROM pl_r14 GROUP BY 1, 2, 3, 4
    UNION ALL SELECT faturamento, e, linha, 'R14_LOTE_' || sigla_lote || '_REF_' || ref, count(*)
                FROM pl_r14 GROUP BY 1, 2, 3, 4
    UNION ALL SELECT data, 1, 7501, 'QUARTOS_RECEBIDOS_' || rumo, count(*) FROM pl_recebido GROUP BY 1, 2, 3, 4
    -- the bleeding-rail report's animals (their habilitation at the rail has
    -- a traceability class), per day and per lot of the day
    -- ('R03_CONFORME_LOTE_3'): conforming when no reason of the band the
    -- company reads (company 1: half A or the whole carcass; company 2: any)
    -- was recorded at the rail
    UNION ALL SELECT c.data, c.e, c.linha, 'R03_' || c.situacao || c.lote, count(*)
                FROM (SELECT a.data, a.e, a.linha,
                             CASE WHEN EXISTS (SELECT 1 FROM pl_anomalia x
                                                WHERE x.id = a.id AND x.ponto = 'CAL'
                                                  AND (a.e = 2 OR x.banda IN ('A', 'AB')))
                                  THEN 'NAO_CONFORME' ELSE 'CONFORME' END AS situacao, l.lote
                        FROM pl_animal a
                        JOIN pl_inicio i ON i.data = a.data AND i.e = a.e
                        JOIN vanto_pec.destino_abate d ON d.id_destino_abate = a.proc_curral
                        CROSS JOIN LATERAL (VALUES (''), ('_LOTE_' || (i.lote + a.k))) l (lote)
                       WHERE d.classificacao_pistagem IS NOT NULL) c
               GROUP BY 1, 2, 3, 4
    -- and its lot legends: the lot's animals per habilitation
    -- ('R03_HAB_LOTE_3_UE') and per reason code ('R03_MOT_LOTE_3_100006'),
    -- an animal's reasons being the codes recorded at the rail for the band
    -- the company reads. Mended: the reasons text is read whole, not cut at
    -- 40 characters first (the cut lost the reasons past it and made codes
    -- cut in half), so every code counts
    UNION ALL SELECT a.data, a.e, a.linha, 'R03_HAB_LOTE_' || (i.lote + a.k) || '_' || d.sigla, count(*)
                FROM pl_animal a
                JOIN pl_inicio i ON i.data = a.data AND i.e = a.e
                JOIN vanto_pec.destino_abate d ON d.id_destino_abate = a.proc_curral
               WHERE d.classificacao_pistagem IS NOT NULL
               GROUP BY 1, 2, 3, 4
    UNION ALL SELECT c.data, c.e, c.linha, 'R03_MOT_LOTE_' || c.lote || '_' || c.codigo, count(*)
                FROM (SELECT DISTINCT a.data, a.e, a.linha, i.lote + a.k AS lote, a.id,
                             coalesce(pg_catalog.to_char(m.codigo, 'FM999999900'), x.motivo) AS codigo
                        FROM pl_animal a
                        JOIN pl_inicio i ON i.data = a.data AND i.e = a.e
                        JOIN vanto_pec.destino_abate d ON d.id_destino_abate = a.proc_curral
                        JOIN pl_anomalia x ON x.id = a.id AND x.ponto = 'CAL' AND (a.e = 2 OR x.banda IN ('A', 'AB'))
                        LEFT JOIN vanto_pec.motivo_desclassificacao m ON m.sigla = x.motivo
                       WHERE d.classificacao_pistagem IS NOT NULL) c
               GROUP BY 1, 2, 3, 4
    -- the recall report with the base date on the last day: heads, halves
    -- weighed, halves of weighed carcasses not quartered by the end of the
    -- base date (not those condemned to rendering), halves quartered by
    -- then (each once, "Produzidos"), their quarters deboned and shipped,
    -- and the balance: the halves quartered less the quarters deboned and
    -- shipped; per day, and per lot number and species as its lines print
    -- them ('R210_SALDO_L211_E7001')
    UNION ALL SELECT a.data, a.e, a.linha, 'R210_CABECAS' || u.s, count(*)
                FROM pl_animal a CROSS JOIN LATERAL (VALUES (''), ('_L' || (100 * a.d + 10 * a.e + a.k) || '_E' || a.especie)) u (s)
               GROUP BY 1, 2, 3, 4
    UNION ALL SELECT a.data, a.e, a.linha, 'R210_CARCACAS' || u.s, sum(1 + (a.peso2 IS NOT NULL)::int)
                FROM pl_animal a CROSS JOIN LATERAL (VALUES (''), ('_L' || (100 * a.d + 10 * a.e + a.k) || '_E' || a.especie)) u (s)
               WHERE a.pesado GROUP BY 1, 2, 3, 4
    UNION ALL SELECT a.data, a.e, a.linha, 'R210_MEIAS_NAO_QUARTEADAS' || u.s, count(*)
                FROM pl_animal a CROSS JOIN (VALUES (1), (2)) b (banda)
               CROSS JOIN LATERAL (VALUES (''), ('_L' || (100 * a.d + 10 * a.e + a.k) || '_E' || a.especie)) u (s)
               WHERE a.pesado AND (b.banda = 1 OR a.peso2 IS NOT NULL) AND coalesce(a.anomalia, '-') <> 'GX'
                 AND NOT EXISTS (SELECT 1 FROM pl_quarto q
                                  WHERE q.id = a.id AND q.banda = b.banda AND q.quarteio < p_data_base + 1)
               GROUP BY 1, 2, 3, 4
    UNION ALL SELECT q.data, q.e, q.linha, x.item || u.s, sum(x.valor)
                FROM (SELECT q.data, q.e, q.linha, q.id, a.d, a.k, a.especie,
                             count(DISTINCT q.banda) AS meias,
                             count(*) FILTER (WHERE q.rumo = 'DESOSSA') AS desossados,
                             count(*) FILTER (WHERE q.rumo = 'EXPEDICAO') AS expedidos
                        FROM pl_quarto q JOIN pl_animal a ON a.id = q.id
                       WHERE q.quarteio < p_data_base + 1
                       GROUP BY 1, 2, 3, 4, 5, 6, 7) q
               CROSS JOIN LATERAL (VALUES ('R210_MEIAS_QUARTEADAS', q.meias),
                                          ('R210_QUARTOS_DESOSSADOS', q.desossados),
                                          ('R210_QUARTOS_EXPEDIDOS', q.expedidos),
                                          ('R210_SALDO', q.meias - q.desossados - q.expedidos)) x (item, valor)
               CROSS JOIN LATERAL (VALUES (''), ('_L' || (100 * q.d + 10 * q.e + q.k) || '_E' || q.especie)) u (s)
               GROUP BY 1, 2, 3, 4
  ) t WHERE valor <> 0;

  -- the schedule's and the corral monitoring's own lots
  PERFORM dias_planta.gerar_curral(p_data_base);
  PERFORM dias_planta.gerar_condenacao_ocorrencias(p_data_base);
  PERFORM dias_planta.gerar_miudos(p_data_base);
  PERFORM dias_planta.gerar_pre_etiqueta(p_data_base);
  PERFORM dias_planta.gerar_sintese_desossa(p_data_base);
  PERFORM dias_planta.gerar_sintese_desossa_bandas(p_data_base);
  PERFORM dias_planta.gerar_sintese_desossa_v2(p_data_base);
  PERFORM dias_planta.gerar_sintese_processo(p_data_base);
  PERFORM dias_planta.gerar_expedicao_pedido(p_data_base);
  PERFORM dias_planta.gerar_escala_documentacao(p_data_base);
  PERFORM dias_planta.gerar_calha(p_data_base);
  PERFORM dias_planta.gerar_sintese(p_data_base);
  PERFORM dias_planta.gerar_expedicao(p_data_base);
  PERFORM dias_planta.gerar_mapa_ph(p_data_base);
  PERFORM dias_planta.gerar_desossa(p_data_base);
  PERFORM dias_planta.gerar_desossa_antiga(p_data_base);
  -- the maturation synthesis's own lines
  PERFORM dias_planta.gerar_maturacao(p_data_base);
  -- the exportable summaries' own lines
  PERFORM dias_planta.gerar_exportaveis(p_data_base);
  PERFORM dias_planta.gerar_camaras(p_data_base);
  PERFORM dias_planta.gerar_traced_stock(p_data_base);
  PERFORM dias_planta.gerar_inspecao_dif(p_data_base);
  PERFORM dias_planta.gerar_tendal(p_data_base);
  PERFORM dias_planta.gerar_estoque_fisico(p_data_base);
  PERFORM dias_planta.gerar_ph_drop_map(p_data_base);
  PERFORM dias_planta.gerar_quarters_availability(p_data_base);
  PERFORM dias_planta.gerar_production_synthesis(p_data_base);
  PERFORM dias_planta.gerar_conferencia_estoque(p_data_base);

  DROP TABLE pl_lote, pl_inicio, pl_animal, pl_regra, pl_meia, pl_anomalia, pl_quarto, pl_recebido, pl_expedido,
             pl_desossa, pl_r07, pl_r07_motivo, pl_r14;

  -- Statistics of what was just written: planned on the estimates of the
  -- empty tables, the reports' statements read the days by nested loops
  -- (R14's main one 21 s on fresh days against 0.4 s once analysed).
  -- ANALYZE, unlike VACUUM, runs inside the caller's transaction.
  DECLARE
    t text;
  BEGIN
    FOR t IN SELECT format('%I.%I', schemaname, tablename) FROM pg_catalog.pg_tables
              WHERE schemaname IN ('vanto_pec', 'vanto_pcp', 'vanto_ven', 'vanto_mat', 'vanto_fin', 'vanto_fis',
                                   'vanto_fro', 'dias_planta')
    LOOP
      EXECUTE 'ANALYZE ' || t;
    END LOOP;
  END;
END $$;

-- Removes what the generator wrote (its ids), leaving every other row.
CREATE OR REPLACE FUNCTION dias_planta.apagar()
RETURNS void LANGUAGE plpgsql VOLATILE AS $$
BEGIN
  DELETE FROM vanto_pcp.quarteio WHERE id_quarteio BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.pesagem_desossa WHERE id_pesagem_desossa BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pcp.lote_entrada WHERE id_lote_entrada BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pcp.ordem_producao WHERE id_ordem_producao BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pcp.item_tabela_pcp WHERE id_item_tabela_pcp BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pcp.tabela_pcp WHERE id_tabela_pcp BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_ven.item_pedido_lote WHERE id_item_pedido_lote BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_ven.item_pedido WHERE sequencial_item_pedido BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.acerto WHERE id_acerto BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_mat.item_nota_servico WHERE id_item_nota_servico BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_mat.nota_saida WHERE sequencial_nota_saida BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_ven.pedido WHERE sequencial_pedido BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_ven.romaneio WHERE sequencial_romaneio BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_ven.item_recepcao_produto WHERE id_item_recepcao_produto BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_ven.recepcao_produto WHERE id_recepcao_produto BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.historico_abertura_camara_item WHERE id_hist_abertura_camara_item BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.historico_abertura_camara WHERE id_historico_abertura_camara BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.historico_anomalia WHERE id_historico_anomalia BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.carcaca_pesagem WHERE id_carcaca_pesagem BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.registro_abate WHERE id_registro_abate BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.abate_sanitario WHERE id_abate_sanitario BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.registro_curral WHERE id_registro_curral BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.historico_anomalia_dia WHERE id_historico_anomalia_dia BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.dia WHERE id_dia BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.lote_abate_curral WHERE id_lote_abate_curral BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.item_recebimento_gado WHERE id_item_recebimento_gado BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.gta WHERE id_gta BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.lote_abate WHERE id_lote_abate BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.recebimento_gado WHERE id_recebimento_gado BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.item_ordem_compra_gado WHERE id_item_ordem_compra_gado BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.nota_fiscal_produtor WHERE id_nota_fiscal_produtor BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.ordem_compra_gado WHERE id_ordem_compra_gado BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_fro.equipamento WHERE codigo_equipamento BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.motivo_abate_sanitario WHERE id_motivo_abate_sanitario BETWEEN 7000 AND 7999;
  DELETE FROM vanto_fin.cliente WHERE codigo_cliente BETWEEN 7000 AND 7999;
  DELETE FROM vanto_ven.produto WHERE sequencial_produto BETWEEN 7000 AND 7999;
  DELETE FROM vanto_pcp.familia_materia_prima WHERE id_familia_materia_prima BETWEEN 7000 AND 7999;
  DELETE FROM vanto_pcp.familia WHERE id_familia BETWEEN 7000 AND 7999;
  DELETE FROM vanto_mat.endereco_almoxarifado WHERE id_endereco_almoxarifado BETWEEN 7000 AND 7999;
  DELETE FROM vanto_mat.almoxarifado WHERE codigo_almoxarifado BETWEEN 7000 AND 7999;
  DELETE FROM vanto_mat.camara WHERE id_camara BETWEEN 7000 AND 7999;
  DELETE FROM vanto_pec.propriedade_rural WHERE id_propriedade_rural BETWEEN 7000 AND 7999;
  DELETE FROM vanto_ven.entidade WHERE id_entidade BETWEEN 7000 AND 7999;
  DELETE FROM vanto_fin.cep WHERE codigo_cidade BETWEEN 7000 AND 7999;
  DELETE FROM vanto_fin.cidade WHERE codigo_cidade BETWEEN 7000 AND 7999;
  DELETE FROM vanto_pec.destino_abate_motivo WHERE id_destino_abate_motivo BETWEEN 7000000 AND 79999999;
  DELETE FROM vanto_pec.destino_abate WHERE id_destino_abate BETWEEN 7000 AND 7999;
  DELETE FROM vanto_pec.tipificacao_carcaca WHERE id_tipificacao_carcaca BETWEEN 7000 AND 7999;
  DELETE FROM vanto_pec.qualidade_carcaca WHERE id_qualidade_carcaca BETWEEN 7000 AND 7999;
  DELETE FROM vanto_pec.tipificacao_gado WHERE id_tipificacao_gado BETWEEN 7000 AND 7999;
  DELETE FROM vanto_pec.especie_gado WHERE id_especie_gado BETWEEN 7000 AND 7999;
  DELETE FROM vanto_pec.genero WHERE id_genero BETWEEN 7000 AND 7999;
  DELETE FROM vanto_pec.raca WHERE id_raca BETWEEN 7000 AND 7999;
  DELETE FROM vanto_pec.idade WHERE id_idade BETWEEN 7000 AND 7999;
  DELETE FROM vanto_pcp.linha_producao WHERE id_linha_producao BETWEEN 7500 AND 7599;
  DELETE FROM dias_planta.totais;
END $$;
