-- A shared catalogue record stored without an origin (the supplied catalogue, a row stored before
-- origins were kept) takes '~' and its description for it, once, at the end of every upgrade: its
-- identity is then frozen where it lives, and a clerk who renames the record in one company no
-- longer makes it another record there. A description is up to 255 characters, so an origin is
-- one longer.
ALTER TABLE partprice MODIFY COLUMN pt_origin VARCHAR(256) NOT NULL DEFAULT '' INVISIBLE;
ALTER TABLE aluinfo MODIFY COLUMN al_origin VARCHAR(256) NOT NULL DEFAULT '' INVISIBLE;
ALTER TABLE xoption MODIFY COLUMN xp_origin VARCHAR(256) NOT NULL DEFAULT '' INVISIBLE;
ALTER TABLE imggroup MODIFY COLUMN ig_origin VARCHAR(256) NOT NULL DEFAULT '' INVISIBLE;
ALTER TABLE images MODIFY COLUMN im_origin VARCHAR(256) NOT NULL DEFAULT '' INVISIBLE;
