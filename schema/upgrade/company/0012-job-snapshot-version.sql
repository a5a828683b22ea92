-- A stored job names the version of its snapshot, told by the release that stored it: the
-- releases before step 4 wrote a ceiling or cladding row with its last work set's count as the
-- row's quantity (each set's count being in the item code as well), version 0; from step 4 on the
-- quantity counts whole items, version 1. A database that held step 4 before this upgrade (no row
-- of it in schemastep, which records the steps this and later upgrades apply) stored its jobs
-- under step 4 or later; one that gets step 4 now stored every job before it.
ALTER TABLE jobhist ADD COLUMN IF NOT EXISTS jh_snapver INT NOT NULL DEFAULT 0 AFTER jh_waiting;
UPDATE jobhist SET jh_snapver = 1 WHERE NOT EXISTS (SELECT 1 FROM schemastep WHERE ss_step = 4);
-- A job of version 0 waits for a price run only when opening it reads a row otherwise: a ceiling
-- or cladding row other than one item whose last work set is made once (the rows left when those
-- are taken out of the snapshot).
UPDATE jobhist SET jh_waiting = 1
 WHERE jh_snapver = 0
   AND REGEXP_REPLACE(jh_profile,
         '\\|[0-9]*;etc(?:gyp|cmp)[0-9A-Za-z:]*:1(?::[0-9]+){5};(?:[^;|\\\\]|\\\\.)*;[^;|]*;[^;|]*;1;', '|')
       REGEXP ';etc(gyp|cmp)';
