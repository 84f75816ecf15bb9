-- Runs started on each map, per day (UTC).
SELECT toDate(time) AS day, map, count() AS runs
FROM dorvela.events FINAL
WHERE event = 'level_start'
GROUP BY day, map
ORDER BY day, map
