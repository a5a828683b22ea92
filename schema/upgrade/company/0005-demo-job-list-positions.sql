-- The demo jobs stored their items' list positions (main colour, frame and sash thickness, glass
-- type and glass, second colour) as 01 00 00 01 00 01 whatever the materials: a change of colour
-- alone took the thickness and glass at those positions, 1.0 mm profiles and 5 mm glass. Each
-- design's row gets the positions of its own materials in the demo catalogue's lists: thickness
-- 05 is the second of 03, 05, 08, 18; 6 mm the second glass of its type; tinted glass the second
-- type. Only the demo's own jobs change, and only where they still hold the old positions.
UPDATE jobhist
   SET jh_profile = REPLACE(REPLACE(REPLACE(jh_profile,
         ';010000010001;010105050101;SW-2P', ';010101010001;010105050101;SW-2P'),
         ';010000010001;010105050102;CW-1', ';010101010101;010105050102;CW-1'),
         ';010000010001;010105050201;FX-1', ';010101020001;010105050201;FX-1')
 WHERE (jh_no BETWEEN 901 AND 905 AND jh_running LIKE 'QT-68-090_')
    OR (jh_no IN (1, 2) AND jh_cs_id = 'C0002' AND jh_running IN ('QT-68-0001', 'QT-68-0002'));
