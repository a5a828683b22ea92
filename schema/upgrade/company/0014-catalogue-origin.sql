-- Where each part and profile was first made: a replay of the group's edits over its companies
-- updates a row only where it has the same origin, so a part or profile another company made under
-- the same key is left alone. A row stored before (an empty origin) takes its description for it.
ALTER TABLE partprice ADD COLUMN IF NOT EXISTS pt_origin VARCHAR(150) NOT NULL DEFAULT '' INVISIBLE;
ALTER TABLE aluinfo ADD COLUMN IF NOT EXISTS al_origin VARCHAR(150) NOT NULL DEFAULT '' INVISIBLE;
