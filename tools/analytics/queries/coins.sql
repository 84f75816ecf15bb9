-- Coins earned against coins spent, per day the store received them (UTC).
SELECT toDate(received) AS day, sumIf(amount, event = 'item_acquired') AS earned,
       sumIf(amount, event = 'item_spent') AS spent
FROM dorvela.events
GROUP BY day
ORDER BY day
