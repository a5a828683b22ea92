-- The supplied ceiling and cladding designs came with no consumables, operating cost or profit, so
-- a workshop quoted them at cost. They get the margins of the supplied window designs: 3 % of the
-- material for consumables, 10 % operating cost and a 30 % profit margin. Only rows that still hold
-- the supplied zeros change: margins a workshop has set stay as they are.
UPDATE maker SET mk_5 = 3, mk_6 = 10, mk_7 = 30
 WHERE mk_id IN (7001, 7002) AND mk_cod IN ('etcgyp01', 'etccmp01')
   AND mk_5 = 0 AND mk_6 = 0 AND mk_7 = 0;
