-- The largest key ever given in each numbered list of the account database (a credit entry), as
-- every company keeps its own: a number once given is not given again after its record is deleted.
CREATE TABLE IF NOT EXISTS keymark (
  km_list VARCHAR(100) NOT NULL,
  km_top BIGINT NOT NULL DEFAULT 0,
  PRIMARY KEY (km_list)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
