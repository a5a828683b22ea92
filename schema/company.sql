-- A company database: catalogue, designs, jobs, sales, money, people. Each area adds its tables
-- in its own section below.
SET NAMES utf8mb4;

-- Designs: one jobitem row per work design with its piece records (ji_source) and the options
-- they use (ji_option); jobrunning keeps the last design number given per work type; maker holds
-- the pricing defaults of each design (mk_cod = the design id); xoption the design options, row 0
-- being the "no option" entry that lists show first.
CREATE TABLE IF NOT EXISTS maker (
  mk_id INT NOT NULL,
  mk_cod VARCHAR(20) NOT NULL DEFAULT '',
  mk_jobcode VARCHAR(60) NOT NULL DEFAULT '',
  mk_name VARCHAR(255) NOT NULL DEFAULT '',
  mk_3 DECIMAL(14,4) NOT NULL DEFAULT 0,
  mk_4 DECIMAL(14,4) NOT NULL DEFAULT 0,
  mk_5 DECIMAL(14,4) NOT NULL DEFAULT 0,
  mk_6 DECIMAL(14,4) NOT NULL DEFAULT 0,
  mk_7 DECIMAL(14,4) NOT NULL DEFAULT 0,
  mk_report VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (mk_id),
  KEY (mk_cod)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS jobitem (
  ji_no INT NOT NULL,
  ji_jobtype VARCHAR(6) NOT NULL DEFAULT '',
  ji_jobid VARCHAR(20) NOT NULL,
  ji_jobcode VARCHAR(60) NOT NULL DEFAULT '',
  ji_name VARCHAR(255) NOT NULL DEFAULT '',
  ji_comment TEXT NULL,
  ji_image LONGBLOB NULL,
  ji_bigimg LONGBLOB NULL,
  ji_horimg LONGBLOB NULL,
  ji_verimg LONGBLOB NULL,
  ji_option VARCHAR(255) NOT NULL DEFAULT '0',
  ji_source MEDIUMTEXT NOT NULL,
  -- Where the design was first made ("database/id"), the same in every company a publish gives it
  -- to: a save over several companies updates only the design of its own origin. Empty for a
  -- design stored before origins were kept; its code stands for its origin then.
  ji_origin VARCHAR(150) NOT NULL DEFAULT '',
  -- How the records hold a glass row's step (rule 2): 1 a divisor or factor as typed and only a
  -- length in centimetres, the same in every company of a group; 0 the earlier form, a flat-glass
  -- row's divisor and factor as a length in the composer's unit (read in the login's).
  ji_ruleform TINYINT NOT NULL DEFAULT 0 INVISIBLE,
  -- The piece records' MD5, kept by the server with the row: keyname lists the keys they name.
  ji_source_md5 CHAR(32) AS (md5(ji_source)) PERSISTENT INVISIBLE,
  -- The version a window read the row at, moved on by every save that checks it, and who
  -- made that save and when (src/base/RecordVersion).
  ji_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ji_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ji_savedat DATETIME NULL INVISIBLE,
  ji_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (ji_no),
  UNIQUE KEY (ji_jobid),
  KEY (ji_jobtype),
  KEY ji_source_md5 (ji_source_md5)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS jobrunning (
  jr_no INT NOT NULL,
  jr_type VARCHAR(6) NOT NULL,
  jr_running INT NOT NULL DEFAULT 0,
  PRIMARY KEY (jr_no),
  UNIQUE KEY (jr_type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Design parameters of the special work group "etc" (table "job" + group key): rows of kind
-- jp_tag 'J' are the process slots of a tempered-glass design's production sheet, in the order
-- jp_no, jp_xy, at most six; jp_field is the process code (glsprocess.gc_code), jp_desc the text
-- the sheet prints in the slot.
CREATE TABLE IF NOT EXISTS jobetc (
  jp_no INT NOT NULL,
  jp_id VARCHAR(20) NOT NULL,
  jp_jobcode VARCHAR(60) NOT NULL DEFAULT '',
  jp_field VARCHAR(50) NOT NULL DEFAULT '',
  jp_desc VARCHAR(255) NOT NULL DEFAULT '',
  jp_xy VARCHAR(20) NOT NULL DEFAULT '',
  jp_tag VARCHAR(5) NOT NULL DEFAULT '',
  -- A key of its own, invisible to SELECT * and to positional inserts: a replicated server
  -- (Galera) needs a primary key on every table.
  jp_key BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  KEY (jp_id, jp_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Job types of the catalogue's work types (a work-type key is group key + job type code + two
-- digits); preset rows, never written by the program.
CREATE TABLE IF NOT EXISTS jobtype (
  jt_no INT NOT NULL,
  jt_code VARCHAR(1) NOT NULL,
  jt_desc VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (jt_no),
  UNIQUE KEY (jt_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT IGNORE INTO jobtype (jt_no, jt_code, jt_desc) VALUES
  (1, 's', 'หน้าต่างบานเลื่อน'),
  (2, 'o', 'หน้าต่างบานเปิด'),
  (3, 'f', 'ช่องแสงติดตาย'),
  (4, 'd', 'ประตูบานเปิด'),
  (5, 'l', 'ประตูบานเลื่อน'),
  (6, 'h', 'บานกระทุ้ง'),
  (7, 'p', 'ผนังกระจก'),
  (8, 'x', 'งานอื่น ๆ');

CREATE TABLE IF NOT EXISTS xoption (
  xp_no SMALLINT NOT NULL,
  xp_desc VARCHAR(255) NOT NULL DEFAULT '',
  xp_key VARCHAR(3) NOT NULL DEFAULT 'all',
  -- Where the option was first made (the first company of the save over the group and its
  -- number): an option a save stored in some companies only is found again by it and finished
  -- under its number. One stored otherwise (the supplied ones) takes '~' and its description at
  -- the upgrade (catalogue/RecordOrigins.h), never empty after it.
  xp_origin VARCHAR(256) NOT NULL DEFAULT '' INVISIBLE,
  PRIMARY KEY (xp_no),
  KEY (xp_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT INTO xoption (xp_no, xp_desc, xp_key, xp_origin) VALUES (0, 'ไม่ระบุ', 'all', '~ไม่ระบุ');

-- Catalogue: aluminium colours and thicknesses, catalogue groups, profiles with their costs and
-- whole-bar stock, off-cuts and the off-cut allowance, hardware parts with their units, glass
-- items, glass stock, glass types, thicknesses, processes and the shapes of processed glass.
-- The wide tables (aluinfo, alucost, alustockm, partprice, glsthick) grow at run time: adding a
-- colour, a thickness of a colour, a frame group or a glass process appends its columns; the
-- names of those columns are built by src/catalogue/CatalogueNames only. Rows of these tables
-- are inserted with their fixed columns named, so every appended column takes its default.

-- Aluminium colours. ac_id is ac_no written with two digits; ac_thick lists the thickness
-- positions (aluthick.at_no - 1) as two digits joined by ",", always ending with "17".
CREATE TABLE IF NOT EXISTS alucolor (
  ac_no INT NOT NULL,
  ac_id VARCHAR(2) NOT NULL,
  ac_desc VARCHAR(100) NOT NULL DEFAULT '',
  ac_thick VARCHAR(60) NOT NULL DEFAULT '17',
  ac_sodin DECIMAL(12,2) NOT NULL DEFAULT 0,
  ac_solid DECIMAL(12,2) NOT NULL DEFAULT 0,
  ac_holwin DECIMAL(12,2) NOT NULL DEFAULT 0,
  ac_hollow DECIMAL(12,2) NOT NULL DEFAULT 0,
  ac_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ac_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ac_savedat DATETIME NULL INVISIBLE,
  ac_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (ac_no),
  UNIQUE KEY (ac_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Aluminium thicknesses: 18 fixed rows, never written by the program. Row 17 is the extra
-- thickness, row 18 the thickness of profiles made for a System or Series (every colour has it).
CREATE TABLE IF NOT EXISTS aluthick (
  at_no INT NOT NULL,
  at_id VARCHAR(2) NOT NULL,
  at_desc VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (at_no),
  UNIQUE KEY (at_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT INTO aluthick (at_no, at_id, at_desc) VALUES
  (1, '01', '0.8'), (2, '02', '0.9'), (3, '03', '1.0'), (4, '04', '1.1'), (5, '05', '1.2'),
  (6, '06', '1.3'), (7, '07', '1.4'), (8, '08', '1.5'), (9, '09', '1.6'), (10, '10', '1.7'),
  (11, '11', '1.8'), (12, '12', '2.0'), (13, '13', '2.2'), (14, '14', '2.5'), (15, '15', '2.8'),
  (16, '16', '3.0'), (17, '17', 'หนาพิเศษ'), (18, '18', 'System/Series');

-- Catalogue groups of every kind ("A" profiles, "C" composite frame lines, "F" ceiling frame
-- lines, "P" parts), one number sequence for all kinds. ag_flag is always "1".
-- Groups 1 and 2 come with every company: the part windows find the selection groups in the
-- second part group, and the calculation tests the group number 2.
CREATE TABLE IF NOT EXISTS alugroup (
  ag_no INT NOT NULL,
  ag_group VARCHAR(1) NOT NULL,
  ag_desc VARCHAR(100) NOT NULL DEFAULT '',
  ag_flag VARCHAR(1) NOT NULL DEFAULT '1',
  ag_system VARCHAR(1) NOT NULL DEFAULT '0',
  ag_origin VARCHAR(256) NOT NULL DEFAULT '' INVISIBLE,
  -- The version its window read, who saved it last and when (invisible, as the job's own).
  ag_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ag_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ag_savedat DATETIME NULL INVISIBLE,
  ag_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (ag_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT INTO alugroup (ag_no, ag_group, ag_desc, ag_flag, ag_system, ag_origin) VALUES
  (1, 'P', 'อุปกรณ์ทั่วไป', '1', '0', '~อุปกรณ์ทั่วไป'),
  (2, 'P', 'กลุ่มตัวเลือกอุปกรณ์', '1', '0', '~กลุ่มตัวเลือกอุปกรณ์');

-- Profiles (and the frame lines of composite and ceiling work): one row in each of aluinfo,
-- alucost and alustockm, joined by al_field. Wide columns follow the fixed ones: dis<colour>,
-- p<colour><thickness>, wxx<thickness>, disf<group>/pf<group>, disc<group>/pc<group> here;
-- c... in alucost; s... in alustockm. al_uncl is the bar length in centimetres.
CREATE TABLE IF NOT EXISTS aluinfo (
  al_no INT NOT NULL,
  al_field VARCHAR(5) NOT NULL,
  al_pos VARCHAR(1) NOT NULL DEFAULT '0',
  al_group INT NOT NULL DEFAULT 0,
  al_image LONGBLOB NULL,
  al_bgimg LONGBLOB NULL,
  al_both VARCHAR(1) NOT NULL DEFAULT '0',
  al_desc VARCHAR(255) NOT NULL DEFAULT '',
  al_uncl DECIMAL(12,4) NOT NULL DEFAULT 0,
  al_unit VARCHAR(20) NOT NULL DEFAULT 'เส้น',
  al_usegroup VARCHAR(60) NOT NULL DEFAULT '',
  al_usegls VARCHAR(120) NOT NULL DEFAULT '',
  al_code VARCHAR(15) NOT NULL DEFAULT '',
  al_incvat VARCHAR(1) NOT NULL DEFAULT 'I',
  al_type VARCHAR(1) NOT NULL DEFAULT 'H',
  -- The version a window read the row at, moved on by every save that checks it, and who
  -- made that save and when (src/base/RecordVersion).
  al_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  al_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  al_savedat DATETIME NULL INVISIBLE,
  al_movedin VARCHAR(36) NULL INVISIBLE,
  -- Where the row was first made (catalogue/SharedRecords.h): a replay over the group's companies
  -- writes only the rows of the same origin.
  al_origin VARCHAR(256) NOT NULL DEFAULT '' INVISIBLE,
  PRIMARY KEY (al_no),
  UNIQUE KEY (al_field),
  KEY al_group_code (al_group, al_code),
  KEY al_code (al_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS alucost (
  al_no INT NOT NULL,
  al_field VARCHAR(5) NOT NULL,
  al_code VARCHAR(15) NOT NULL DEFAULT '',
  al_group INT NOT NULL DEFAULT 0,
  PRIMARY KEY (al_no),
  UNIQUE KEY (al_field)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS alustockm (
  al_no INT NOT NULL,
  al_field VARCHAR(5) NOT NULL,
  al_code VARCHAR(15) NOT NULL DEFAULT '',
  al_group INT NOT NULL DEFAULT 0,
  PRIMARY KEY (al_no),
  UNIQUE KEY (al_field)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Off-cuts: pieces of one profile, thickness and colour with the same length (centimetres).
CREATE TABLE IF NOT EXISTS alustock (
  as_no INT NOT NULL,
  as_field VARCHAR(5) NOT NULL DEFAULT '',
  as_code VARCHAR(15) NOT NULL DEFAULT '',
  as_group INT NOT NULL DEFAULT 0,
  as_thick VARCHAR(2) NOT NULL DEFAULT '',
  as_color VARCHAR(2) NOT NULL DEFAULT '',
  as_long DECIMAL(12,4) NOT NULL DEFAULT 0,
  as_amount DECIMAL(12,2) NOT NULL DEFAULT 0,
  as_stock VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (as_no),
  KEY (as_field, as_thick, as_color),
  KEY (as_group, as_color)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The off-cut allowance in centimetres: exactly one row, never inserted or deleted by the program.
CREATE TABLE IF NOT EXISTS aluplus (
  al_plus DECIMAL(12,4) NOT NULL DEFAULT 0,
  -- A key of its own, invisible to SELECT * and to positional inserts: a replicated server
  -- (Galera) needs a primary key on every table.
  al_key INT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  -- The version its window read, who saved it last and when (invisible, as the job's own).
  ap_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ap_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ap_savedat DATETIME NULL INVISIBLE,
  ap_movedin VARCHAR(36) NULL INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT INTO aluplus (al_plus) VALUES (0);

-- Units of count of the parts. The part windows pick units by position: the fifth ("-", counted)
-- and ninth ("-", by length) are the units of a selection group.
CREATE TABLE IF NOT EXISTS unit (
  un_no INT NOT NULL,
  un_tag VARCHAR(1) NOT NULL DEFAULT '0',
  un_desc VARCHAR(40) NOT NULL DEFAULT '',
  PRIMARY KEY (un_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT INTO unit (un_no, un_tag, un_desc) VALUES
  (1, '0', 'ตัว'), (2, '0', 'ชุด'), (3, '0', 'อัน'), (4, '0', 'กล่อง'), (5, '0', '-'),
  (6, '0', 'คู่'), (7, '0', 'ถุง'), (8, '1', 'เมตร'), (9, '1', '-'), (10, '1', 'ม้วน'),
  (11, '0', 'แผ่น'), (12, '0', 'ขวด');

-- Hardware parts and the sheet materials of composite and ceiling work. pt_field is the part
-- key shared by every company of a group. The columns of the no-colour id "00" come with the
-- table; the other colours' pt/pti/ptm/pts columns are appended when a colour is added.
-- fp, fs, fpi: price, stock and cost of the composite ("C") and ceiling ("F") material rows.
CREATE TABLE IF NOT EXISTS partprice (
  pt_no INT NOT NULL,
  pt_field VARCHAR(4) NOT NULL,
  pt_group INT NOT NULL DEFAULT 0,
  pt_nocol INT NOT NULL DEFAULT 0,
  pt_rubber INT NOT NULL DEFAULT 0,
  pt_desc VARCHAR(255) NOT NULL DEFAULT '',
  pt_partno VARCHAR(60) NOT NULL DEFAULT '',
  pt_use VARCHAR(30) NOT NULL DEFAULT '',
  pt_untag VARCHAR(1) NOT NULL DEFAULT '0',
  pt_image LONGBLOB NULL,
  pt_unit DECIMAL(12,2) NOT NULL DEFAULT 0,
  pt_unct VARCHAR(40) NOT NULL DEFAULT '',
  pt_uncl DECIMAL(12,2) NOT NULL DEFAULT 0,
  pt_unsb VARCHAR(40) NOT NULL DEFAULT '',
  pt_incvat VARCHAR(1) NOT NULL DEFAULT 'I',
  pt_setgroup VARCHAR(1) NOT NULL DEFAULT '',
  pt_pos VARCHAR(1) NOT NULL DEFAULT '0',
  fp DECIMAL(12,2) NULL DEFAULT 0,
  fs DECIMAL(12,2) NULL DEFAULT 0,
  fpi DECIMAL(12,2) NULL DEFAULT 0,
  pt00 DECIMAL(9,2) NULL DEFAULT 0,
  pti00 DECIMAL(9,2) NULL DEFAULT 0,
  ptm00 DECIMAL(4,0) NULL DEFAULT 0,
  pts00 DECIMAL(6,1) NULL DEFAULT 0,
  -- The version a window read the row at, moved on by every save that checks it, and who
  -- made that save and when (src/base/RecordVersion).
  pt_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  pt_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  pt_savedat DATETIME NULL INVISIBLE,
  pt_movedin VARCHAR(36) NULL INVISIBLE,
  -- Where the row was first made (catalogue/SharedRecords.h): a replay over the group's companies
  -- writes only the rows of the same origin.
  pt_origin VARCHAR(256) NOT NULL DEFAULT '' INVISIBLE,
  PRIMARY KEY (pt_no),
  UNIQUE KEY (pt_field),
  KEY (pt_group),
  KEY (pt_partno),
  KEY (pt_rubber)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Glass types (gt_id: two digits, three from 100 on).
CREATE TABLE IF NOT EXISTS glstype (
  gt_no INT NOT NULL,
  gt_id VARCHAR(3) NOT NULL,
  gt_desc VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (gt_no),
  UNIQUE KEY (gt_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Glass thicknesses: preset rows; one processing-price column gt_<process code> per process
-- is appended when the process is added (decimal(6,2), no default: empty until priced).
CREATE TABLE IF NOT EXISTS glsthick (
  gt_no INT NOT NULL,
  gt_code VARCHAR(2) NOT NULL,
  gt_desc VARCHAR(60) NOT NULL DEFAULT '',
  PRIMARY KEY (gt_no),
  UNIQUE KEY (gt_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT INTO glsthick (gt_no, gt_code, gt_desc) VALUES
  (1, '03', '3 มม.'), (2, '04', '4 มม.'), (3, '05', '5 มม.'), (4, '06', '6 มม.'),
  (5, '08', '8 มม.'), (6, '10', '10 มม.'), (7, '12', '12 มม.'), (8, '15', '15 มม.'),
  (9, '19', '19 มม.');

-- Glass processes; gc_bypr: 0 per point, 1 per metre, 2 per square foot.
CREATE TABLE IF NOT EXISTS glsprocess (
  gc_no INT NOT NULL,
  gc_code VARCHAR(3) NOT NULL,
  gc_desc VARCHAR(100) NOT NULL DEFAULT '',
  gc_bypr INT NOT NULL DEFAULT 0,
  PRIMARY KEY (gc_no),
  UNIQUE KEY (gc_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Glass items, named by type (gp_id) and item number within the type (gp_msktype); prices and
-- weight per square foot.
CREATE TABLE IF NOT EXISTS glsprice (
  gp_no INT NOT NULL,
  gp_id VARCHAR(3) NOT NULL,
  gp_msktype VARCHAR(2) NOT NULL,
  gp_gt_code VARCHAR(2) NOT NULL DEFAULT '',
  gp_desc VARCHAR(255) NOT NULL DEFAULT '',
  gp_pricei DECIMAL(12,3) NOT NULL DEFAULT 0,
  gp_price DECIMAL(12,3) NOT NULL DEFAULT 0,
  gp_curve DECIMAL(12,3) NOT NULL DEFAULT 0,
  gp_discount DECIMAL(7,3) NOT NULL DEFAULT 0,
  gp_weight DECIMAL(12,3) NOT NULL DEFAULT 0,
  -- The version a window read the row at, moved on by every save that checks it, and who
  -- made that save and when (src/base/RecordVersion).
  gp_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  gp_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  gp_savedat DATETIME NULL INVISIBLE,
  gp_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (gp_no),
  UNIQUE KEY (gp_id, gp_msktype)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Glass stock: full sheets (gs_fullsize 1) and off-cuts (0) of an item, by typed size.
CREATE TABLE IF NOT EXISTS glsstock (
  gs_no INT NOT NULL,
  gs_id VARCHAR(3) NOT NULL,
  gs_gp_mark VARCHAR(2) NOT NULL,
  gs_gt_code VARCHAR(2) NOT NULL DEFAULT '',
  gs_fullsize INT NOT NULL DEFAULT 1,
  gs_size VARCHAR(60) NOT NULL DEFAULT '',
  gs_amount DECIMAL(12,2) NOT NULL DEFAULT 0,
  PRIMARY KEY (gs_no),
  KEY (gs_id, gs_gp_mark, gs_gt_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Shapes of processed glass (preset, no writer). The calculation keys its area and edge rules by
-- gj_code "01" to "07"; gj_image is a picture path below the program folder.
CREATE TABLE IF NOT EXISTS glsjtype (
  gj_no INT NOT NULL,
  gj_code VARCHAR(2) NOT NULL,
  gj_desc VARCHAR(100) NOT NULL DEFAULT '',
  gj_image VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (gj_no),
  UNIQUE KEY (gj_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

INSERT INTO glsjtype (gj_no, gj_code, gj_desc, gj_image) VALUES
  (1, '01', 'สี่เหลี่ยมผืนผ้า', '/images/glsshape01.jpg'),
  (2, '02', 'สี่เหลี่ยมคางหมู', '/images/glsshape02.jpg'),
  (3, '03', 'ห้าเหลี่ยม', '/images/glsshape03.jpg'),
  (4, '04', 'สามเหลี่ยม', '/images/glsshape04.jpg'),
  (5, '05', 'สี่เหลี่ยมตัดมุม', '/images/glsshape05.jpg'),
  (6, '06', 'วงกลม', '/images/glsshape06.jpg'),
  (7, '07', 'วงรี', '/images/glsshape07.jpg');

-- ---------------------------------------------------------------------------------------------
-- Application base: company settings (rounding step, label texts, company profiles).

-- The rounding step of prices per set: exactly one row, 0 (none), 10 or 100.
CREATE TABLE IF NOT EXISTS curadjust (
  cd_type INT NOT NULL DEFAULT 0,
  -- A key of its own, invisible to SELECT * and to positional inserts: a replicated server
  -- (Galera) needs a primary key on every table.
  cd_key INT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY,
  -- The version its window read, who saved it last and when (invisible, as the job's own).
  cd_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  cd_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  cd_savedat DATETIME NULL INVISIBLE,
  cd_movedin VARCHAR(36) NULL INVISIBLE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT INTO curadjust (cd_type) SELECT 0 FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM curadjust);

-- Label texts per window (three-letter form key) in three languages; the editor only updates them.
CREATE TABLE IF NOT EXISTS language (
  lg_no INT NOT NULL,
  lg_key VARCHAR(3) NOT NULL DEFAULT '',
  lg_active VARCHAR(1) NOT NULL DEFAULT '1',
  lg_1 VARCHAR(255) NOT NULL DEFAULT '',
  lg_2 VARCHAR(255) NOT NULL DEFAULT '',
  lg_3 VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (lg_no),
  KEY (lg_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- The shared "all" texts the editor itself shows: 2nd..4th the names of the three languages,
-- 5th the caption of its language label.
INSERT IGNORE INTO language (lg_no, lg_key, lg_active, lg_1, lg_2, lg_3) VALUES
  (1, 'all', '1', 'ภาษา', 'Language', 'Language'),
  (2, 'all', '1', 'ภาษาไทย', 'Thai', 'Thai'),
  (3, 'all', '1', 'ภาษาอังกฤษ', 'English', 'English'),
  (4, 'all', '1', 'ภาษาที่ 3', 'Third language', 'Third language'),
  (5, 'all', '1', 'ภาษาปัจจุบัน', 'Current language', 'Current language'),
  (101, 'lus', '1', 'ผู้ใช้งาน', 'Users', 'Users'),
  (102, 'lus', '1', 'ผู้ใช้งาน On line', 'Users on line', 'Users on line'),
  (103, 'lus', '1', 'ชื่อ Login', 'Login name', 'Login name'),
  (104, 'lus', '1', 'ชื่อผู้ใช้งาน', 'User name', 'User name'),
  (105, 'lus', '1', 'กลุ่ม', 'Group', 'Group'),
  (201, 'usr', '1', 'กำหนดสิทธิ์ผู้ใช้งาน', 'User rights', 'User rights'),
  (202, 'usr', '1', 'ลงทะเบียนผู้ใช้', 'User registration', 'User registration'),
  (203, 'usr', '1', 'กำหนดสิทธิ์การใช้งาน', 'Rights', 'Rights'),
  (301, 'shp', '1', 'รายละเอียดร้าน / บริษัท', 'Shop / company details', 'Shop / company details'),
  (401, 'crn', '1', 'ปรับแสดงผลตัวเลข (เฉพาะราคารวมต่อชุด)', 'Rounding of prices per set', 'Rounding of prices per set');

-- Company profiles; profile 1 is the default of the printed documents and the About box.
CREATE TABLE IF NOT EXISTS company (
  cp_no INT NOT NULL,
  cp_id VARCHAR(20) NOT NULL DEFAULT '',
  cp_comp VARCHAR(255) NOT NULL DEFAULT '',
  cp_name VARCHAR(255) NOT NULL DEFAULT '',
  cp_add TEXT NOT NULL,
  cp_tell VARCHAR(255) NOT NULL DEFAULT '',
  cp_tax INT NOT NULL DEFAULT 0,
  cp_fee DECIMAL(19,4) NOT NULL DEFAULT 0,
  cp_logo LONGBLOB NULL,
  cp_sign LONGBLOB NULL,
  cp_etc TEXT NULL,
  cp_bank TEXT NULL,
  cp_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  cp_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  cp_savedat DATETIME NULL INVISIBLE,
  cp_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (cp_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT IGNORE INTO company (cp_no, cp_id, cp_comp, cp_name, cp_add, cp_tell, cp_tax, cp_fee, cp_bank)
  VALUES (1, '', '', '', '', '', 7, 0, NULL);
-- Document numbers: one row per document kind (1 quotation, 2 delivery note, 3 tax invoice,
-- 4 purchase order, 5 billing note / invoice, 6 receipt). Every row holds a format and the last
-- number issued; the rows are never inserted or deleted by the program. Every preset last number
-- ends in counter 0, so the first number drawn of each kind has counter 1. rn_period is the
-- period in force, "yyyy-mm" in the Christian era, stored with every number drawn, so that desks of
-- both calendars compare one year; empty, the year and month in force are read as the nearest
-- period they can mean.
CREATE TABLE IF NOT EXISTS runningid (
  rn_id INT NOT NULL,
  rn_dig1 VARCHAR(100) NOT NULL DEFAULT '',
  rn_digm VARCHAR(10) NOT NULL DEFAULT '',
  rn_dig2 VARCHAR(10) NOT NULL DEFAULT '',
  rn_dig3 VARCHAR(10) NOT NULL DEFAULT '',
  rn_running VARCHAR(150) NOT NULL DEFAULT '',
  rn_dig5 VARCHAR(2) NOT NULL DEFAULT '',
  rn_dig4 VARCHAR(4) NOT NULL DEFAULT '',
  rn_period VARCHAR(7) NOT NULL DEFAULT '',
  rn_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  rn_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  rn_savedat DATETIME NULL INVISIBLE,
  rn_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (rn_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT IGNORE INTO runningid (rn_id, rn_dig1, rn_digm, rn_dig2, rn_dig3, rn_running, rn_dig5, rn_dig4) VALUES
  (1, 'QT-', '', 'yy-', '0000', 'QT-68-0000', '', '68'),
  (2, 'DN-', '', 'yy-', '0000', 'DN-68-0000', '', '68'),
  (3, 'IV-', '', 'yy-', '0000', 'IV-68-0000', '', '68'),
  (4, 'PO-', '', 'yy-', '0000', 'PO-68-0000', '', '68'),
  (5, 'BL-', '', 'yy-', '0000', 'BL-68-0000', '', '68'),
  (6, 'RC-', '', 'yy-', '0000', 'RC-68-0000', '', '68');
-- People: departments, employees (never deleted; a leaver keeps status '1'), one row of time
-- stamps per working employee and day, and the one preset row of pay settings. Rows are inserted
-- by position, so the column order is part of the format.
CREATE TABLE IF NOT EXISTS depart (
  dp_id VARCHAR(2) NOT NULL,
  dp_desc VARCHAR(100) NOT NULL DEFAULT '',
  PRIMARY KEY (dp_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
CREATE TABLE IF NOT EXISTS employee (
  ep_id VARCHAR(4) NOT NULL,
  ep_name VARCHAR(100) NOT NULL DEFAULT '',
  ep_dp_id VARCHAR(2) NOT NULL DEFAULT '',
  ep_address VARCHAR(255) NOT NULL DEFAULT '',
  ep_cardid VARCHAR(13) NOT NULL DEFAULT '',
  ep_birth VARCHAR(10) NOT NULL DEFAULT '',
  ep_sex VARCHAR(1) NOT NULL DEFAULT 'M',
  ep_ent VARCHAR(10) NOT NULL DEFAULT '',
  ep_tell VARCHAR(50) NOT NULL DEFAULT '',
  ep_position VARCHAR(100) NOT NULL DEFAULT '',
  ep_salary DECIMAL(12,2) NOT NULL DEFAULT 0,
  ep_typ_salary VARCHAR(1) NOT NULL DEFAULT 'M',
  ep_status VARCHAR(1) NOT NULL DEFAULT '0',
  -- Saved at several desks: the version its window read, who saved last and when (src/base/RecordVersion).
  ep_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ep_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ep_savedat DATETIME NULL INVISIBLE,
  ep_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (ep_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
CREATE TABLE IF NOT EXISTS stamp (
  st_no INT NOT NULL,
  st_ep_id VARCHAR(4) NOT NULL,
  st_date DATE NOT NULL,
  st_site VARCHAR(255) NOT NULL DEFAULT '',
  st_work DECIMAL(8,2) NOT NULL DEFAULT 0,
  st_ot DECIMAL(8,2) NOT NULL DEFAULT 0,
  st_pay DECIMAL(12,2) NOT NULL DEFAULT 0,
  st_loan DECIMAL(12,2) NOT NULL DEFAULT 0,
  st_comment VARCHAR(255) NOT NULL DEFAULT '',
  -- A day's sheet is saved at several desks: each stamp keeps its own version (src/base/RecordVersion).
  st_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  st_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  st_savedat DATETIME NULL INVISIBLE,
  st_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (st_no),
  UNIQUE KEY stamp_day (st_ep_id, st_date),
  KEY stamp_date (st_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
CREATE TABLE IF NOT EXISTS payset (
  ps_no VARCHAR(2) NOT NULL,
  ps_ot DECIMAL(10,2) NOT NULL DEFAULT 0,
  ps_term INT NOT NULL DEFAULT 0,
  ps_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ps_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ps_savedat DATETIME NULL INVISIBLE,
  ps_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (ps_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT IGNORE INTO payset (ps_no, ps_ot, ps_term) VALUES ('1', 0, 2);

-- ---------------------------------------------------------------------------------------------
-- Job workspace: the catalogue groups and work types with their pictures, stored jobs, the
-- customers and suppliers the job window reads, and the preset building pictures. Columns stand
-- in the order rows are inserted by position.

-- Catalogue groups (ig_key three characters) and their work types (im_key: group key, job type
-- code, two digits). Pictures are kept as bytes; ig_src / im_inp are the names they had as files.
CREATE TABLE IF NOT EXISTS imggroup (
  ig_no INT NOT NULL,
  ig_key VARCHAR(3) NOT NULL,
  ig_src VARCHAR(255) NOT NULL DEFAULT '',
  ig_desc VARCHAR(255) NOT NULL DEFAULT '',
  ig_img LONGBLOB NULL,
  ig_sort INT NOT NULL DEFAULT 0,
  ig_thickset VARCHAR(1) NOT NULL DEFAULT '0',
  ig_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  ig_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  ig_savedat DATETIME NULL INVISIBLE,
  ig_movedin VARCHAR(36) NULL INVISIBLE,
  -- Where the group was first made, as xp_origin.
  ig_origin VARCHAR(256) NOT NULL DEFAULT '' INVISIBLE,
  PRIMARY KEY (ig_no),
  UNIQUE KEY (ig_key),
  KEY (ig_sort)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS images (
  im_no INT NOT NULL,
  im_group VARCHAR(3) NOT NULL,
  im_key VARCHAR(6) NOT NULL,
  im_inp VARCHAR(255) NOT NULL DEFAULT '',
  im_desc VARCHAR(255) NOT NULL DEFAULT '',
  im_img LONGBLOB NULL,
  im_sort INT NOT NULL DEFAULT 0,
  im_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  im_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  im_savedat DATETIME NULL INVISIBLE,
  im_movedin VARCHAR(36) NULL INVISIBLE,
  -- Where the work type was first made, as xp_origin.
  im_origin VARCHAR(256) NOT NULL DEFAULT '' INVISIBLE,
  PRIMARY KEY (im_no),
  UNIQUE KEY (im_key),
  KEY (im_group, im_sort)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Stored jobs: header values and the job snapshot (jh_profile). jh_no and jh_running are drawn
-- under the lock of runningid row 1 in the save's transaction; jh_no above every number ever given
-- (keymark), so a job deleted never lends its number to the next.
CREATE TABLE IF NOT EXISTS jobhist (
  jh_no INT NOT NULL,
  jh_cs_id VARCHAR(20) NOT NULL DEFAULT '',
  jh_running VARCHAR(150) NOT NULL DEFAULT '',
  jh_jobname VARCHAR(255) NOT NULL DEFAULT '',
  jh_jobamt DECIMAL(19,4) NOT NULL DEFAULT 0,
  jh_upcost INT NOT NULL DEFAULT 0,
  jh_jobdate VARCHAR(10) NOT NULL DEFAULT '',
  jh_user VARCHAR(255) NOT NULL DEFAULT '',
  jh_status VARCHAR(1) NOT NULL DEFAULT '1',
  jh_payterm INT NOT NULL DEFAULT 0,
  jh_tax3 INT NOT NULL DEFAULT 0,
  jh_tax7 INT NOT NULL DEFAULT 0,
  jh_warr INT NOT NULL DEFAULT 0,
  jh_spare1 VARCHAR(255) NOT NULL DEFAULT '',
  jh_spare2 VARCHAR(255) NOT NULL DEFAULT '',
  jh_profile LONGTEXT NOT NULL,
  jh_comment TEXT NULL,
  jh_produce VARCHAR(1) NOT NULL DEFAULT '0',
  -- 1 while rows of the stored job wait for a price run: jh_jobamt is then what the rows add up
  -- to, but no budget to take; 0 when every row was priced.
  jh_waiting TINYINT NOT NULL DEFAULT 0,
  -- The version of the snapshot's meaning (job/JobSnapshot.h kSnapshotVersion): 0 for a job stored
  -- by an earlier program, whose ceiling and cladding rows counted their last work set's count as
  -- the row's quantity; it is read the earlier way when the job is opened.
  jh_snapver INT NOT NULL DEFAULT 0,
  -- The snapshot's MD5, kept by the server with the row: keyname lists the keys it names.
  jh_profile_md5 CHAR(32) AS (md5(jh_profile)) PERSISTENT INVISIBLE,
  -- The version a window read the row at, moved on by every save that checks it, and who
  -- made that save and when (src/base/RecordVersion).
  jh_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  jh_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  jh_savedat DATETIME NULL INVISIBLE,
  jh_movedin VARCHAR(36) NULL INVISIBLE,
  -- The same for the project's pay schedule (payterm and the terms of this row), which its own
  -- window saves apart from the job.
  jh_pay_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  jh_pay_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  jh_pay_savedat DATETIME NULL INVISIBLE,
  jh_pay_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (jh_no),
  KEY (jh_cs_id),
  KEY (jh_running),
  KEY jh_profile_md5 (jh_profile_md5)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Customers: cs_id is the code the rest of the system refers to; cs_dis the bill discount in %.
CREATE TABLE IF NOT EXISTS customer (
  cs_no INT NOT NULL,
  cs_id VARCHAR(20) NOT NULL,
  cs_dis DECIMAL(7,2) NOT NULL DEFAULT 0,
  cs_distmp DECIMAL(7,2) NOT NULL DEFAULT 0,
  cs_comp VARCHAR(255) NOT NULL DEFAULT '',
  cs_name VARCHAR(255) NOT NULL DEFAULT '',
  cs_add TEXT NULL,
  cs_tell VARCHAR(100) NOT NULL DEFAULT '',
  cs_image LONGBLOB NULL,
  cs_tax VARCHAR(13) NOT NULL DEFAULT '',
  -- The version a window read the row at, moved on by every save that checks it, and who
  -- made that save and when (src/base/RecordVersion).
  cs_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  cs_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  cs_savedat DATETIME NULL INVISIBLE,
  cs_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (cs_no),
  UNIQUE KEY (cs_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS supplier (
  sp_no INT NOT NULL,
  sp_id VARCHAR(50) NOT NULL DEFAULT '',
  sp_comp VARCHAR(255) NOT NULL DEFAULT '',
  sp_add TEXT NULL,
  sp_tell VARCHAR(100) NOT NULL DEFAULT '',
  sp_tax VARCHAR(20) NOT NULL DEFAULT '',
  -- The version a window read the row at, moved on by every save that checks it, and who
  -- made that save and when (src/base/RecordVersion).
  sp_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  sp_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  sp_savedat DATETIME NULL INVISIBLE,
  sp_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (sp_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Preset building pictures (no writer in the program).
CREATE TABLE IF NOT EXISTS buildimg (
  bd_no INT NOT NULL,
  bd_key VARCHAR(50) NOT NULL,
  bd_inp VARCHAR(255) NOT NULL DEFAULT '',
  bd_desc VARCHAR(255) NOT NULL DEFAULT '',
  bd_img LONGBLOB NULL,
  PRIMARY KEY (bd_no),
  UNIQUE KEY (bd_key)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
-- The two standard texts of the quotation: pd_no '1' the payment conditions, '2' the price
-- validity. The program only updates them.
CREATE TABLE IF NOT EXISTS printd (
  pd_no VARCHAR(2) NOT NULL,
  pd_desc TEXT NOT NULL,
  PRIMARY KEY (pd_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT IGNORE INTO printd (pd_no, pd_desc) VALUES
  ('1', 'มัดจำ 50% เมื่อตกลงสั่งงาน ส่วนที่เหลือชำระเมื่อติดตั้งแล้วเสร็จ'),
  ('2', 'ยืนราคา 30 วัน นับจากวันที่เสนอราคา');

-- Cash book: one row per entry of a company profile's takings and payments. cb_date is
-- "yyyy-mm-dd" with the year in the Buddhist era, whatever the desk's calendar (desks show and take
-- their own); cb_comp the profile's cp_no as text.
-- cb_no: above the largest ever given (keymark), under lock in the saving transaction.
CREATE TABLE IF NOT EXISTS cashbook (
  cb_no INT NOT NULL,
  cb_date VARCHAR(10) NOT NULL DEFAULT '',
  cb_desc VARCHAR(255) NOT NULL DEFAULT '',
  cb_income DECIMAL(19,4) NOT NULL DEFAULT 0,
  cb_payment DECIMAL(19,4) NOT NULL DEFAULT 0,
  cb_other DECIMAL(19,4) NOT NULL DEFAULT 0,
  cb_comment VARCHAR(255) NOT NULL DEFAULT '',
  cb_user VARCHAR(255) NOT NULL DEFAULT '',
  cb_comp VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (cb_no),
  KEY (cb_comp, cb_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Closings of a cash-book month: the month's totals and the balance a later month brings forward.
-- Numbered from 0, then above the largest number ever given (keymark), drawn under lock; one row per company and month; cb_date the month's last
-- day, the year in the Buddhist era as cashbook's.
CREATE TABLE IF NOT EXISTS cashbalance (
  cb_no INT NOT NULL,
  cb_date VARCHAR(10) NOT NULL DEFAULT '',
  cb_income DECIMAL(19,4) NOT NULL DEFAULT 0,
  cb_payment DECIMAL(19,4) NOT NULL DEFAULT 0,
  cb_balance DECIMAL(19,4) NOT NULL DEFAULT 0,
  cb_user VARCHAR(255) NOT NULL DEFAULT '',
  cb_comp VARCHAR(10) NOT NULL DEFAULT '',
  PRIMARY KEY (cb_no),
  KEY (cb_comp, cb_date)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Sale bills: the counter sale and the billing window's tax invoices and receipts. Rows are
-- inserted by position, so the column order is part of the format. Keys are the largest
-- stored number plus one, drawn under lock in the storing transaction; jp_no runs over all
-- bills, so it needs more than 16 bits.
CREATE TABLE IF NOT EXISTS jobsale (
  js_no INT NOT NULL,
  js_cs_id VARCHAR(20) NOT NULL DEFAULT '',
  js_running2 VARCHAR(50) NOT NULL DEFAULT '',
  js_time VARCHAR(20) NOT NULL DEFAULT '',
  js_saleamt DECIMAL(19,4) NOT NULL DEFAULT 0,
  js_saledate VARCHAR(30) NOT NULL DEFAULT '',
  js_user VARCHAR(255) NOT NULL DEFAULT '',
  js_flag VARCHAR(10) NOT NULL DEFAULT '0',
  js_tax7 DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (js_no),
  KEY (js_saledate)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS jobpos (
  jp_no INT NOT NULL,
  jp_js_no INT NOT NULL,
  jp_running VARCHAR(50) NOT NULL DEFAULT '',
  jp_table VARCHAR(20) NOT NULL DEFAULT '',
  jp_field VARCHAR(50) NOT NULL DEFAULT '',
  jp_desc TEXT NULL,
  jp_qty DECIMAL(19,4) NOT NULL DEFAULT 0,
  jp_price DECIMAL(19,4) NOT NULL DEFAULT 0,
  jp_discount DECIMAL(9,4) NOT NULL DEFAULT 0,
  jp_amount DECIMAL(19,4) NOT NULL DEFAULT 0,
  jp_vat DECIMAL(19,4) NOT NULL DEFAULT 0,
  jp_vatflag VARCHAR(5) NOT NULL DEFAULT '',
  jp_cs_id VARCHAR(20) NOT NULL DEFAULT '',
  PRIMARY KEY (jp_no),
  KEY (jp_js_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The tax invoice printed for a counter-sale bill that was stored under another number first
-- (a temporary delivery note): the invoice's number, drawn once from runningid row 3 and kept
-- with the bill, so the bill lists show it and a reprint carries the same number. A bill first
-- stored as a tax invoice has its number in js_running2 and no row here. jt_date is when the
-- invoice was issued ("yyyy-mm-dd hh:mm:ss", as js_saledate): its paper and every reprint carry it.
CREATE TABLE IF NOT EXISTS jobsaletax (
  jt_js_no INT NOT NULL,
  jt_running VARCHAR(50) NOT NULL,
  jt_date VARCHAR(19) NULL INVISIBLE,
  PRIMARY KEY (jt_js_no),
  UNIQUE KEY (jt_running)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- What is left of a part whose unit a cut sale has opened, in the part's sub-units.
CREATE TABLE IF NOT EXISTS partstock (
  ps_no INT NOT NULL,
  ps_pt_field VARCHAR(50) NOT NULL DEFAULT '',
  ps_quatity DECIMAL(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (ps_no),
  UNIQUE KEY (ps_pt_field)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Shared notes of the counter sale: row "1" the sale window's usage notes, row "2" the help text
-- of its search window. Only these two rows exist; the windows rewrite their own.
CREATE TABLE IF NOT EXISTS memmo (
  mm_no VARCHAR(5) NOT NULL,
  mm_desc TEXT NULL,
  PRIMARY KEY (mm_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT IGNORE INTO memmo (mm_no, mm_desc) VALUES ('1', NULL), ('2', NULL);
-- Progress-payment schedules: one row per term of a project's saved schedule (the project is
-- jh_running of jobhist), and each plan text used for a project, stored once. Rows are inserted
-- by position, so the column order is part of the format; numbers are above the largest ever given (keymark),
-- drawn under lock in the saving transaction.
CREATE TABLE IF NOT EXISTS payterm (
  pt_no INT NOT NULL,
  pt_plan VARCHAR(255) NOT NULL DEFAULT '',
  pt_extra VARCHAR(255) NOT NULL DEFAULT '',
  pt_term INT NOT NULL DEFAULT 0,
  pt_jh_running VARCHAR(150) NOT NULL DEFAULT '',
  pt_date VARCHAR(10) NOT NULL DEFAULT '',
  pt_detail VARCHAR(255) NOT NULL DEFAULT '',
  pt_invoice DECIMAL(19,4) NOT NULL DEFAULT 0,
  pt_percent DECIMAL(19,4) NOT NULL DEFAULT 0,
  pt_status INT NOT NULL DEFAULT 0,
  PRIMARY KEY (pt_no),
  KEY (pt_jh_running)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS payplan (
  pp_no INT NOT NULL,
  pp_jh_running VARCHAR(150) NOT NULL DEFAULT '',
  pp_plan VARCHAR(255) NOT NULL DEFAULT '',
  PRIMARY KEY (pp_no),
  KEY (pp_jh_running)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The largest key ever given in each numbered list ("table.column", and a condition's values
-- after ":"), written in the transaction that stores the record: keys are given above it, so a
-- key is never given again after its record is deleted while a design, an off-cut or a stored
-- job may still name it.
CREATE TABLE IF NOT EXISTS keymark (
  km_list VARCHAR(100) NOT NULL,
  km_top BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (km_list)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The keys each stored text that names catalogue keys (a stored job's snapshot, a design's piece
-- records) names, one row a key, under the text's MD5 (the text's table keeps it in an indexed
-- column) and the text's column and reader. A full list asks
-- which of its free numbers a live text names through the indexes, without reading the texts. A
-- text changed or deleted leaves rows that no live hash joins any more.
CREATE TABLE IF NOT EXISTS keyname (
  kn_source VARCHAR(100) NOT NULL,
  kn_hash CHAR(32) NOT NULL,
  kn_list VARCHAR(100) NOT NULL,
  kn_key VARCHAR(100) NOT NULL,
  PRIMARY KEY (kn_source, kn_list, kn_key, kn_hash)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The stored texts whose keys keyname holds (a text may name none).
CREATE TABLE IF NOT EXISTS keyread (
  kr_source VARCHAR(100) NOT NULL,
  kr_hash CHAR(32) NOT NULL,
  PRIMARY KEY (kr_source, kr_hash)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The stores of the last days, each by the token its window made when the clerk pressed save,
-- written in the store's own transaction: a store whose commit was never answered is found here
-- by the next connection (stored, or to be run again), so that a second press never stores a
-- second record. Rows older than a fortnight are removed by later stores.
CREATE TABLE IF NOT EXISTS writetoken (
  wt_token CHAR(36) NOT NULL,
  wt_kind VARCHAR(20) NOT NULL,
  wt_key TEXT NOT NULL DEFAULT '',
  wt_number VARCHAR(60) NOT NULL DEFAULT '',
  wt_made DATETIME NOT NULL,
  PRIMARY KEY (wt_token),
  KEY (wt_made)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The schema version of this company database: the number of the last upgrade step of
-- schema/upgrade/company it holds (scripts/db upgrade runs the later ones). A database made from
-- this file is of the current version; the program refuses one newer than itself.
CREATE TABLE IF NOT EXISTS schemaversion (
  sv_no INT NOT NULL,
  sv_version INT NOT NULL DEFAULT 0,
  PRIMARY KEY (sv_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT IGNORE INTO schemaversion (sv_no, sv_version) VALUES (1, 44);
-- The upgrade steps applied to this database and when, one row each, written by the upgrade as it
-- applies them: what a record stored before or after a step meant is told by them (a database made
-- from this file holds every step, and none applied).
CREATE TABLE IF NOT EXISTS schemastep (
  ss_step INT NOT NULL,
  ss_applied DATETIME NOT NULL,
  PRIMARY KEY (ss_step)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
