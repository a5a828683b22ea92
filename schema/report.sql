-- The report staging store, one file per running program (src/base/ReportData.h): the staging
-- tables of the printed documents. Each print routine empties and refills its own tables before
-- rendering; areas add theirs below.
CREATE TABLE IF NOT EXISTS rptinfo (name TEXT PRIMARY KEY, value TEXT);
-- Monthly pay statement: the working employees (and those of every staged stamp), the month's
-- stamps of everybody (advance before overtime, as the template reads them) and the overtime rate.
CREATE TABLE IF NOT EXISTS employee (ep_id TEXT, ep_name TEXT, ep_ent TEXT, ep_salary REAL, ep_typ_salary TEXT, ep_typ_word TEXT);
CREATE TABLE IF NOT EXISTS stamp (st_ep_id TEXT, st_date TEXT, st_site TEXT, st_work REAL, st_pay REAL, st_ot REAL, st_loan REAL, st_comment TEXT);
CREATE TABLE IF NOT EXISTS overtime (ps_ot REAL);
-- Material lists and purchase orders: the ticked rows of one material grid, numbered 1, 2, 3.
CREATE TABLE IF NOT EXISTS supply (num INTEGER, item TEXT, unitname TEXT, instock TEXT, quantity TEXT, unitprice REAL, discount REAL, amount REAL);
-- The company header every template with a company block reads: one row, num 1, only updated.
CREATE TABLE IF NOT EXISTS logocmp (num INTEGER PRIMARY KEY, company TEXT, address TEXT, tell TEXT,
  tax TEXT, taxid TEXT, bank TEXT, logo BLOB, sign BLOB);
INSERT OR IGNORE INTO logocmp (num) VALUES (1);
-- The item of the calculation detail (row 1) and, for the production prints, their own columns.
-- The production list's item rows name their design's picture (picture), staged once in
-- jobpicture: a job repeats a few designs hundreds of times.
CREATE TABLE IF NOT EXISTS job (num INTEGER, item TEXT, image BLOB, horimg BLOB, verimg BLOB, note TEXT, picture INTEGER);
CREATE TABLE IF NOT EXISTS jobpicture (picture INTEGER PRIMARY KEY, image BLOB);
-- The lines of the calculation detail; an empty quantity or amount cell stays NULL.
CREATE TABLE IF NOT EXISTS detail (num INTEGER, item TEXT, code TEXT, unitcost TEXT, sizeused TEXT,
  quantity REAL, amount REAL);
-- The quotation's item rows, with the picture of each item's design.
CREATE TABLE IF NOT EXISTS price (num INTEGER, item TEXT, quantity REAL, costprofit REAL, labour REAL,
  unitprice REAL, unitdiscount REAL, amount REAL, note1 TEXT, note2 TEXT, image BLOB);
-- The item rows of the bill of quantities and of the job-cost report.
CREATE TABLE IF NOT EXISTS cost (num INTEGER, item TEXT, quantity REAL, unitcost REAL, prodlabour REAL,
  instlabour REAL, unitprice REAL, unitdiscount REAL, amount REAL);
-- The statement's rows: each staged employee with the month's stamps (one empty row for a month
-- without stamps), so the template groups per employee.
CREATE VIEW IF NOT EXISTS statement AS SELECT e.ep_id, e.ep_name, e.ep_ent, e.ep_salary, e.ep_typ_salary,
  e.ep_typ_word, s.st_date, s.st_site, coalesce(s.st_work, 0) AS st_work, coalesce(s.st_pay, 0) AS st_pay,
  coalesce(s.st_ot, 0) AS st_ot, coalesce(s.st_loan, 0) AS st_loan, s.st_comment
  FROM employee e LEFT JOIN stamp s ON s.st_ep_id = e.ep_id;
-- The production list: one row per printed cutting-list row (ino = its grid row), naming its
-- profile (dieno, the profile's number); glass pieces name none. Each profile's section picture
-- is staged once in producedie: a job's pieces repeat a few profiles thousands of times.
CREATE TABLE IF NOT EXISTS produce (ino INTEGER, cutorder REAL, itemno REAL, item TEXT, stock TEXT, size TEXT,
  quantity TEXT, code TEXT, sheetsize TEXT, angle TEXT, descr TEXT, dieno INTEGER, cutsize TEXT, pieces TEXT,
  anglevalue TEXT, design TEXT);
CREATE TABLE IF NOT EXISTS producedie (dieno INTEGER PRIMARY KEY, die BLOB);
-- The QR labels: one per cut piece, numbered over the whole run, naming their QR (qrpicture).
-- Each distinct QR, a 1-bit PNG, is staged once in qrcodepicture: the pieces of a job's repeated
-- items carry the same text. qrcodelabel gives the labels with their QR (qr_code) to print.
CREATE TABLE IF NOT EXISTS qrcode (qr_no INTEGER, itemno REAL, qrpicture INTEGER, label TEXT, material TEXT,
  descr TEXT, design TEXT, size TEXT);
CREATE TABLE IF NOT EXISTS qrcodepicture (qrpicture INTEGER PRIMARY KEY, qr_code BLOB);
CREATE VIEW IF NOT EXISTS qrcodelabel AS SELECT q.qr_no, q.itemno, p.qr_code, q.label, q.material, q.descr, q.design, q.size
  FROM qrcode q LEFT JOIN qrcodepicture p ON p.qrpicture = q.qrpicture;
-- The optimiser's stock: per profile a whole-bar row (num 1, 2 ...) and its off-cuts (num 0).
CREATE TABLE IF NOT EXISTS stock (num INTEGER, code TEXT, length REAL, quantity REAL);
-- The cut pieces with the item each belongs to and their profile's picture (die), for the list
-- grouped by item.
CREATE VIEW IF NOT EXISTS producejob AS SELECT p.*, d.die, j.item AS jobitem, j.note AS jobsizes, jp.image AS jobimage
  FROM produce p LEFT JOIN producedie d ON d.dieno = p.dieno LEFT JOIN job j ON j.num = p.itemno
  LEFT JOIN jobpicture jp ON jp.picture = j.picture;
-- The glass production sheet of tempered-glass items: one row per cutting-list row of an item
-- (num and cut_no its row number, item_no the item's number), sizes and distances in mm, the six
-- process slots grin_a … handle; the item rows go to job (num = item row, image = picture).
CREATE TABLE IF NOT EXISTS glsproduce (num INTEGER, gls_desc TEXT, size_a REAL, size_b REAL, size_c REAL,
  size_d REAL, grin_a TEXT, grin_b TEXT, grin_c TEXT, grin_d TEXT, mark TEXT, handle TEXT, pos_1 REAL,
  pos_2 REAL, pos_3 REAL, pos_4 REAL, pos_5 REAL, pos_6 REAL, pos_7 REAL, pos_8 REAL, pos_9 REAL, pos_10 REAL,
  cut_no INTEGER, item_no REAL, cut_size TEXT, cut_qty TEXT);
-- The sheet's rows with their item's text and picture, for templates grouped by item.
CREATE VIEW IF NOT EXISTS glsproducejob AS SELECT g.*, j.item AS jobitem, j.image AS jobimage
  FROM glsproduce g LEFT JOIN job j ON j.num = g.item_no;
-- The lines of the counter-sale document being printed, in the order of the bill.
CREATE TABLE IF NOT EXISTS pos (pos_no REAL, pos_code TEXT, pos_item TEXT, pos_qty REAL, pos_price REAL,
  pos_discount REAL, pos_amount REAL, pos_vat REAL, pos_vatflag TEXT, pos_unit TEXT, pos_weight REAL);
-- Billing documents: the lines of the billing note, tax invoice or receipt being printed.
CREATE TABLE IF NOT EXISTS invoice (num INTEGER, item TEXT, duedate TEXT, amount REAL, tax REAL, total REAL, mark TEXT);
-- The work contract: its payment terms and the steps of its timeline (not the company tables).
CREATE TABLE IF NOT EXISTS payterm (num INTEGER, item TEXT, percent REAL, amount REAL);
CREATE TABLE IF NOT EXISTS process (num INTEGER, item TEXT, startdate TEXT, finishdate TEXT, duration TEXT);
-- The cash book's printed month: its stored entries numbered 1, 2 ... by entry number.
CREATE TABLE IF NOT EXISTS cashbook (cb_no INTEGER, cb_date TEXT, cb_desc TEXT, cb_income REAL, cb_payment REAL,
  cb_other REAL, cb_comment TEXT);
-- The contract prints its terms, then its steps, as one list in two groups (part 1, part 2).
CREATE VIEW IF NOT EXISTS promise AS SELECT 1 AS part, num, item, percent, amount, '' AS startdate, '' AS finishdate,
  '' AS duration FROM payterm UNION ALL SELECT 2, num, item, NULL, NULL, startdate, finishdate, duration FROM process;
