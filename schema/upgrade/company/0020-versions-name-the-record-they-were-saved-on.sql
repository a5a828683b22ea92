-- A record deleted and another made under its number started from the same version, so a desk
-- still holding the first could save over the second without a word. A new record's first version
-- is now the moment it was made, in microseconds: its saves count on from there and never reach
-- a later record's, nor does a later record's first version meet any of its. Records stored before
-- keep their versions, all below any such moment.
ALTER TABLE jobitem MODIFY COLUMN ji_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE;
ALTER TABLE aluinfo MODIFY COLUMN al_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE;
ALTER TABLE partprice MODIFY COLUMN pt_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE;
ALTER TABLE glsprice MODIFY COLUMN gp_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE;
ALTER TABLE runningid MODIFY COLUMN rn_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE;
ALTER TABLE employee MODIFY COLUMN ep_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE;
ALTER TABLE stamp MODIFY COLUMN st_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE;
ALTER TABLE imggroup MODIFY COLUMN ig_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE;
ALTER TABLE images MODIFY COLUMN im_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE;
ALTER TABLE jobhist MODIFY COLUMN jh_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  MODIFY COLUMN jh_pay_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE;
ALTER TABLE customer MODIFY COLUMN cs_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE;
ALTER TABLE supplier MODIFY COLUMN sp_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE;
