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

-- Document numbers: one row per document kind (1 quotation, 2 delivery note, 3 tax invoice,
-- 4 purchase order, 5 billing note / invoice, 6 receipt). Every row holds a format and the last
-- number issued; the rows are never inserted or deleted by the program. Every preset last number
-- ends in counter 0, so the first number drawn of each kind has counter 1.
CREATE TABLE IF NOT EXISTS runningid (
  rn_id INT NOT NULL,
  rn_dig1 VARCHAR(50) NOT NULL DEFAULT '',
  rn_digm VARCHAR(10) NOT NULL DEFAULT '',
  rn_dig2 VARCHAR(10) NOT NULL DEFAULT '',
  rn_dig3 VARCHAR(10) NOT NULL DEFAULT '',
  rn_running VARCHAR(80) NOT NULL DEFAULT '',
  rn_dig5 VARCHAR(2) NOT NULL DEFAULT '',
  rn_dig4 VARCHAR(4) NOT NULL DEFAULT '',
  PRIMARY KEY (rn_id)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
INSERT IGNORE INTO runningid (rn_id, rn_dig1, rn_digm, rn_dig2, rn_dig3, rn_running, rn_dig5, rn_dig4) VALUES
  (1, 'QT-', '', 'yy-', '0000', 'QT-68-0000', '', '68'),
  (2, 'DN-', '', 'yy-', '0000', 'DN-68-0000', '', '68'),
  (3, 'IV-', '', 'yy-', '0000', 'IV-68-0000', '', '68'),
  (4, 'PO-', '', 'yy-', '0000', 'PO-68-0000', '', '68'),
  (5, 'BL-', '', 'yy-', '0000', 'BL-68-0000', '', '68'),
  (6, 'RC-', '', 'yy-', '0000', 'RC-68-0000', '', '68');
