-- The rounding step of prices per set and the off-cut allowance are each one figure that a window
-- shows and saves whole: a save from a window opened before another desk's would put back what
-- that desk set. Each carries the version its window read, and who saved it last and when, and the
-- transaction that moved it last (its trigger's; invisible, as the job's own).
ALTER TABLE curadjust ADD COLUMN IF NOT EXISTS cd_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ADD COLUMN IF NOT EXISTS cd_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS cd_savedat DATETIME NULL INVISIBLE,
  ADD COLUMN IF NOT EXISTS cd_movedin VARCHAR(36) NULL INVISIBLE;
ALTER TABLE aluplus ADD COLUMN IF NOT EXISTS ap_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ADD COLUMN IF NOT EXISTS ap_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS ap_savedat DATETIME NULL INVISIBLE,
  ADD COLUMN IF NOT EXISTS ap_movedin VARCHAR(36) NULL INVISIBLE;
