-- The company profile and the pay settings are shown whole and saved whole, and a colour's name and
-- prices per kilogram are typed in its list: a save from a window opened before another desk's
-- would put back what that desk changed (a VAT rate, an overtime rate, a price). Each carries the version its window read, and who saved it last and when
-- (invisible, as the job's own), and the transaction that moved it last (its trigger's).
ALTER TABLE company ADD COLUMN IF NOT EXISTS cp_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ADD COLUMN IF NOT EXISTS cp_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS cp_savedat DATETIME NULL INVISIBLE,
  ADD COLUMN IF NOT EXISTS cp_movedin VARCHAR(36) NULL INVISIBLE;
ALTER TABLE payset ADD COLUMN IF NOT EXISTS ps_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ADD COLUMN IF NOT EXISTS ps_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS ps_savedat DATETIME NULL INVISIBLE,
  ADD COLUMN IF NOT EXISTS ps_movedin VARCHAR(36) NULL INVISIBLE;
ALTER TABLE alucolor ADD COLUMN IF NOT EXISTS ac_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ADD COLUMN IF NOT EXISTS ac_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS ac_savedat DATETIME NULL INVISIBLE,
  ADD COLUMN IF NOT EXISTS ac_movedin VARCHAR(36) NULL INVISIBLE;
