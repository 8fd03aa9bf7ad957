-- The demo's plant days end today: loading again moves them to the
-- current date (and continues after the day's own lots and sequences).
SELECT dias_planta.gerar(1, current_date, 1);
