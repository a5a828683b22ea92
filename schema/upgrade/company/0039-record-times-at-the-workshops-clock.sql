-- The time a record's trigger writes for a writer that named no save itself (a price run, another
-- program's statement) is the workshop's clock, whatever zone the writing session is set to. The
-- triggers are made again from the program's list after every upgrade: this step only brings the
-- books to the upgrade, which makes them again at the workshop's zone.
DO 0;
