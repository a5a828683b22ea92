-- Where each design was first made: a save over the companies of a group updates a design only
-- where it has the same origin, so a design another company made under the same number is left
-- alone. A design stored before takes its code for its origin: the designs a publish gave every
-- company carry the same code (so the group's saves go on reaching them), while a design a
-- company made on its own under a number another company also drew carries its own.
ALTER TABLE jobitem ADD COLUMN IF NOT EXISTS ji_origin VARCHAR(150) NOT NULL DEFAULT '' AFTER ji_source;
UPDATE jobitem SET ji_origin = CONCAT('~', ji_jobcode) WHERE ji_origin = '';
