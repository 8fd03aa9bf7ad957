-- What the hanging-rail sequence by shipment reads beyond the shipping
-- tables: the day a shipping list left, and box numbers long enough for the
-- quarter labels of the hanging rail, whose sixteenth digit tells the
-- quarter (1 and 2 the hindquarter halves of one carcass, 3 the
-- forequarter).
SET client_min_messages = warning;

ALTER TABLE vanto_ven.romaneio ADD COLUMN IF NOT EXISTS data_saida oracle.date;
CALL public.pistagem_altera_tipo('vanto_pcp.lote_entrada', 'numero_caixa', 'numeric(16,0)');
