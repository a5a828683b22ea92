-- A tempered-glass design of the demo's "etctmp" work type: its production sheet is the demo
-- template of the Report folder (a path relative to the program folder), and its two process
-- slots are edge grinding and drilling.
SET NAMES utf8mb4;
INSERT INTO jobitem (ji_no, ji_jobtype, ji_jobid, ji_jobcode, ji_name, ji_comment, ji_option, ji_source) VALUES
  (2005, 'etctmp', 'etctmp01', 'TMP-1', 'กระจกเทมเปอร์บานประตู', NULL, '0', '');
INSERT INTO maker (mk_id, mk_cod, mk_jobcode, mk_name, mk_3, mk_4, mk_5, mk_6, mk_7, mk_report) VALUES
  (2005, 'etctmp01', 'TMP-1', 'กระจกเทมเปอร์บานประตู', 0, 0, 0, 10, 30, 'Report/rptGlassTemper.json');
INSERT INTO jobetc (jp_no, jp_id, jp_jobcode, jp_field, jp_desc, jp_xy, jp_tag) VALUES
  (1, 'etctmp01', 'TMP-1', '01', 'ขอบ 4 ด้าน', '1', 'J'),
  (2, 'etctmp01', 'TMP-1', '02', 'รู 2 จุด', '2', 'J');
