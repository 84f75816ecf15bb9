-- Rewarded ads: offered, started, watched to the end, and the share of starts completed.
SELECT countIf(event = 'ad_offer') AS offers, countIf(event = 'ad_start') AS starts,
       countIf(event = 'ad_complete') AS completions,
       if(starts = 0, 0, completions / starts) AS completion_rate
FROM dorvela.events
