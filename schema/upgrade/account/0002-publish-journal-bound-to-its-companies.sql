-- An entry of the design publish journal belongs to its publish's list of companies (dj_list: the
-- SHA-256 of the company database names in code-point order joined by ","): only a save over that
-- same list finishes it. An entry written before has the list of the companies its rows name.
ALTER TABLE designpub ADD COLUMN IF NOT EXISTS dj_list VARCHAR(64) NOT NULL DEFAULT '' AFTER dj_db;
ALTER TABLE designpub ADD KEY IF NOT EXISTS dj_list (dj_list, dj_jobid);
UPDATE designpub d
  JOIN (SELECT dj_jobid,
               SHA2(GROUP_CONCAT(dj_db ORDER BY dj_db COLLATE utf8mb4_bin SEPARATOR ','), 256) AS l
          FROM designpub WHERE dj_list = '' GROUP BY dj_jobid) g ON g.dj_jobid = d.dj_jobid
   SET d.dj_list = g.l
 WHERE d.dj_list = '';
