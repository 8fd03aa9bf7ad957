-- The demo plant: one company with its configuration row.
INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj)
VALUES (1, 'Frigorífico Demonstração Ltda.', 'Frigorífico Demo', '11.222.333/0001-81')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO vanto_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj)
VALUES (2, 'Frigorífico Demonstração Filial', 'Demo Filial', '11.222.333/0002-62')
ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO vanto.config_vanto (id_config, nome_sistema, versao_banco)
VALUES (1, 'VANTO', '2026.12')
ON CONFLICT (id_config) DO NOTHING;
