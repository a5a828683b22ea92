-- A record's version is the server's: each versioned table has a trigger, <table>_moves_version,
-- that moves the version on every update (a counter sale, a price run, another program's statement
-- as well as a desk's save). The trigger notes in <prefix>_movedin the transaction that moved the
-- version last, so that a transaction writing a row twice moves it once. The triggers themselves
-- are made from the program's list of versioned records after every upgrade (CreateVersionTriggers).
ALTER TABLE jobitem ADD COLUMN IF NOT EXISTS ji_movedin VARCHAR(36) NULL INVISIBLE AFTER ji_savedat;
ALTER TABLE aluinfo ADD COLUMN IF NOT EXISTS al_movedin VARCHAR(36) NULL INVISIBLE AFTER al_savedat;
ALTER TABLE partprice ADD COLUMN IF NOT EXISTS pt_movedin VARCHAR(36) NULL INVISIBLE AFTER pt_savedat;
ALTER TABLE glsprice ADD COLUMN IF NOT EXISTS gp_movedin VARCHAR(36) NULL INVISIBLE AFTER gp_savedat;
ALTER TABLE runningid ADD COLUMN IF NOT EXISTS rn_movedin VARCHAR(36) NULL INVISIBLE AFTER rn_savedat;
ALTER TABLE employee ADD COLUMN IF NOT EXISTS ep_movedin VARCHAR(36) NULL INVISIBLE AFTER ep_savedat;
ALTER TABLE stamp ADD COLUMN IF NOT EXISTS st_movedin VARCHAR(36) NULL INVISIBLE AFTER st_savedat;
ALTER TABLE imggroup ADD COLUMN IF NOT EXISTS ig_movedin VARCHAR(36) NULL INVISIBLE AFTER ig_savedat;
ALTER TABLE images ADD COLUMN IF NOT EXISTS im_movedin VARCHAR(36) NULL INVISIBLE AFTER im_savedat;
ALTER TABLE jobhist ADD COLUMN IF NOT EXISTS jh_movedin VARCHAR(36) NULL INVISIBLE AFTER jh_savedat,
  ADD COLUMN IF NOT EXISTS jh_pay_movedin VARCHAR(36) NULL INVISIBLE AFTER jh_pay_savedat;
ALTER TABLE customer ADD COLUMN IF NOT EXISTS cs_movedin VARCHAR(36) NULL INVISIBLE AFTER cs_savedat;
ALTER TABLE supplier ADD COLUMN IF NOT EXISTS sp_movedin VARCHAR(36) NULL INVISIBLE AFTER sp_savedat;
