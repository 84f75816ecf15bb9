-- Installs that reached each step, in order: consent (any event: nothing is collected before
-- it), a first run, a first purchase, a second car. The steps follow the order of play (seq),
-- which stays exact where many events share one second.
SELECT countIf(step >= 1) AS consent, countIf(step >= 2) AS first_run,
       countIf(step >= 3) AS first_purchase, countIf(step >= 4) AS second_car
FROM
(
    SELECT install_id,
           windowFunnel(4000000000)(toUInt32(seq), event != '', event = 'level_start', event = 'item_spent',
                                    event = 'car_purchase') AS step
    FROM dorvela.events
    GROUP BY install_id
)
