-- The mark of a company database, written by the administration alone (newcompany, create and
-- upgrade) when it makes or upgrades a company: the program's account cannot create a table, so a
-- database that a login row names but the administration never made carries none, and is never
-- upgraded, granted, backed up or signed into as a company.
CREATE TABLE IF NOT EXISTS qv_company (
  cm_no INT NOT NULL,
  cm_db VARCHAR(64) NOT NULL,
  cm_marked DATETIME NOT NULL,
  PRIMARY KEY (cm_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT INTO qv_company (cm_no, cm_db, cm_marked) SELECT 1, DATABASE(), NOW() FROM DUAL
  WHERE NOT EXISTS (SELECT 1 FROM qv_company WHERE cm_no = 1);
