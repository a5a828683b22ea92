-- The process slots of the demo's tempered-glass design etctmp01 (company_70_special.sql links
-- it to the demo production sheet of the Report folder): edge grinding and drilling. A saved job
-- of two of its items (sizes A and B, drilled at "ระยะ 1" and "ระยะ 4") prints it.
SET NAMES utf8mb4;
INSERT INTO jobetc (jp_no, jp_id, jp_jobcode, jp_field, jp_desc, jp_xy, jp_tag) VALUES
  (1, 'etctmp01', 'TMP-1', '01', 'ขอบ 4 ด้าน', '1', 'J'),
  (2, 'etctmp01', 'TMP-1', '02', 'รู 2 จุด', '2', 'J');
INSERT INTO jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_jobdate, jh_user, jh_profile, jh_comment) VALUES
  (2901, 'C0001', 'QT-69-2901', 'ประตูและฉากกระจกเทมเปอร์', 0, '2026-12-01', 'ผู้ดูแลระบบ',
   '|1;etctmp01000900002000000000000000000150000000000000000000000000000000000000000000000000000000000000000000000900000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000ANxxxx0101;ประตูกระจกเทมเปอร์;900;2000;1;0;0;0;0;0;0;;;TMP-1|2;etctmp01000600001800000000000000000100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000ANxxxx0101;ฉากกั้นห้องน้ำ;600;1800;2;0;0;0;0;0;0;;;TMP-1', NULL);
-- Its quotation number is the latest the demo's books hold for 2569: the series stands at it, so
-- the next new job of that year is numbered above it, never below.
UPDATE runningid SET rn_running='QT-69-2901', rn_dig4='69', rn_period='2026-12' WHERE rn_id=1;
