-- The demo's outside services point at an address where nothing listens
-- (127.0.0.1 port 9): every request is refused at once and only logged.
-- The correlation's endpoint is left blank, which counts as not registered:
-- control point 1 logs it and confirms, instead of failing each animal
-- after three refused attempts. The password is a placeholder; the real
-- one is set on site.
INSERT INTO vanto_mat.integracao_api (id_integracao_api, nome, usuario, senha, url)
VALUES (1, 'ECOTRACE', 'integracao@frigorifico-demo.invalid', 'definir-no-local', 'http://127.0.0.1:9')
ON CONFLICT (id_integracao_api) DO NOTHING;
INSERT INTO vanto_mat.integracao_api (id_integracao_api, nome, usuario, senha, url)
VALUES (2, 'CLASSIFICACAO AUTOMATIZADA', 'integracao@frigorifico-demo.invalid', 'definir-no-local', 'http://127.0.0.1:9')
ON CONFLICT (id_integracao_api) DO NOTHING;
INSERT INTO vanto_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)
VALUES (1, 1, 'EnviaCorrelacionamentoAbate', ' '),
       (2, 1, 'EnviaClassificacaoAbate', 'http://127.0.0.1:9/Ecotrace/ClassificacaoAbate'),
       (3, 1, 'AtualizaPesoResgate', 'http://127.0.0.1:9/Ecotrace/PesoResgate'),
       (4, 2, 'ConsultaSequencial', '/grading/sequence')
ON CONFLICT (id_integracao_recurso) DO NOTHING;
