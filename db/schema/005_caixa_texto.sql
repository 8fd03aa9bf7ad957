-- Letter case of text, the same on every server. upper(), lower() and
-- initcap() follow the database's LC_CTYPE, and where that is C they change
-- the ASCII letters alone: initcap('JOSÉ DA SILVA') gives 'JosÉ Da Silva'
-- and upper('conceição') 'CONCEIçãO'. A statement that changes the case of
-- a name or a description, or compares two texts by folding both, calls
-- these instead: they fold with the C.UTF-8 locale's letters whatever the
-- database's locale (the database's encoding must be UTF8), so every
-- accented letter changes with its word, and they keep what the functions
-- do under a UTF-8 locale: one letter for one ('ß' stays), initcap's word
-- starting after any character that is not a letter or a digit
-- ('SANT''ANA' gives 'Sant''Ana', as Oracle's INITCAP).
-- The load-everything search of the module folds with the same locale's
-- letters (towupper/towlower), so both find the same rows.
-- Plain upper() stays where only ASCII codes are folded ('CCO', 'EX').
--
-- The file needs nothing but the schema vanto: a test may load it alone.

-- C.UTF-8 is glibc's own locale (every Debian and Ubuntu has it); unlike a
-- language's locale it has no collation version to go stale.
CREATE COLLATION IF NOT EXISTS vanto.letras_utf8 (provider = libc, locale = 'C.UTF-8');

-- SQL functions of one expression: the planner puts the expression in the
-- statement, so a search over many rows costs what upper() costs.
CREATE OR REPLACE FUNCTION vanto.maiusculas(texto text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT upper(texto COLLATE vanto.letras_utf8) $$;

CREATE OR REPLACE FUNCTION vanto.minusculas(texto text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT lower(texto COLLATE vanto.letras_utf8) $$;

CREATE OR REPLACE FUNCTION vanto.iniciais_maiusculas(texto text) RETURNS text
LANGUAGE sql IMMUTABLE PARALLEL SAFE AS $$ SELECT initcap(texto COLLATE vanto.letras_utf8) $$;
