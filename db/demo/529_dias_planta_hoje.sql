-- The demo's plant days end today: loading again moves them to the
-- current date (and continues after the day's own lots and sequences).
-- Named to load after every plant-day file (5NN_dias_planta_<family>.sql),
-- whose functions the generator calls.
SELECT dias_planta.gerar(1, current_date, 1);
