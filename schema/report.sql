-- Report/Data.db: the staging tables of the printed documents. Each print routine empties and
-- refills its own tables before rendering; areas add theirs below.
CREATE TABLE IF NOT EXISTS rptinfo (name TEXT PRIMARY KEY, value TEXT);
