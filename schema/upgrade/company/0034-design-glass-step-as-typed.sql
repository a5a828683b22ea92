-- How a design's records hold a glass row's step (rule 2): 1, a divisor or factor ("/", "*") as the
-- number the designer typed, only a length ("+", "-") in centimetres, so the rule means the same in
-- every company of a group whatever its logins' unit; 0, the earlier form, where a flat-glass row's
-- divisor and factor were stored as a length in the composer's unit. The designs stored before keep
-- 0 and are read as their own company's logins always read them; a save stores the current form.
ALTER TABLE jobitem ADD COLUMN IF NOT EXISTS ji_ruleform TINYINT NOT NULL DEFAULT 0 INVISIBLE AFTER ji_origin;
