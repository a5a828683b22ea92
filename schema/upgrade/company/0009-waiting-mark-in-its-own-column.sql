-- A stored job waiting for a price run is marked in a column of its own; the mark that was kept
-- in the spare text column moves there, and the spare column is left empty as it was made.
ALTER TABLE jobhist ADD COLUMN IF NOT EXISTS jh_waiting TINYINT NOT NULL DEFAULT 0 AFTER jh_produce;
UPDATE jobhist SET jh_waiting = 1, jh_spare1 = '' WHERE jh_spare1 = BINARY 'R';
