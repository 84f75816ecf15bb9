-- DORVELA's analytics events in ClickHouse, the same on every node of the cluster (one node in
-- development): {shard} and {replica} come from the node's macros, the cluster `dorvela` from
-- config/dorvela.xml. One row per event the game reported; the common parameters have columns of
-- their own, all of them stay in `params` as JSON text.
--
-- The game inserts into events_in; queries read events. A batch sent again because its answer was
-- lost is dropped at insert, so a plain count() is exact (no FINAL): the replicated landing table
-- drops a block identical to one it already took, and only a block it kept goes on, stamped with
-- the server's time, into the table queries read. The stamp cannot sit in the landing table
-- itself: a value that differs at every try would make every resent block look new.
CREATE DATABASE IF NOT EXISTS dorvela;

-- Where batches land, as the game sent them. One partition, so that a batch is one block whatever
-- its rows hold: the table's checksum of it decides whether it is new.
CREATE TABLE IF NOT EXISTS dorvela.events_in_local
(
    time DateTime,                -- UTC, the device's clock when the game reported the event
    event String,
    standard UInt8,               -- one of the analytics service's own kinds
    event_id String,              -- install id and the event's place in that install's outbox
    seq UInt64,                   -- the event's place in its install's outbox: the order of play
    batch_id String,              -- the batch the event was first cut into
    install_id String,            -- random per install, nothing personal
    session_id String,            -- random per start of the game
    game_version String,
    platform String,              -- desktop or web
    dropped UInt64,               -- events this install's full outbox had dropped by then
    set_aside UInt64,             -- events of this install the store had refused by then
    map String,
    car String,
    distance Int32,
    amount Int32,                 -- coins moved (item_acquired, item_spent)
    price Int32,
    transaction String,           -- what the coins were for (transaction_context)
    params String                 -- every parameter, as the game sent it
)
ENGINE = ReplicatedMergeTree('/clickhouse/tables/{shard}/dorvela/events_in', '{replica}')
ORDER BY (install_id, seq)
-- How many inserted blocks' checksums the shard remembers, and for how long (the lower bound
-- wins): a resend after that is taken as new. Each is a small node in ZooKeeper.
SETTINGS replicated_deduplication_window = 1000000,
         replicated_deduplication_window_seconds = 2592000;

-- The events as queries see them: each kept batch once, with the time the store received it.
CREATE TABLE IF NOT EXISTS dorvela.events_local
(
    received DateTime,            -- UTC, the server's clock when the batch arrived
    time DateTime,
    event String,
    standard UInt8,
    event_id String,
    seq UInt64,
    batch_id String,
    install_id String,
    session_id String,
    game_version String,
    platform String,
    dropped UInt64,
    set_aside UInt64,
    map String,
    car String,
    distance Int32,
    amount Int32,
    price Int32,
    transaction String,
    params String
)
ENGINE = ReplicatedMergeTree('/clickhouse/tables/{shard}/dorvela/events', '{replica}')
PARTITION BY toYYYYMMDD(received)
ORDER BY (event, received, install_id, seq)
-- A landing block is kept before this table takes its rows; should this table then refuse them
-- for having too many parts, a resend would find the block kept and the rows would never come.
-- So this table tolerates more parts than the landing table ever does (300 / 150).
SETTINGS parts_to_throw_insert = 900, parts_to_delay_insert = 450;

CREATE MATERIALIZED VIEW IF NOT EXISTS dorvela.events_stamp TO dorvela.events_local AS
SELECT now() AS received, time, event, standard, event_id, seq, batch_id, install_id,
       session_id, game_version, platform, dropped, set_aside, map, car, distance, amount, price,
       transaction, params
FROM dorvela.events_in_local;

-- The cluster-wide faces: inserts go to events_in, queries read events. An install's rows stay on
-- one shard (its order, funnel and de-duplication with them).
CREATE TABLE IF NOT EXISTS dorvela.events_in AS dorvela.events_in_local
ENGINE = Distributed(dorvela, dorvela, events_in_local, cityHash64(install_id));

CREATE TABLE IF NOT EXISTS dorvela.events AS dorvela.events_local
ENGINE = Distributed(dorvela, dorvela, events_local, cityHash64(install_id));
