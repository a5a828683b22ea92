-- The account database: logins and their settings, rights catalogue, login audit, version notice.
SET NAMES utf8mb4;

CREATE TABLE IF NOT EXISTS db2go (
  d2_no INT NOT NULL DEFAULT 0,
  d2_musra VARCHAR(60) NOT NULL,
  d2_passw VARCHAR(255) NOT NULL DEFAULT '',
  d2_smvch VARCHAR(255) NOT NULL DEFAULT '',
  d2_name VARCHAR(120) NOT NULL DEFAULT '',
  d2_admin VARCHAR(1) NOT NULL DEFAULT 'N',
  d2_oem VARCHAR(30) NOT NULL DEFAULT '0',
  d2_db VARCHAR(64) NOT NULL DEFAULT '',
  d2_alth VARCHAR(255) NOT NULL DEFAULT '',
  d2_menuhide VARCHAR(255) NOT NULL DEFAULT '',
  d2_language INT NOT NULL DEFAULT 1,
  d2_pos VARCHAR(10) NOT NULL DEFAULT '0',
  d2_metrestr VARCHAR(10) NOT NULL DEFAULT 'ซม.',
  d2_metremulti SMALLINT NOT NULL DEFAULT 1,
  d2_metremultix SMALLINT NOT NULL DEFAULT 10,
  d2_metresqu DECIMAL(19,4) NOT NULL DEFAULT 100,
  d2_status VARCHAR(1) NOT NULL DEFAULT '0',
  d2_lastlogin VARCHAR(19) NULL,
  d2_ver VARCHAR(40) NULL,
  PRIMARY KEY (d2_musra)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The audit: time stamp, login name as typed, result, source; rows are inserted positionally.
CREATE TABLE IF NOT EXISTS db2log (
  dl_time VARCHAR(19) NOT NULL,
  dl_user VARCHAR(60) NOT NULL,
  dl_result VARCHAR(10) NOT NULL,
  dl_source VARCHAR(20) NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS db2ver (
  dv_no VARCHAR(5) NOT NULL,
  dv_ver VARCHAR(40) NULL,
  dv_link VARCHAR(255) NULL,
  PRIMARY KEY (dv_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS db2update (
  du_no INT NOT NULL,
  du_id VARCHAR(5) NOT NULL,
  du_detail VARCHAR(255) NULL,
  PRIMARY KEY (du_id, du_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS dbpermis (
  dp_no INT NOT NULL,
  dp_tag VARCHAR(20) NOT NULL DEFAULT '',
  dp_desc VARCHAR(120) NOT NULL DEFAULT '',
  PRIMARY KEY (dp_no)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

-- The current version: a login of this build sees no notice.
INSERT INTO db2ver (dv_no, dv_ver, dv_link) VALUES ('1', NULL, '');
