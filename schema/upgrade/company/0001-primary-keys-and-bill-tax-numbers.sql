-- Every table has a primary key (a replicated server needs one), invisible to positional reads
-- and inserts; the tax-invoice numbers of counter-sale bills stored first under another number.
ALTER TABLE jobetc ADD COLUMN IF NOT EXISTS jp_key BIGINT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
ALTER TABLE aluplus ADD COLUMN IF NOT EXISTS al_key INT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
ALTER TABLE curadjust ADD COLUMN IF NOT EXISTS cd_key INT NOT NULL AUTO_INCREMENT INVISIBLE PRIMARY KEY;
CREATE TABLE IF NOT EXISTS jobsaletax (
  jt_js_no INT NOT NULL,
  jt_running VARCHAR(50) NOT NULL,
  PRIMARY KEY (jt_js_no),
  UNIQUE KEY (jt_running)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
