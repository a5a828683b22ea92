-- Report/Data.db: the staging tables of the printed documents. Each print routine empties and
-- refills its own tables before rendering; areas add theirs below.
CREATE TABLE IF NOT EXISTS rptinfo (name TEXT PRIMARY KEY, value TEXT);
-- Monthly pay statement: the working employees (and those of every staged stamp), the month's
-- stamps of everybody (advance before overtime, as the template reads them) and the overtime rate.
CREATE TABLE IF NOT EXISTS employee (ep_id TEXT, ep_name TEXT, ep_ent TEXT, ep_salary REAL, ep_typ_salary TEXT, ep_typ_word TEXT);
CREATE TABLE IF NOT EXISTS stamp (st_ep_id TEXT, st_date TEXT, st_site TEXT, st_work REAL, st_pay REAL, st_ot REAL, st_loan REAL, st_comment TEXT);
CREATE TABLE IF NOT EXISTS overtime (ps_ot REAL);
