-- An employee and each day's stamp are saved at several desks: a save checks the version its window
-- read and is refused over a newer one, naming who saved it and when (invisible, as the job's own).
ALTER TABLE employee ADD COLUMN IF NOT EXISTS ep_version INT NOT NULL DEFAULT 0 INVISIBLE,
  ADD COLUMN IF NOT EXISTS ep_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS ep_savedat DATETIME NULL INVISIBLE;
ALTER TABLE stamp ADD COLUMN IF NOT EXISTS st_version INT NOT NULL DEFAULT 0 INVISIBLE,
  ADD COLUMN IF NOT EXISTS st_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS st_savedat DATETIME NULL INVISIBLE;
