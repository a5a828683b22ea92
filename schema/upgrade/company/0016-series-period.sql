-- Each document series keeps the period in force in the Christian era beside the year and month
-- it shows, so that desks of both calendars compare one year. A series numbered before keeps it
-- empty until its next number: its year and month are read as the nearest period they can mean.
ALTER TABLE runningid ADD COLUMN IF NOT EXISTS rn_period VARCHAR(7) NOT NULL DEFAULT '' AFTER rn_dig4;
