-- Report/Data.db: the staging tables of the printed documents. Each print routine empties and
-- refills its own tables before rendering; areas add theirs below.
CREATE TABLE IF NOT EXISTS rptinfo (name TEXT PRIMARY KEY, value TEXT);
-- Material lists and purchase orders: the ticked rows of one material grid, numbered 1, 2, 3.
CREATE TABLE IF NOT EXISTS supply (num INTEGER, item TEXT, unitname TEXT, instock TEXT, quantity TEXT, unitprice REAL, discount REAL, amount REAL);
-- The company header every template with a company block reads: one row, num 1, only updated.
CREATE TABLE IF NOT EXISTS logocmp (num INTEGER PRIMARY KEY, company TEXT, address TEXT, tell TEXT,
  tax TEXT, taxid TEXT, bank TEXT, logo BLOB, sign BLOB);
INSERT OR IGNORE INTO logocmp (num) VALUES (1);
-- The item of the calculation detail (row 1) and, for the production prints, their own columns.
CREATE TABLE IF NOT EXISTS job (num INTEGER, item TEXT, image BLOB, horimg BLOB, verimg BLOB, note TEXT);
-- The lines of the calculation detail; an empty quantity or amount cell stays NULL.
CREATE TABLE IF NOT EXISTS detail (num INTEGER, item TEXT, code TEXT, unitcost TEXT, sizeused TEXT,
  quantity REAL, amount REAL);
-- The quotation's item rows, with the picture of each item's design.
CREATE TABLE IF NOT EXISTS price (num INTEGER, item TEXT, quantity REAL, costprofit REAL, labour REAL,
  unitprice REAL, unitdiscount REAL, amount REAL, note1 TEXT, note2 TEXT, image BLOB);
-- The item rows of the bill of quantities and of the job-cost report.
CREATE TABLE IF NOT EXISTS cost (num INTEGER, item TEXT, quantity REAL, unitcost REAL, prodlabour REAL,
  instlabour REAL, unitprice REAL, unitdiscount REAL, amount REAL);
