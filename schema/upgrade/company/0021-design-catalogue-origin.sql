-- Where each design option, design group and work type was first made: an entry a save over the
-- group stored in some of its companies only is found again by it (the first company of that save
-- and the key), so the clerk who types the same entry again finishes it under its key instead of
-- adding it a second time. A row stored before keeps an empty origin: no save left it part way.
ALTER TABLE xoption ADD COLUMN IF NOT EXISTS xp_origin VARCHAR(150) NOT NULL DEFAULT '' INVISIBLE;
ALTER TABLE imggroup ADD COLUMN IF NOT EXISTS ig_origin VARCHAR(150) NOT NULL DEFAULT '' INVISIBLE;
ALTER TABLE images ADD COLUMN IF NOT EXISTS im_origin VARCHAR(150) NOT NULL DEFAULT '' INVISIBLE;
