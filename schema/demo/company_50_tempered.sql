-- A tempered-glass design of the demo's "etctmp" work type (one glass pane of the item's width
-- and height): its production sheet is the demo template of the Report folder (a path relative
-- to the program folder), and its two process slots are edge grinding and drilling. A saved job
-- of two of its items (sizes A and B, drilled at "ระยะ 1" and "ระยะ 4") prints it.
SET NAMES utf8mb4;
INSERT INTO jobitem (ji_no, ji_jobtype, ji_jobid, ji_jobcode, ji_name, ji_comment, ji_option, ji_source) VALUES
  (2005, 'etctmp', 'etctmp01', 'TMP-1', 'กระจกเทมเปอร์บานประตู', NULL, '0',
   '|1;etctmp01;TMP-1;00A;;0;กระจกเทมเปอร์;-;0;G;-;0;=;1;;0;0;0;G;00B;0;G;0;0;00;0;0;0;0;0;;1;1;0;0');
INSERT INTO maker (mk_id, mk_cod, mk_jobcode, mk_name, mk_3, mk_4, mk_5, mk_6, mk_7, mk_report) VALUES
  (2005, 'etctmp01', 'TMP-1', 'กระจกเทมเปอร์บานประตู', 0, 0, 0, 10, 30, 'Report/rptGlassTemper.json');
INSERT INTO jobetc (jp_no, jp_id, jp_jobcode, jp_field, jp_desc, jp_xy, jp_tag) VALUES
  (1, 'etctmp01', 'TMP-1', '01', 'ขอบ 4 ด้าน', '1', 'J'),
  (2, 'etctmp01', 'TMP-1', '02', 'รู 2 จุด', '2', 'J');
INSERT INTO jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_jobdate, jh_user, jh_profile, jh_comment) VALUES
  (2901, 'C0001', 'QT-69-2901', 'ประตูและฉากกระจกเทมเปอร์', 0, '2026-12-01', 'ผู้ดูแลระบบ',
   '|1;etctmp01000900002000000000000000000150000000000000000000000000000000000000000000000000000000000000000000000900000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000ANxxxx0101;ประตูกระจกเทมเปอร์;900;2000;1;0;0;0;0;0;0;;;TMP-1|2;etctmp01000600001800000000000000000100000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000ANxxxx0101;ฉากกั้นห้องน้ำ;600;1800;2;0;0;0;0;0;0;;;TMP-1', NULL);
