-- The demo designs as the design editor stores them. The glass-rubber rows carried their rule-2
-- amount 1 (a part counted by length is taken once per piece) without a rule-2 operator; the
-- editor keeps a rule-2 amount only with its operator, so those rows now say "divide by 1":
-- the same length and the same price, and opening and saving a demo design keeps its text byte
-- for byte.
SET NAMES utf8mb4;

UPDATE jobitem
   SET ji_source = REPLACE(ji_source, ';ยางอัดกระจก;;0;;;1;=;', ';ยางอัดกระจก;;0;;/;1;=;')
 WHERE ji_jobid IN ('sl2s0101', 'opno0101', 'fixf0101');
