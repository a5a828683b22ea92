-- More off-cuts in the demo stock, beside the pieces of the demo jobs, and the allowance of the off-cut search (centimetres): the cutting
-- list of a demo job names them beside the pieces they can be cut to.
UPDATE aluplus SET al_plus = 10;

INSERT INTO alustock (as_no, as_field, as_code, as_group, as_thick, as_color, as_long, as_amount, as_stock) VALUES
  (4, '00001', 'SL-101', 3, '05', '01', 165, 2, 'A1'),
  (5, '00001', 'SL-101', 3, '05', '01', 175, 1, 'A2'),
  (6, '00003', 'SL-103', 3, '05', '01', 112, 3, 'B1'),
  (7, '00003', 'SL-103', 3, '05', '02', 112, 1, 'B2'),
  (8, '00008', 'CM-101', 4, '05', '01', 125, 4, 'C1'),
  (9, '00008', 'CM-101', 4, '05', '01', 65, 2, 'C2');

-- Sheets of the demo jobs' standard sizes, written as the glass sizes are (width*height, inches).
INSERT INTO glsstock (gs_no, gs_id, gs_gp_mark, gs_gt_code, gs_fullsize, gs_size, gs_amount) VALUES
  (7, '01', '01', '05', 1, '30*42', 10),
  (8, '01', '02', '06', 1, '24*42', 4);
