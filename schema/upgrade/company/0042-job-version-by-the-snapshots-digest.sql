-- A job's version is moved by a change of its snapshot as the server's digest of it tells, not by
-- comparing the snapshot itself in the trigger, which copied it on every save. The triggers are
-- made again from the program's list after every upgrade: this step only brings the books to it.
DO 0;
