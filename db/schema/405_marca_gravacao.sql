-- The stations' saves' own marks. Every save writes one row, in its own
-- transaction and in the statement that opens it: a random token, the
-- station (its screen) and workstation that saved, and the server's time.
-- A save whose answer to COMMIT was lost keeps its token, and the database
-- that answers later tells by this row alone whether the save was made in
-- it: there, it was; absent once the save's transaction has ended, it was
-- not (on the same server, on a promoted standby with or without the save,
-- on a restored dump with or without it). A mark stays when the question
-- of its save is settled, so every screen that asks about that save later
-- (the one that lost it included) hears the same answer; marks are pruned
-- after a week, when a station opens (never by a save).
SET client_min_messages = warning;

CREATE TABLE IF NOT EXISTS vanto_pec.marca_gravacao (
  marca   uuid        PRIMARY KEY,
  estacao text,
  posto   text,
  momento timestamptz NOT NULL DEFAULT now()
);
CREATE INDEX IF NOT EXISTS marca_gravacao_momento ON vanto_pec.marca_gravacao (momento);
