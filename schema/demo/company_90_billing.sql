-- Demo money of the demo workshop: five quoted jobs of its customers in every project status
-- (in progress with withholding tax and VAT, in warranty with retention, finished, not
-- approved), the cash book of last month (closed) and of this month (open), dated in the
-- Buddhist-era years the cash book keeps.
SET NAMES utf8mb4;
INSERT IGNORE INTO jobhist (jh_no, jh_cs_id, jh_running, jh_jobname, jh_jobamt, jh_upcost, jh_jobdate, jh_user,
                            jh_status, jh_payterm, jh_tax3, jh_tax7, jh_warr, jh_profile, jh_comment, jh_produce) VALUES
  (901, 'C0002', 'QT-68-0901', 'อาคารสำนักงาน ไทยพัฒนา ชั้น 1-3', 850000, 0, '2025-09-12', 'admin', '1', 4, 1, 1, 0, '', NULL, '1'),
  (902, 'C0001', 'QT-68-0902', 'บ้านสวนรุ่งเรือง ประตูหน้าต่างทั้งหลัง', 245000, 0, '2025-10-03', 'admin', '1', 3, 0, 1, 0, '', NULL, '1'),
  (903, 'C0002', 'QT-68-0903', 'โกดังสินค้า บางพูด', 420000, 0, '2025-06-20', 'admin', '2', 4, 1, 1, 1, '', NULL, '1'),
  (904, 'C0003', 'QT-68-0904', 'ห้องน้ำและระเบียง ลาดพร้าว 71', 68500, 0, '2025-03-08', 'admin', '3', 2, 0, 0, 0, '', NULL, '1'),
  (905, 'C0003', 'QT-68-0905', 'ฉากกั้นห้องกระจกนิรภัย', 97000, 0, '2025-11-15', 'admin', '4', 0, 0, 1, 0, '', NULL, '0');

INSERT IGNORE INTO payterm VALUES
  (1, 'งวดงานตามสัญญา', '', 1, 'QT-68-0903', '2025-07-01', 'มัดจำ', 0, 30, 2),
  (2, 'งวดงานตามสัญญา', '', 2, 'QT-68-0903', '2025-08-15', 'ส่งของ', 0, 40, 2),
  (3, 'งวดงานตามสัญญา', '', 3, 'QT-68-0903', '2025-09-30', 'ติดตั้งเสร็จ', 0, 25, 2),
  (4, 'งวดงานตามสัญญา', '', 4, 'QT-68-0903', '', 'คืนประกันผลงาน', 0, 5, 2);
INSERT IGNORE INTO payplan VALUES (1, 'QT-68-0903', 'งวดงานตามสัญญา');

-- The cash book of profile 1: last month and this month, "yyyy-mm-dd" with the Buddhist year.
SET @last = DATE_SUB(CURDATE(), INTERVAL 1 MONTH);
SET @lastKey = CONCAT(YEAR(@last) + 543, '-', LPAD(MONTH(@last), 2, '0'));
SET @thisKey = CONCAT(YEAR(CURDATE()) + 543, '-', LPAD(MONTH(CURDATE()), 2, '0'));
INSERT IGNORE INTO cashbook VALUES
  (1, CONCAT(@lastKey, '-02'), 'รับเงินงวดที่ 1 โกดังบางพูด', 126000, 0, 0, 'โอนเข้าบัญชี', 'มาลี บัญชีแม่น', '1'),
  (2, CONCAT(@lastKey, '-05'), 'ซื้ออลูมิเนียมเส้น', 0, 48250.50, 0, 'ร้านอลูมิเนียมสยาม', 'มาลี บัญชีแม่น', '1'),
  (3, CONCAT(@lastKey, '-18'), 'ค่าน้ำมันรถติดตั้ง', 0, 0, 3200, '', 'มาลี บัญชีแม่น', '1'),
  (4, CONCAT(@lastKey, '-25'), 'ขายหน้าร้าน', 15800, 0, 0, 'เงินสด', 'มาลี บัญชีแม่น', '1'),
  (5, CONCAT(@thisKey, '-01'), 'รับเงินมัดจำ บ้านสวนรุ่งเรือง', 73500, 0, 0, '', 'มาลี บัญชีแม่น', '1'),
  (6, CONCAT(@thisKey, '-03'), 'ซื้อกระจกเทมเปอร์', 0, 22470, 0, 'กระจกใสการช่าง', 'มาลี บัญชีแม่น', '1'),
  (7, CONCAT(@thisKey, '-04'), 'ค่าแรงช่างรายวัน', 0, 0, 8400, '', 'มาลี บัญชีแม่น', '1');
-- Last month closed: 126,000 + 15,800 in, 48,250.50 + 3,200 out, nothing brought forward.
INSERT IGNORE INTO cashbalance VALUES
  (0, CONCAT(@lastKey, '-', LPAD(DAY(LAST_DAY(@last)), 2, '0')), 141800, 51450.50, 90349.50, 'มาลี บัญชีแม่น', '1');
