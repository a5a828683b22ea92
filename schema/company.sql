-- A company database: catalogue, designs, jobs, sales, money, people. Each area adds its tables
-- in its own section below.
SET NAMES utf8mb4;

-- Designs: pricing defaults per design (the main window counts its rows).
CREATE TABLE IF NOT EXISTS maker (
  mk_id INT NOT NULL,
  mk_cod VARCHAR(8) NOT NULL DEFAULT '',
  PRIMARY KEY (mk_id),
  KEY (mk_cod)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- ---------------------------------------------------------------------------------------------
-- Application base: company settings (rounding step, label texts, company profiles).

-- The rounding step of prices per set: exactly one row, 0 (none), 10 or 100.
CREATE TABLE IF NOT EXISTS curadjust (
  cd_type INT NOT NULL DEFAULT 0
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
  PRIMARY KEY (cp_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT IGNORE INTO company (cp_no, cp_id, cp_comp, cp_name, cp_add, cp_tell, cp_tax, cp_fee, cp_bank)
  VALUES (1, '', '', '', '', '', 7, 0, NULL);
