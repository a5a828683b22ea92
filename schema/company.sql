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
