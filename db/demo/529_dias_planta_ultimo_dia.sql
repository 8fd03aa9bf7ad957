-- The demo's plant days end four days before the load, so that everything
-- that follows a slaughter day (the chambers' closing that evening, their
-- opening the next morning, the maturation chamber three days later, the
-- quartering, shipping and billing) has happened by the time the demo is
-- opened. Loading again moves them with the current date (and continues
-- after the day's own lots and sequences). Named to load after every
-- plant-day file (5NN_dias_planta_<family>.sql), whose functions the
-- generator calls.
SELECT dias_planta.gerar(1, current_date - 4, 1);
