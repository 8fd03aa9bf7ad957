-- Demo code lists for the command sheets and code cards.
INSERT INTO vanto_pec.motivo_desclassificacao (sigla, descricao, ativo, codigo) VALUES
  ('AB', 'ABSCESSO', 1, 1),
  ('CT', 'CONTUSÃO', 1, 2),
  ('DC', 'DESCLASSIFICAÇÃO NA CANALETA', 1, 3),
  ('HM', 'HEMATOMA', NULL, 4),
  ('PH', 'PH FORA DA FAIXA', 1, 5),
  ('TB', 'TUBERCULOSE', 0, 6)
ON CONFLICT (sigla) DO NOTHING;
INSERT INTO vanto_pec.idade (id_idade, codigo_idade, descricao, meses_inicio, meses_fim) VALUES
  (1, 1, '0 A 12 MESES', 0, 12),
  (2, 2, '13 A 24 MESES', 13, 24),
  (3, 3, '25 A 36 MESES', 25, 36),
  (4, 4, 'ACIMA DE 36 MESES', 37, NULL)
ON CONFLICT (id_idade) DO NOTHING;
INSERT INTO vanto_pec.raca (id_raca, codigo_raca, descricao) VALUES
  (1, 1, 'NELORE'), (2, 2, 'ANGUS'), (3, 3, 'CRUZAMENTO INDUSTRIAL'), (4, 4, 'BRAHMAN')
ON CONFLICT (id_raca) DO NOTHING;
INSERT INTO vanto_pec.especie_gado (id_especie_gado, descricao) VALUES
  (1, 'BOI'), (2, 'VACA'), (3, 'NOVILHA'), (4, 'TOURO')
ON CONFLICT (id_especie_gado) DO NOTHING;
INSERT INTO vanto_pec.tipificacao_gado (id_tipificacao_gado, descricao, graxaria, condenacao) VALUES
  (1, 'EXPORTAÇÃO', 0, 0), (2, 'MERCADO INTERNO', 0, 0), (3, 'GRAXARIA', 1, 1)
ON CONFLICT (id_tipificacao_gado) DO NOTHING;
INSERT INTO vanto_pec.qualidade_carcaca (id_qualidade_carcaca, descricao) VALUES
  (1, 'PADRÃO'), (2, 'PREMIUM'), (7, 'ESPECIAL')
ON CONFLICT (id_qualidade_carcaca) DO NOTHING;
INSERT INTO vanto_pec.tipificacao_carcaca (id_tipificacao_carcaca, descricao) VALUES
  (1, 'MAGRA'), (2, 'MEDIANA'), (3, 'UNIFORME'), (4, 'EXCESSIVA')
ON CONFLICT (id_tipificacao_carcaca) DO NOTHING;
