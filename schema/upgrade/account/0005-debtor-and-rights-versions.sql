-- A debtor's entry and a login's deny list are shown whole and saved whole: a save from a window
-- opened before another desk's would put back what that desk changed. Each carries the version
-- its window read, and who saved it last and when, and the transaction that moved it last (its
-- trigger's; invisible: logins and entries are inserted and read as before). The deny list's version is its own, apart from the login's other columns.
ALTER TABLE db2credit ADD COLUMN IF NOT EXISTS cd_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ADD COLUMN IF NOT EXISTS cd_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS cd_savedat DATETIME NULL INVISIBLE,
  ADD COLUMN IF NOT EXISTS cd_movedin VARCHAR(36) NULL INVISIBLE;
ALTER TABLE db2go ADD COLUMN IF NOT EXISTS d2_alth_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ADD COLUMN IF NOT EXISTS d2_alth_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS d2_alth_savedat DATETIME NULL INVISIBLE,
  ADD COLUMN IF NOT EXISTS d2_alth_movedin VARCHAR(36) NULL INVISIBLE;
