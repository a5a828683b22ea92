-- The document formats and the design catalogue's order are saved at several desks: a save writes
-- only the rows it changed, each at the version its window read, and is refused over a newer one,
-- naming who saved it and when. A number drawn moves no version: only a format save does.
ALTER TABLE runningid ADD COLUMN IF NOT EXISTS rn_version INT NOT NULL DEFAULT 0 INVISIBLE,
  ADD COLUMN IF NOT EXISTS rn_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS rn_savedat DATETIME NULL INVISIBLE;
ALTER TABLE imggroup ADD COLUMN IF NOT EXISTS ig_version INT NOT NULL DEFAULT 0 INVISIBLE,
  ADD COLUMN IF NOT EXISTS ig_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS ig_savedat DATETIME NULL INVISIBLE;
ALTER TABLE images ADD COLUMN IF NOT EXISTS im_version INT NOT NULL DEFAULT 0 INVISIBLE,
  ADD COLUMN IF NOT EXISTS im_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS im_savedat DATETIME NULL INVISIBLE;
