-- The price window lists a group's profiles by code: read in that order from an index, the
-- server no longer sorts the group's rows and reads each again (a row holds its pictures).
ALTER TABLE aluinfo ADD INDEX IF NOT EXISTS al_group_code (al_group, al_code);
