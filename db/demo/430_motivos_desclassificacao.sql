-- Demo disqualification reasons as the office keeps them: the system's own
-- reasons flagged internal, where each reason is offered, two destinations
-- beside the origins, reasons offered at storage addressing with rules by
-- priority, a deactivated reason and products released at quartering.
UPDATE vanto_pec.motivo_desclassificacao SET interno = 1
 WHERE sigla IN ('B#D.I.A.', 'S#D.I.A.', 'I#D.I.A.', 'R#D.I.A.', 'S#RECEB', 'SB', 'CRON') AND interno IS NULL;
UPDATE vanto_pec.motivo_desclassificacao SET interno = 0 WHERE interno IS NULL;
UPDATE vanto_pec.motivo_desclassificacao SET ativo = 1 WHERE ativo IS NULL;
UPDATE vanto_pec.motivo_desclassificacao
   SET visib_curral = coalesce(visib_curral, 0), visib_calha = coalesce(visib_calha, 0),
       visib_cronologia = coalesce(visib_cronologia, 0), visib_dif = coalesce(visib_dif, 0),
       visib_classfinal = coalesce(visib_classfinal, 0), visib_ph = coalesce(visib_ph, 0),
       visib_camara = coalesce(visib_camara, 0), visib_quarteio = coalesce(visib_quarteio, 0),
       visib_enderecamento = coalesce(visib_enderecamento, 0)
 WHERE visib_enderecamento IS NULL;
UPDATE vanto_pec.motivo_desclassificacao
   SET visib_curral = 1, visib_calha = 1, visib_cronologia = 1, visib_dif = 1, visib_classfinal = 1,
       visib_ph = 1, visib_camara = 1, visib_quarteio = 1, visib_enderecamento = 1, sigla_etiqueta = 'ABSC'
 WHERE sigla = 'AB' AND sigla_etiqueta IS NULL;
UPDATE vanto_pec.motivo_desclassificacao
   SET visib_classfinal = 1, visib_camara = 1, visib_enderecamento = 1, sigla_etiqueta = 'CONT'
 WHERE sigla = 'CT' AND sigla_etiqueta IS NULL;
UPDATE vanto_pec.motivo_desclassificacao
   SET visib_dif = 1, visib_classfinal = 1, visib_enderecamento = 1, sigla_etiqueta = 'FRAT'
 WHERE sigla = 'FR' AND sigla_etiqueta IS NULL;
UPDATE vanto_pec.motivo_desclassificacao SET visib_ph = 1, visib_camara = 1 WHERE sigla = 'PH';
UPDATE vanto_pec.motivo_desclassificacao
   SET usuario_desativacao = 'SUPERVISOR', data_desativacao = trunc(sysdate()) - 30
 WHERE sigla = 'TB' AND usuario_desativacao IS NULL;

INSERT INTO vanto_pec.destino_abate (id_destino_abate, sigla, descricao) VALUES
  (4011, 'EXP', 'EXPORTAÇÃO'), (4012, 'CONS', 'CONSERVA')
ON CONFLICT DO NOTHING;
UPDATE vanto_pec.destino_abate SET tipo_destino = 'D', ativo = 1
 WHERE id_destino_abate IN (4011, 4012) AND tipo_destino IS DISTINCT FROM 'D';

-- CT disqualifies for China (priority 2) only, so a chamber of China
-- offers it; FR disqualifies for the EU (3) too, so it is offered only
-- where that is the chamber's priority.
INSERT INTO vanto_pec.destino_abate_motivo
  (id_destino_abate_motivo, id_destino_abate, motivo_desclassificacao, desclassifica, desclassificacao_lote,
   resultado_classificacao) VALUES
  (4015, 4003, 'CT', 1, 0, 'NE'), (4016, 4003, 'FR', 1, 0, 'NE'), (4017, 4003, 'AB', 1, 0, 'NE'),
  (4018, 4011, 'AB', 1, 1, NULL), (4019, 4011, 'FR', 1, 0, NULL)
ON CONFLICT DO NOTHING;
SELECT setval('vanto_pec.sq_destino_abate_motivo',
              greatest(4100, (SELECT max(id_destino_abate_motivo) FROM vanto_pec.destino_abate_motivo))::bigint);

INSERT INTO vanto_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES
  (5001, '1001', 'DIANTEIRO COM ACÉM'), (5002, '1002', 'TRASEIRO ESPECIAL'),
  (5003, '1003', 'PONTA DE AGULHA'), (5004, '2001', 'CARNE INDUSTRIAL'), (5005, '2002', 'RECORTE')
ON CONFLICT DO NOTHING;
INSERT INTO vanto_pec.motivo_desclass_quarteio (id_motivo_desclass_quarteio, sigla_motivo_desclassificacao,
                                                sequencial_produto) VALUES
  (1, 'AB', 5004), (2, 'AB', 5005), (3, 'CT', 5005)
ON CONFLICT DO NOTHING;
SELECT setval('vanto_pec.sq_motivo_desclass_quarteio',
              greatest(100, (SELECT max(id_motivo_desclass_quarteio) FROM vanto_pec.motivo_desclass_quarteio))::bigint);
