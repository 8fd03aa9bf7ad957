-- The shipped quarters map's early forms list a shipping list with the day
-- it left.
ALTER TABLE vanto_ven.romaneio ADD COLUMN IF NOT EXISTS data_saida oracle.date;
