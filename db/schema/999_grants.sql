-- Rights of vanto_user on every object of the suite's schemas, after every
-- other file has created its objects (schemas made by later files too).
DO $$
DECLARE s text;
BEGIN
  FOR s IN SELECT nspname FROM pg_namespace WHERE nspname LIKE 'vanto%' LOOP
    EXECUTE format('GRANT USAGE ON SCHEMA %I TO vanto_user', s);
    EXECUTE format('GRANT ALL ON ALL TABLES IN SCHEMA %I TO vanto_user', s);
    EXECUTE format('GRANT ALL ON ALL SEQUENCES IN SCHEMA %I TO vanto_user', s);
    EXECUTE format('GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA %I TO vanto_user', s);
  END LOOP;
END $$;
GRANT USAGE ON SCHEMA oracle, public TO vanto_user;
