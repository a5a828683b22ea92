-- A company's unit of length is shown whole and saved whole by its window, into the rows of every
-- login of the company: a save from a window opened before another desk's would put back the unit
-- that desk chose. Each login row carries the unit's version, who saved it last and when, and the
-- transaction that moved it last (its trigger's; invisible, as the deny list's are), apart from the
-- row's other columns.
ALTER TABLE db2go ADD COLUMN IF NOT EXISTS d2_metre_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ADD COLUMN IF NOT EXISTS d2_metre_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS d2_metre_savedat DATETIME NULL INVISIBLE,
  ADD COLUMN IF NOT EXISTS d2_metre_movedin VARCHAR(36) NULL INVISIBLE;
