-- The stores of the last days by the token of the press that made them: a store whose commit was
-- never answered is found by the next connection instead of being stored a second time.
CREATE TABLE IF NOT EXISTS writetoken (
  wt_token CHAR(36) NOT NULL,
  wt_kind VARCHAR(20) NOT NULL,
  wt_key VARCHAR(60) NOT NULL DEFAULT '',
  wt_number VARCHAR(60) NOT NULL DEFAULT '',
  wt_made DATETIME NOT NULL,
  PRIMARY KEY (wt_token),
  KEY (wt_made)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
