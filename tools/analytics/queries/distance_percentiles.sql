-- How far runs get: distance percentiles (metres) per map and car, from the game-over reports.
SELECT map, car, count() AS runs,
       quantile(0.25)(distance) AS p25, quantile(0.5)(distance) AS p50, quantile(0.9)(distance) AS p90
FROM dorvela.events
WHERE event = 'game_over'
GROUP BY map, car
ORDER BY map, car
