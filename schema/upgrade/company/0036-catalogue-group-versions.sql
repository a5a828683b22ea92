-- A catalogue group's name and system mark are typed in the group names editor, at several desks
-- and, for the maintainer, over every company of the group: a save from a list read before another
-- desk's would put back that desk's name. Each group carries the version its window read, who
-- saved it last and when, and the transaction that moved it last (its trigger's; invisible, as the
-- job's own).
ALTER TABLE alugroup ADD COLUMN IF NOT EXISTS ag_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ADD COLUMN IF NOT EXISTS ag_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS ag_savedat DATETIME NULL INVISIBLE,
  ADD COLUMN IF NOT EXISTS ag_movedin VARCHAR(36) NULL INVISIBLE;
