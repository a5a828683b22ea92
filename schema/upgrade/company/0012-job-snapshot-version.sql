-- A stored job names the version of its snapshot. The jobs stored so far are of version 0: their
-- ceiling and cladding rows carry the last work set's count as the row's quantity, while each set's
-- count is in the item code as well. Opening such a job reads those rows the earlier way (the row
-- becomes one ceiling, or waits for the clerk with a note naming it), so every job holding one
-- waits for a price run until it is opened and priced again.
ALTER TABLE jobhist ADD COLUMN IF NOT EXISTS jh_snapver INT NOT NULL DEFAULT 0 AFTER jh_waiting;
UPDATE jobhist SET jh_waiting = 1
 WHERE jh_snapver = 0 AND (jh_profile LIKE '%;etcgyp%' OR jh_profile LIKE '%;etccmp%');
