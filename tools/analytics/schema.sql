-- DORVELA's analytics events in ClickHouse. One row per event the game reported; the common
-- parameters have columns of their own, all of them stay in `params` as JSON text.
CREATE DATABASE IF NOT EXISTS dorvela;

-- ReplacingMergeTree keeps one row per sorting key, and the key ends with the event's id: a
-- batch sent again after its answer was lost collapses into the rows it already wrote (at a
-- merge; queries read with FINAL to see it at once).
CREATE TABLE IF NOT EXISTS dorvela.events
(
    time DateTime,                -- UTC, when the game reported the event
    event String,
    standard UInt8,               -- one of the analytics service's own kinds
    event_id String,              -- install id and the event's place in that install's outbox
    seq UInt64,                   -- the event's place in its install's outbox: the order of play
    batch_id String,
    install_id String,            -- random per install, nothing personal
    session_id String,            -- random per start of the game
    game_version String,
    platform String,              -- desktop or web
    dropped UInt64,               -- events this install's full outbox had dropped by then
    map String,
    car String,
    distance Int32,
    amount Int32,                 -- coins moved (item_acquired, item_spent)
    price Int32,
    transaction String,           -- what the coins were for (transaction_context)
    params String                 -- every parameter, as the game sent it
)
ENGINE = ReplacingMergeTree
PARTITION BY toYYYYMMDD(time)
ORDER BY (event, time, event_id);
