-- A store of new profiles over a group asks every company whether another profile holds one of its
-- codes: found through an index, the server no longer reads every profile of the company for it.
ALTER TABLE aluinfo ADD INDEX IF NOT EXISTS al_code (al_code);
