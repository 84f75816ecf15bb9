-- Coins earned against coins spent, per day (UTC).
SELECT toDate(time) AS day, sumIf(amount, event = 'item_acquired') AS earned,
       sumIf(amount, event = 'item_spent') AS spent
FROM dorvela.events FINAL
GROUP BY day
ORDER BY day
