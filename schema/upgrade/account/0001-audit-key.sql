-- The login audit gets a primary key of its own (a replicated server needs one on every table),
-- invisible to its positional inserts.
ALTER TABLE db2log ADD COLUMN IF NOT EXISTS dl_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
