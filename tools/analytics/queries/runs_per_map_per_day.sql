-- Runs started on each map, per day the store received them (UTC).
SELECT toDate(received) AS day, map, count() AS runs
FROM dorvela.events
WHERE event = 'level_start'
GROUP BY day, map
ORDER BY day, map
