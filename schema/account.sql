-- The account database: logins and their settings, rights catalogue, login audit, version notice.
SET NAMES utf8mb4;

CREATE TABLE IF NOT EXISTS db2go (
  d2_no INT NOT NULL DEFAULT 0,
  d2_musra VARCHAR(60) NOT NULL,
  d2_passw VARCHAR(255) NOT NULL DEFAULT '',
  d2_smvch VARCHAR(255) NOT NULL DEFAULT '',
  d2_name VARCHAR(120) NOT NULL DEFAULT '',
  d2_admin VARCHAR(1) NOT NULL DEFAULT 'N',
  d2_oem VARCHAR(30) NOT NULL DEFAULT '0',
  d2_db VARCHAR(64) NOT NULL DEFAULT '',
  d2_alth VARCHAR(255) NOT NULL DEFAULT '',
  d2_menuhide VARCHAR(255) NOT NULL DEFAULT '',
  d2_language INT NOT NULL DEFAULT 1,
  d2_pos VARCHAR(10) NOT NULL DEFAULT '0',
  d2_metrestr VARCHAR(10) NOT NULL DEFAULT 'ซม.',
  d2_metremulti SMALLINT NOT NULL DEFAULT 1,
  d2_metremultix SMALLINT NOT NULL DEFAULT 10,
  d2_metresqu DECIMAL(19,4) NOT NULL DEFAULT 100,
  d2_status VARCHAR(1) NOT NULL DEFAULT '0',
  d2_lastlogin VARCHAR(19) NULL,
  d2_ver VARCHAR(40) NULL,
  d2_alth_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  d2_alth_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  d2_alth_savedat DATETIME NULL INVISIBLE,
  d2_alth_movedin VARCHAR(36) NULL INVISIBLE,
  d2_metre_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  d2_metre_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  d2_metre_savedat DATETIME NULL INVISIBLE,
  d2_metre_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (d2_musra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The audit: time stamp, login name as typed, result, source; rows are inserted positionally.
CREATE TABLE IF NOT EXISTS db2log (
  dl_time VARCHAR(19) NOT NULL,
  dl_user VARCHAR(60) NOT NULL,
  dl_result VARCHAR(10) NOT NULL,
  dl_source VARCHAR(20) NOT NULL,
  -- A key of its own, invisible to SELECT * and to positional inserts: a replicated server
  -- (Galera) needs a primary key on every table.
  dl_id BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS db2ver (
  dv_no VARCHAR(5) NOT NULL,
  dv_ver VARCHAR(40) NULL,
  dv_link VARCHAR(255) NULL,
  PRIMARY KEY (dv_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS db2update (
  du_no INT NOT NULL,
  du_id VARCHAR(5) NOT NULL,
  du_detail VARCHAR(255) NULL,
  PRIMARY KEY (du_id, du_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS dbpermis (
  dp_no INT NOT NULL,
  dp_tag VARCHAR(20) NOT NULL DEFAULT '',
  dp_desc VARCHAR(120) NOT NULL DEFAULT '',
  PRIMARY KEY (dp_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The current version: a login of this build sees no notice.
INSERT INTO db2ver (dv_no, dv_ver, dv_link) VALUES ('1', NULL, '');

-- Users and rights: the catalogue of rights, codes 1..49 without gaps (the n-th row in dp_no order
-- has code n); the tag names the command or column the code governs.
INSERT IGNORE INTO dbpermis (dp_no, dp_tag, dp_desc) VALUES
  (1, 'mnuFileOpen', 'เปิด'),
  (2, 'mnuFileJob', 'บันทึก / บันทึกเป็น...'),
  (3, 'mnuFileSale', 'ขายหน้าร้าน'),
  (4, 'mnuSettingProfile', 'เพิ่มกลุ่ม/โปรไฟล์เส้นอลูมิเนียม, เพิ่มแบรนด์หรือกลุ่มงาน, เพิ่มรูปหรือชนิดแบบงาน'),
  (5, 'mnuSettingLength', 'แก้ไขชื่อและตั้งค่าความยาวอลูมิเนียม/ปริมาณต่อหน่วยอุปกรณ์'),
  (6, 'mnuSetMaker', 'กำหนดกำไรและค่าแรงการทำงาน'),
  (7, 'mnuAluPrice', 'ราคาและสต๊อกอลูมิเนียม/กระจก/อุปกรณ์'),
  (8, 'mnuDataShop', 'ร้าน/บริษัท/ห้างหุ้นส่วน'),
  (9, 'mnuDataCust', 'ข้อมูลลูกค้า'),
  (10, 'mnuDataUse', 'กำหนดสิทธิ์ใช้งาน'),
  (11, 'mnuDataCurrency', 'ปรับข้อมูลผลรวมตัวเลข'),
  (12, 'mnuDataDigit', 'กำหนดเลขที่เอกสารใบเสนอราคา'),
  (13, 'mnuExportCost', 'รายงานรายละเอียดต้นทุนงาน'),
  (14, 'cmdPrice', 'คำนวณราคา'),
  (15, 'cmdSupply', 'คำนวณวัสดุ'),
  (16, 'cmdCut', 'คำนวณตัดผลิต'),
  (17, 'cmdPricePrint', 'พิมพ์ใบเสนอราคา'),
  (18, 'cmdAluPrint', 'พิมพ์รายการอลูมิเนียม'),
  (19, 'cmdPartPrint', 'พิมพ์รายการอุปกรณ์'),
  (20, 'cmdGlsPrint', 'พิมพ์รายการกระจก'),
  (21, 'cmdPrintDetail', 'พิมพ์รายการผลิต'),
  (22, 'mfgPrice6', 'แสดงต้นทุนต่อชุด'),
  (23, 'mfgPrice7', 'แสดงค่าแรงต่อชุด'),
  (24, 'mfgPrice8', 'แสดงกำไรต่อชุด'),
  (25, 'mnuSettingMetre', 'ตั้งค่าหน่วยวัด (งานกระจกอลูมิเนียม)'),
  (26, 'mnuDataEmpStamp', 'บันทึกเวลางาน/เงินเบิก ประจำวัน, ค่าตอบแทนทำงานนอกเวลา (OT)'),
  (27, 'mnuDataEmpAddEmp', 'เพิ่มประวัติ/แก้ไขข้อมูลพนักงาน'),
  (28, 'mnuDataEmpDept', 'เพิ่มแผนกงาน'),
  (29, 'mnuJobNameProfile', 'เพิ่มแบบงาน'),
  (30, 'mnuJobNameEditProf', 'แก้ไขแบบงาน'),
  (31, 'mnuJobNameEdit', 'เปลี่ยนชื่อแบบงาน'),
  (32, 'mnuSettingEditProf', 'แก้ไขชื่อกลุ่ม/โปรไฟล์'),
  (33, 'mnuSettingAluWeight', 'ตั้งค่าน้ำหนักอลูมิเนียม'),
  (34, 'mnuSettingGypsum', 'งานฝ้าเพดาน'),
  (35, 'mnuSettingComposite', 'งานแผ่น Composite'),
  (36, 'mnuSettingAluColor', 'เพิ่มเฉดสี/ความหนาเส้นอลูมิเนียม'),
  (37, 'mnuSettingAddPart', 'เพิ่มกลุ่ม/รายการอุปกรณ์'),
  (38, 'mnuSettingGlass', 'เพิ่มกลุ่ม/ชนิดกระจก-วัสดุแผ่น'),
  (39, 'none', '(สำรอง)'),
  (40, 'mnuFileSale40', 'ขายหน้าร้าน (ไม่อนุญาต แต่แสดงเมนู)'),
  (41, 'mnuDataCashBook', 'บัญชีรายรับ-รายจ่าย'),
  (42, 'mnuExportBOQ', 'รายงานบัญชีถอดปริมาณวัสดุและแรงงาน (BOQ)'),
  (43, 'mnuWorkAgreement', 'สัญญาจ้างงาน'),
  (44, 'mnuQuarantee', 'สัญญารับประกันผลงาน'),
  (45, 'mnuBillingNote', 'ใบวางบิล/ใบแจ้งหนี้'),
  (46, 'mnuInvoice', 'ใบกำกับภาษี/ใบเสร็จรับเงิน'),
  (47, 'mnuReportSale', 'รายงานยอดขาย'),
  (48, 'mnuCredit', 'ข้อมูลประวัติแบล๊คลิส'),
  (49, 'mnuExportAddRpt', 'เพิ่มฟอร์มรายงาน');

-- The client-credit registry shared by every company: clients who left money unpaid. Rows are
-- inserted by position. cd_login decides who sees the reporter and may change an entry.
CREATE TABLE IF NOT EXISTS db2credit (
  cd_no INT NOT NULL,
  cd_name VARCHAR(255) NOT NULL DEFAULT '',
  cd_shop VARCHAR(255) NOT NULL DEFAULT '',
  cd_add TEXT NULL,
  cd_tell VARCHAR(100) NOT NULL DEFAULT '',
  cd_detail TEXT NULL,
  cd_image LONGBLOB NULL,
  cd_date VARCHAR(19) NOT NULL DEFAULT '',
  cd_regis VARCHAR(120) NOT NULL DEFAULT '',
  cd_login VARCHAR(60) NULL,
  cd_money DECIMAL(19,2) NOT NULL DEFAULT 0,
  cd_version BIGINT NOT NULL DEFAULT (unix_timestamp(now(6)) * 1000000) INVISIBLE,
  cd_savedby VARCHAR(255) NOT NULL DEFAULT '' INVISIBLE,
  cd_savedat DATETIME NULL INVISIBLE,
  cd_movedin VARCHAR(36) NULL INVISIBLE,
  PRIMARY KEY (cd_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- Designs being published to several company databases (the maintainer's save over its group):
-- one row per design id and company while the publish is not finished in every company. A later
-- save of the design over the same companies (another editor window, after a restart, edit mode)
-- finishes it under the same id, with the pricing defaults recorded here (maker mk_3 to mk_7) in
-- every company; the rows go when every company holds it. dj_list: the publish's list of
-- companies (SHA-256 hex of the database names in code-point order joined by ","); a save over
-- another list never reads the rows. dj_done: the company holds the design.
CREATE TABLE IF NOT EXISTS designpub (
  dj_jobid VARCHAR(20) NOT NULL,
  dj_db VARCHAR(64) NOT NULL,
  dj_list VARCHAR(64) NOT NULL DEFAULT '',
  dj_jobtype VARCHAR(6) NOT NULL DEFAULT '',
  dj_jobcode VARCHAR(60) NOT NULL DEFAULT '',
  dj_mk3 DECIMAL(14,4) NOT NULL DEFAULT 0,
  dj_mk4 DECIMAL(14,4) NOT NULL DEFAULT 0,
  dj_mk5 DECIMAL(14,4) NOT NULL DEFAULT 0,
  dj_mk6 DECIMAL(14,4) NOT NULL DEFAULT 0,
  dj_mk7 DECIMAL(14,4) NOT NULL DEFAULT 0,
  dj_done TINYINT NOT NULL DEFAULT 0,
  PRIMARY KEY (dj_jobid, dj_db),
  KEY (dj_jobtype, dj_jobcode),
  KEY dj_list (dj_list, dj_jobid)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The stores of the account database's own records (a credit entry) by the token of the press that
-- made them, as in every company database: a store whose commit was never answered is found here by
-- the next connection instead of being stored a second time.
CREATE TABLE IF NOT EXISTS writetoken (
  wt_token CHAR(36) NOT NULL,
  wt_kind VARCHAR(20) NOT NULL,
  wt_key TEXT NOT NULL DEFAULT '',
  wt_number VARCHAR(60) NOT NULL DEFAULT '',
  wt_made DATETIME NOT NULL,
  PRIMARY KEY (wt_token),
  KEY (wt_made)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The largest key ever given in each numbered list (a credit entry): keys are given above it, so
-- a number is never given again after its record is deleted.
CREATE TABLE IF NOT EXISTS keymark (
  km_list VARCHAR(100) NOT NULL,
  km_top BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (km_list)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The schema version of the account database: the number of the last upgrade step of
-- schema/upgrade/account it holds. A database made from this file is of the current version.
CREATE TABLE IF NOT EXISTS schemaversion (
  sv_no INT NOT NULL,
  sv_version INT NOT NULL DEFAULT 0,
  PRIMARY KEY (sv_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT IGNORE INTO schemaversion (sv_no, sv_version) VALUES (1, 8);
