-- A tax invoice issued for a bill stored earlier keeps when it was issued: its paper and every
-- reprint carry that date, never the day of the reprint. Invoices issued before keep none and
-- print their bill's date.
ALTER TABLE jobsaletax ADD COLUMN IF NOT EXISTS jt_date VARCHAR(19) NULL INVISIBLE;
