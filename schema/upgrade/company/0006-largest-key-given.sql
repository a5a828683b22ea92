-- The largest key ever given per numbered list. A database upgraded keeps none yet: the program
-- starts each list from the largest key that the list or anything referring to it names, the
-- first time it draws one.
CREATE TABLE IF NOT EXISTS keymark (
  km_list VARCHAR(100) NOT NULL,
  km_top BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (km_list)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- What the stored texts name, kept by the texts' hashes (filled as lists are searched).
CREATE TABLE IF NOT EXISTS keytext (
  kt_source VARCHAR(100) NOT NULL,
  kt_hash CHAR(32) NOT NULL,
  kt_keys MEDIUMTEXT NOT NULL,
  PRIMARY KEY (kt_source, kt_hash)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
