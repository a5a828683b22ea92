-- The account database keeps the tokens of its stores (a credit entry), as every company does.
CREATE TABLE IF NOT EXISTS writetoken (
  wt_token CHAR(36) NOT NULL,
  wt_kind VARCHAR(20) NOT NULL,
  wt_key TEXT NOT NULL DEFAULT '',
  wt_number VARCHAR(60) NOT NULL DEFAULT '',
  wt_made DATETIME NOT NULL,
  PRIMARY KEY (wt_token),
  KEY (wt_made)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
