-- The supplied tempered-glass designs came with no consumables, operating cost or profit, so a
-- workshop quoted tempered glass at cost. They get the margins of the other supplied designs: 3 %
-- of the material for consumables, 10 % operating cost and a 30 % profit margin. Only rows that
-- still hold the supplied zeros change: margins a workshop has set stay as they are.
UPDATE maker SET mk_5 = 3, mk_6 = 10, mk_7 = 30
 WHERE mk_id IN (7003, 7004) AND mk_cod IN ('etctmp01', 'etctmp02')
   AND mk_5 = 0 AND mk_6 = 0 AND mk_7 = 0;
