-- The cash book keeps its dates in one era, the Buddhist one, whatever the calendar of the desk
-- that stored them: an earlier release stored a Christian-calendar desk's entries and closings
-- with Christian years, so one month stood in two books (December 2026 and December 2569). A year
-- below 2400 is a Christian year and is brought to its Buddhist year; a row already of the
-- Buddhist era is left alone, so the step runs again to the same books.
UPDATE cashbook
   SET cb_date = CONCAT(CAST(LEFT(cb_date, 4) AS UNSIGNED) + 543, SUBSTRING(cb_date, 5))
 WHERE cb_date REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' AND CAST(LEFT(cb_date, 4) AS UNSIGNED) < 2400;
UPDATE cashbalance
   SET cb_date = CONCAT(CAST(LEFT(cb_date, 4) AS UNSIGNED) + 543, SUBSTRING(cb_date, 5))
 WHERE cb_date REGEXP '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' AND CAST(LEFT(cb_date, 4) AS UNSIGNED) < 2400;
-- A month that both desks closed now holds two closings: the latest stays, as the balance brought
-- forward has always read it. Neither counted the whole month, so it no longer holds the month's
-- entries and waits to be closed again (the window says so).
DELETE older FROM cashbalance older
  JOIN cashbalance later ON later.cb_comp = older.cb_comp AND LEFT(later.cb_date, 7) = LEFT(older.cb_date, 7)
   AND later.cb_no > older.cb_no;
