-- The final classification's chamber of another destination: chamber 44
-- holds, since earlier today, a weighed carcass of lot 101 downgraded to
-- the home market (MI, priority 1; record 5400011, sequence 0, classified
-- at midnight, before the day's last classification). A carcass
-- of a better destination stored there makes the station ask, when the
-- company validates the chamber's destination. Kept apart from the
-- station's day so the day's lists show only its ten records.
DELETE FROM vanto_pec.registro_abate WHERE id_registro_abate = 5400011;
DELETE FROM vanto_pec.carcaca_pesagem WHERE id_carcaca_pesagem = 5411;
INSERT INTO vanto_pec.carcaca_pesagem (id_carcaca_pesagem, id_lote_abate, peso1, peso2, data_pesagem)
VALUES (5411, 4001, 121, 119, current_date);
INSERT INTO vanto_pec.registro_abate (id_registro_abate, codigo_empresa, data_abate, sequencia_abate, cracha,
  id_lote_abate, sexo, id_especie, id_idade, id_tipificacao, ultimo_ponto_atualizado, classificado,
  classificado_banda_b, ultima_banda_classificada, id_qualidade, id_tipificacao_carcaca, id_endereco_almoxarifado,
  procedencia_classfinal, data_classificacao, usuario_classificacao, sequencia_classificacao, id_carcaca_pesagem)
SELECT 5400011, 1, current_date, 0, '0000', 4001, 'M', 1, 2, 1,
       'FIN', 1, 1, 'AB', 1, 1, 5407, 4002, current_date, 'PISTAGEM_DEMO', 0, 5411
 WHERE NOT EXISTS (SELECT 1 FROM vanto_pec.registro_abate x
                    WHERE x.data_abate = current_date AND x.codigo_empresa = 1 AND x.sequencia_abate = 0);
