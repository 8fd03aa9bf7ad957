-- The product's description as the ministry registered it, printed beside
-- its own by the second deboning production synthesis.
SET client_min_messages = warning;

ALTER TABLE vanto_ven.produto ADD COLUMN IF NOT EXISTS descricao_ministerio varchar(120);
