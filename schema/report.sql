-- Report/Data.db: the staging tables of the printed documents. Each print routine empties and
-- refills its own tables before rendering; areas add theirs below.
CREATE TABLE IF NOT EXISTS rptinfo (name TEXT PRIMARY KEY, value TEXT);
-- Material lists and purchase orders: the ticked rows of one material grid, numbered 1, 2, 3.
CREATE TABLE IF NOT EXISTS supply (num INTEGER, item TEXT, unitname TEXT, instock TEXT, quantity TEXT, unitprice REAL, discount REAL, amount REAL);
