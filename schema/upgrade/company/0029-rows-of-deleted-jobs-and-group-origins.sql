-- A job deleted left its pay schedule behind, which then showed under a later job of its number:
-- the terms and plan texts of a project no stored job has any more go.
DELETE FROM payterm WHERE pt_jh_running <> '' AND pt_jh_running NOT IN (SELECT jh_running FROM jobhist);
DELETE FROM payplan WHERE pp_jh_running <> '' AND pp_jh_running NOT IN (SELECT jh_running FROM jobhist);
-- Where each catalogue group was first made, as the other shared records keep it: an edit of a
-- group's name over the companies of a group reaches only the same group in each (a group stored
-- before takes '~' and its description at the end of the upgrade).
ALTER TABLE alugroup ADD COLUMN IF NOT EXISTS ag_origin VARCHAR(256) NOT NULL DEFAULT '' INVISIBLE;
