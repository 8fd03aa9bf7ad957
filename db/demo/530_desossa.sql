-- The demo deboning day (always today, company 1): one run with two
-- production orders of family 2 (hindquarter and forequarter deboning) and
-- one of family 3, which the viewer leaves out. Raw material of the three
-- types (quarters, smaller cuts, offal, the offal weighed without pieces);
-- products in two groups and one without a group (bone). Loading it again
-- moves the day to the current date and puts the prices back.
DELETE FROM vanto_cst.desossa_produto WHERE id_desossa = 9401;
DELETE FROM vanto_cst.desossa_materia_prima WHERE id_desossa = 9401;
DELETE FROM vanto_cst.desossa_preco WHERE id_desossa = 9401;
DELETE FROM vanto_cst.desossa WHERE id_desossa = 9401;
DELETE FROM vanto_pec.pesagem_desossa WHERE id_pesagem_desossa BETWEEN 9321 AND 9329;
DELETE FROM vanto_pcp.ordem_producao WHERE id_ordem_producao BETWEEN 9311 AND 9313;
DELETE FROM vanto_pcp.tabela_pcp WHERE id_tabela_pcp BETWEEN 9301 AND 9303;
DELETE FROM vanto_pcp.grupo_materia_prima WHERE id_grupo BETWEEN 9501 AND 9505;
DELETE FROM vanto_ven.produto WHERE sequencial_produto BETWEEN 9101 AND 9207;
DELETE FROM vanto_pcp.grupo WHERE id_grupo BETWEEN 9501 AND 9505;

INSERT INTO vanto_pcp.grupo (id_grupo, codigo_grupo, descricao) VALUES
  (9501, 1.0, 'TRASEIRO'),
  (9502, 1.1, 'CORTES NOBRES'),
  (9503, 1.2, 'CORTES DE TRASEIRO'),
  (9504, 2.0, 'DIANTEIRO'),
  (9505, 2.1, 'CORTES DE DIANTEIRO');

INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_classificacao, id_grupo, rendimento_padrao) VALUES
  -- raw material
  (9101, 1101, 'TRASEIRO ESPECIAL', 'CCO', NULL, NULL),
  (9102, 1102, 'DIANTEIRO COM ACEM', 'CCO', NULL, NULL),
  (9103, 1201, 'RETALHO DE TRASEIRO', 'CSO', NULL, NULL),
  (9104, 1301, 'RABO', NULL, NULL, NULL),
  -- products
  (9201, 2001, 'PICANHA', NULL, 9502, 4.5),
  (9202, 2002, 'FILE MIGNON', NULL, 9502, 5.5),
  (9203, 2003, 'ALCATRA', NULL, 9503, 14),
  (9204, 2004, 'COXAO MOLE', NULL, 9503, 22),
  (9205, 2101, 'ACEM', NULL, 9505, 36),
  (9206, 2102, 'PALETA', NULL, 9505, 36),
  (9207, 2901, 'OSSO', NULL, NULL, 25);

INSERT INTO vanto_pcp.grupo_materia_prima (id_grupo, sequencial_produto) VALUES
  (9502, 9101), (9503, 9101), (9503, 9103), (9505, 9102);

INSERT INTO vanto_pcp.familia (id_familia, codigo_familia, descricao) VALUES
  (2, 2, 'DESOSSA BOVINOS'), (3, 3, 'INDUSTRIALIZADOS')
ON CONFLICT (id_familia) DO NOTHING;
INSERT INTO vanto_pcp.tabela_pcp (id_tabela_pcp, descricao, id_familia) VALUES
  (9301, 'DESOSSA TRASEIRO', 2),
  (9302, 'DESOSSA DIANTEIRO', 2),
  (9303, 'DESOSSA INDUSTRIA', 3);
INSERT INTO vanto_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp) VALUES
  (9311, 9301), (9312, 9302), (9313, 9303);
INSERT INTO vanto_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, sequencial_produto, peso) VALUES
  (9321, 9311, 9101, 600), (9322, 9311, 9101, 400), (9323, 9311, 9103, 100),
  (9324, 9312, 9102, 800), (9325, 9312, 9104, 50),
  (9326, 9313, 9101, 100);

INSERT INTO vanto_cst.desossa (id_desossa, data, id_unidade, custo_geral)
VALUES (9401, current_date, 1, 1500);

INSERT INTO vanto_cst.desossa_preco (id_desossa_preco, id_desossa, id_produto_acabado, preco) VALUES
  (9411, 9401, 9101, 18), (9412, 9401, 9102, 14), (9413, 9401, 9103, 10), (9414, 9401, 9104, 4),
  (9421, 9401, 9201, 60), (9422, 9401, 9202, 75), (9423, 9401, 9203, 38), (9424, 9401, 9204, 30),
  (9425, 9401, 9205, 24), (9426, 9401, 9206, 26), (9427, 9401, 9207, 1);

INSERT INTO vanto_cst.desossa_materia_prima
  (id_desossa_materia_prima, id_desossa, id_produto_acabado, id_ordem_producao, quantidade, peso) VALUES
  (9431, 9401, 9101, 9301, 3, 600), (9432, 9401, 9101, 9301, 2, 400),
  (9433, 9401, 9103, 9301, 40, 100),
  (9434, 9401, 9102, 9302, 4, 800),
  (9435, 9401, 9104, 9302, 0, 50),
  (9436, 9401, 9101, 9303, 1, 100);

INSERT INTO vanto_cst.desossa_produto
  (id_desossa_produto, id_desossa, id_produto, id_ordem_producao, caixas, pecas, peso) VALUES
  (9441, 9401, 9201, 9301, 4, 20, 40),
  (9442, 9401, 9202, 9301, 5, 12, 50),
  (9443, 9401, 9203, 9301, 10, 30, 150),
  (9444, 9401, 9204, 9301, 15, 25, 250),
  (9445, 9401, 9207, 9301, 6, 0, 250),
  (9446, 9401, 9205, 9302, 18, 60, 300),
  (9447, 9401, 9206, 9302, 16, 40, 280),
  (9448, 9401, 9207, 9302, 5, 0, 200),
  (9449, 9401, 9203, 9303, 5, 5, 50);
