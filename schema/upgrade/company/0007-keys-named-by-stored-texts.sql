-- The keys each stored text names (a stored job's snapshot, a design's piece records), one row a
-- key under the text's MD5, which each row of those tables keeps in an indexed column the server
-- computes with the row (so a job saved or deleted changes it in the same transaction): a full
-- list asks which of its free numbers a live text names through the index instead of reading and
-- hashing every text at each draw. keytext kept the same in one text per hash, which had to be
-- read whole.
ALTER TABLE jobhist ADD COLUMN IF NOT EXISTS jh_profile_md5 CHAR(32) AS (md5(jh_profile)) PERSISTENT INVISIBLE;
ALTER TABLE jobhist ADD INDEX IF NOT EXISTS jh_profile_md5 (jh_profile_md5);
ALTER TABLE jobitem ADD COLUMN IF NOT EXISTS ji_source_md5 CHAR(32) AS (md5(ji_source)) PERSISTENT INVISIBLE;
ALTER TABLE jobitem ADD INDEX IF NOT EXISTS ji_source_md5 (ji_source_md5);

CREATE TABLE IF NOT EXISTS keyname (
  kn_source VARCHAR(100) NOT NULL,
  kn_hash CHAR(32) NOT NULL,
  kn_list VARCHAR(100) NOT NULL,
  kn_key VARCHAR(100) NOT NULL,
  PRIMARY KEY (kn_source, kn_list, kn_key, kn_hash)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The stored texts whose keys keyname holds (a text may name none).
CREATE TABLE IF NOT EXISTS keyread (
  kr_source VARCHAR(100) NOT NULL,
  kr_hash CHAR(32) NOT NULL,
  PRIMARY KEY (kr_source, kr_hash)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

DROP TABLE IF EXISTS keytext;
