-- Demo people of the demo workshop: three departments, daily and monthly employees (men and
-- women, one who has left), the overtime rate and this month's blank time stamps with a few
-- days filled in.
SET NAMES utf8mb4;
INSERT INTO depart (dp_id, dp_desc) VALUES ('01', 'ฝ่ายผลิต'), ('02', 'ฝ่ายติดตั้ง'), ('03', 'สำนักงาน');
INSERT INTO employee (ep_id, ep_name, ep_dp_id, ep_address, ep_cardid, ep_birth, ep_sex, ep_ent, ep_tell, ep_position,
                      ep_salary, ep_typ_salary, ep_status) VALUES
  ('0001', 'สมศักดิ์ ตัดเก่ง', '01', '12 ซอยรามคำแหง 24 กรุงเทพฯ', '3100500123456', '12/03/2525', 'M', '01/06/2560', '081-234-5678', 'ช่างตัดอลูมิเนียม', 450, 'D', '0'),
  ('0002', 'วิไล ประกอบดี', '01', '45 หมู่ 3 ต.บางพลี สมุทรปราการ', '3110100654321', '05/11/2530', 'F', '15/01/2562', '089-111-2222', 'ช่างประกอบ', 400, 'D', '0'),
  ('0003', 'ประเสริฐ ติดตั้งไว', '02', '9/1 ถ.ลาดพร้าว กรุงเทพฯ', '3100900456789', '20/07/2528', 'M', '01/02/2561', '086-333-4444', 'หัวหน้าช่างติดตั้ง', 15000, 'M', '0'),
  ('0004', 'มาลี บัญชีแม่น', '03', '77 ถ.พหลโยธิน กรุงเทพฯ', '3100200987654', '01/01/2533', 'F', '01/09/2563', '02-555-0101', 'ธุรการและบัญชี', 18000, 'M', '0'),
  ('0005', 'สุชาติ เคยอยู่', '02', '3 ซอยสุขุมวิท 50 กรุงเทพฯ', '3101000111222', '09/09/2527', 'M', '01/03/2559', '085-999-0000', 'ช่างติดตั้ง', 420, 'D', '1');
UPDATE payset SET ps_ot = 60, ps_term = 25 WHERE ps_no = '1';
-- This month's rows for every working employee, numbered by employee and day.
INSERT INTO stamp (st_no, st_ep_id, st_date, st_site, st_work, st_ot, st_pay, st_loan, st_comment)
SELECT (e.n - 1) * 31 + d.seq,
       e.ep_id,
       DATE_ADD(DATE_FORMAT(CURDATE(), '%Y-%m-01'), INTERVAL d.seq - 1 DAY),
       CASE WHEN d.seq < DAY(CURDATE()) AND DAYOFWEEK(DATE_ADD(DATE_FORMAT(CURDATE(), '%Y-%m-01'), INTERVAL d.seq - 1 DAY)) <> 1
            THEN 'โรงงาน' ELSE '' END,
       CASE WHEN d.seq < DAY(CURDATE()) AND DAYOFWEEK(DATE_ADD(DATE_FORMAT(CURDATE(), '%Y-%m-01'), INTERVAL d.seq - 1 DAY)) <> 1
            THEN 1 ELSE 0 END,
       CASE WHEN d.seq = 3 THEN 2 ELSE 0 END,
       CASE WHEN d.seq = 5 AND e.ep_id = '0001' THEN 500 ELSE 0 END,
       0,
       ''
FROM (SELECT ep_id, ROW_NUMBER() OVER (ORDER BY ep_id) AS n FROM employee WHERE ep_status = '0') e
JOIN seq_1_to_31 d ON d.seq <= DAY(LAST_DAY(CURDATE()));
