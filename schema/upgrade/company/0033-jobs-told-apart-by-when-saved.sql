-- A job's snapshot version told by what the books recorded, for books an earlier upgrade gave step
-- 12 before steps were recorded: that upgrade gave every job stored so far version 0 (a ceiling or
-- cladding row's quantity being its last work set's count), whatever the release that stored it.
-- A job is of version 0 only when it was last saved before step 4 ran on its books (jh_savedat,
-- empty for a job saved before saves were recorded, against step 4's row in schemastep). Books
-- that held step 4 before any step was recorded stored their jobs under step 4 or later (as step 12
-- reads them now): those jobs are of version 1.
-- Such a job holding a ceiling or cladding (which that upgrade marked waiting) takes back the waiting
-- mark its own snapshot gives, as the release that stored it marked it: waiting when a row was
-- stored without its figures (no labour and operating figures after the design code).
UPDATE jobhist
   SET jh_waiting = IF(jh_profile NOT REGEXP ';etc(gyp|cmp)', jh_waiting,
                       IF(jh_profile REGEXP '\\|(?:(?:[^;|\\\\]|\\\\.)*;){14}(?:[^;|\\\\]|\\\\.)*(?:$|\\||;;)', 1, 0)),
       jh_snapver = 1
 WHERE jh_snapver = 0
   AND NOT EXISTS (SELECT 1 FROM schemastep
                    WHERE ss_step = 4 AND (jobhist.jh_savedat IS NULL OR jobhist.jh_savedat < ss_applied));
