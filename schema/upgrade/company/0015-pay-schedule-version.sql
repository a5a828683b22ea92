-- A project's pay schedule is saved at several desks: its save checks the version its window read
-- and is refused over a newer one, naming who saved it and when (invisible, as the job's own).
ALTER TABLE jobhist ADD COLUMN IF NOT EXISTS jh_pay_version INT NOT NULL DEFAULT 0 INVISIBLE,
  ADD COLUMN IF NOT EXISTS jh_pay_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ADD COLUMN IF NOT EXISTS jh_pay_savedat DATETIME NULL INVISIBLE;
-- A store of several rows (new off-cuts) keeps all their numbers with its token.
ALTER TABLE writetoken MODIFY wt_key TEXT NOT NULL DEFAULT '';
