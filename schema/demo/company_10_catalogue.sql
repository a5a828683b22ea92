-- Demo catalogue of a small aluminium-and-glass workshop: three colours in the usual
-- thicknesses, a sliding-window and a casement profile system (6.00 m bars), their parts, clear
-- and tinted glass in 5 and 6 mm and two glass processes. The wide columns are added exactly as
-- adding each colour in the program adds them (one ALTER TABLE per table, in the same order).
SET NAMES utf8mb4;

INSERT INTO alucolor (ac_no, ac_id, ac_desc, ac_thick, ac_sodin, ac_solid, ac_holwin, ac_hollow) VALUES (1, '01', 'สีอลูมิเนียมธรรมชาติ (อะโนไดซ์)', '02,04,07,17', 118, 150, 124, 160);
ALTER TABLE aluinfo ADD COLUMN dis01 decimal(4,1) null default 0, ADD COLUMN p0103 decimal(7,2) null default 0, ADD COLUMN wxx03 decimal(5,3) null default 0, ADD COLUMN p0105 decimal(7,2) null default 0, ADD COLUMN wxx05 decimal(5,3) null default 0, ADD COLUMN p0108 decimal(7,2) null default 0, ADD COLUMN wxx08 decimal(5,3) null default 0, ADD COLUMN p0118 decimal(7,2) null default 0, ADD COLUMN wxx18 decimal(5,3) null default 0;
ALTER TABLE partprice ADD COLUMN pt01 decimal(9,2) null default 0, ADD COLUMN pti01 decimal(9,2) null default 0, ADD COLUMN ptm01 decimal(4,0) null default 0, ADD COLUMN pts01 decimal(6,1) null default 0;
ALTER TABLE alustockm ADD COLUMN s0103 decimal(3,0) null default 0, ADD COLUMN s0105 decimal(3,0) null default 0, ADD COLUMN s0108 decimal(3,0) null default 0, ADD COLUMN s0118 decimal(3,0) null default 0;
ALTER TABLE alucost ADD COLUMN c0103 decimal(7,2) null default 0, ADD COLUMN c0105 decimal(7,2) null default 0, ADD COLUMN c0108 decimal(7,2) null default 0, ADD COLUMN c0118 decimal(7,2) null default 0;
INSERT INTO alucolor (ac_no, ac_id, ac_desc, ac_thick, ac_sodin, ac_solid, ac_holwin, ac_hollow) VALUES (2, '02', 'สีขาว', '02,04,07,17', 128, 165, 134, 175);
ALTER TABLE aluinfo ADD COLUMN dis02 decimal(4,1) null default 0, ADD COLUMN p0203 decimal(7,2) null default 0, ADD COLUMN p0205 decimal(7,2) null default 0, ADD COLUMN p0208 decimal(7,2) null default 0, ADD COLUMN p0218 decimal(7,2) null default 0;
ALTER TABLE partprice ADD COLUMN pt02 decimal(9,2) null default 0, ADD COLUMN pti02 decimal(9,2) null default 0, ADD COLUMN ptm02 decimal(4,0) null default 0, ADD COLUMN pts02 decimal(6,1) null default 0;
ALTER TABLE alustockm ADD COLUMN s0203 decimal(3,0) null default 0, ADD COLUMN s0205 decimal(3,0) null default 0, ADD COLUMN s0208 decimal(3,0) null default 0, ADD COLUMN s0218 decimal(3,0) null default 0;
ALTER TABLE alucost ADD COLUMN c0203 decimal(7,2) null default 0, ADD COLUMN c0205 decimal(7,2) null default 0, ADD COLUMN c0208 decimal(7,2) null default 0, ADD COLUMN c0218 decimal(7,2) null default 0;
INSERT INTO alucolor (ac_no, ac_id, ac_desc, ac_thick, ac_sodin, ac_solid, ac_holwin, ac_hollow) VALUES (3, '03', 'สีดำ', '02,04,07,17', 135, 175, 140, 185);
ALTER TABLE aluinfo ADD COLUMN dis03 decimal(4,1) null default 0, ADD COLUMN p0303 decimal(7,2) null default 0, ADD COLUMN p0305 decimal(7,2) null default 0, ADD COLUMN p0308 decimal(7,2) null default 0, ADD COLUMN p0318 decimal(7,2) null default 0;
ALTER TABLE partprice ADD COLUMN pt03 decimal(9,2) null default 0, ADD COLUMN pti03 decimal(9,2) null default 0, ADD COLUMN ptm03 decimal(4,0) null default 0, ADD COLUMN pts03 decimal(6,1) null default 0;
ALTER TABLE alustockm ADD COLUMN s0303 decimal(3,0) null default 0, ADD COLUMN s0305 decimal(3,0) null default 0, ADD COLUMN s0308 decimal(3,0) null default 0, ADD COLUMN s0318 decimal(3,0) null default 0;
ALTER TABLE alucost ADD COLUMN c0303 decimal(7,2) null default 0, ADD COLUMN c0305 decimal(7,2) null default 0, ADD COLUMN c0308 decimal(7,2) null default 0, ADD COLUMN c0318 decimal(7,2) null default 0;

-- Group 0 gathers the profiles of no system (al_group 0). It is the first profile group, for
-- which the design editor offers no cut angle, position or piece kind, so the window systems'
-- groups, which need them, are never first.
INSERT INTO alugroup (ag_no, ag_group, ag_desc, ag_flag, ag_system) VALUES
  (0, 'A', 'อลูมิเนียมทั่วไป (ไม่ระบุกลุ่ม)', '1', '0'),
  (3, 'A', 'หน้าต่างบานเลื่อน (Sliding)', '1', '0'),
  (4, 'A', 'หน้าต่าง/ประตูบานเปิด (Casement)', '1', '0'),
  (5, 'P', 'อุปกรณ์บานเลื่อน', '1', '0'),
  (6, 'P', 'อุปกรณ์บานเปิด', '1', '0');

-- Profiles: 6.00 m bars (al_uncl in centimetres); prices and costs per bar = weight x 6 m x the
-- colour's price per kilogram (hollow or solid).
INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_image, al_bgimg, al_both, al_desc, al_uncl, al_unit, al_usegroup, al_usegls, al_code, al_incvat, al_type) VALUES (1, '00001', '1', 3, NULL, NULL, '0', 'วงกบบน บานเลื่อน', 600, 'เส้น', '', '05,06', 'SL-101', 'I', 'H');
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES (1, '00001', 'SL-101', 3);
INSERT INTO alucost (al_no, al_field, al_code, al_group) VALUES (1, '00001', 'SL-101', 3);
UPDATE aluinfo SET wxx03=0.550, wxx05=0.660, wxx08=0.825, wxx18=0.715, dis01=5, p0103=528.00, p0105=633.60, p0108=792.00, p0118=686.40, dis02=5, p0203=577.50, p0205=693.00, p0208=866.25, p0218=750.75, dis03=3, p0303=610.50, p0305=732.60, p0308=915.75, p0318=793.65 WHERE al_field='00001';
UPDATE alucost SET c0103=409.20, c0105=491.04, c0108=613.80, c0118=531.96, c0203=442.20, c0205=530.64, c0208=663.30, c0218=574.86, c0303=462.00, c0305=554.40, c0308=693.00, c0318=600.60 WHERE al_field='00001';
UPDATE alustockm SET s0103=24, s0105=24, s0108=6, s0118=6, s0203=24, s0205=24, s0208=6, s0218=6, s0303=24, s0305=24, s0308=6, s0318=6 WHERE al_field='00001';
INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_image, al_bgimg, al_both, al_desc, al_uncl, al_unit, al_usegroup, al_usegls, al_code, al_incvat, al_type) VALUES (2, '00002', '1', 3, NULL, NULL, '0', 'วงกบล่าง (รางเลื่อน) บานเลื่อน', 600, 'เส้น', '', '05,06', 'SL-102', 'I', 'H');
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES (2, '00002', 'SL-102', 3);
INSERT INTO alucost (al_no, al_field, al_code, al_group) VALUES (2, '00002', 'SL-102', 3);
UPDATE aluinfo SET wxx03=0.700, wxx05=0.840, wxx08=1.050, wxx18=0.910, dis01=5, p0103=672.00, p0105=806.40, p0108=1008.00, p0118=873.60, dis02=5, p0203=735.00, p0205=882.00, p0208=1102.50, p0218=955.50, dis03=3, p0303=777.00, p0305=932.40, p0308=1165.50, p0318=1010.10 WHERE al_field='00002';
UPDATE alucost SET c0103=520.80, c0105=624.96, c0108=781.20, c0118=677.04, c0203=562.80, c0205=675.36, c0208=844.20, c0218=731.64, c0303=588.00, c0305=705.60, c0308=882.00, c0318=764.40 WHERE al_field='00002';
UPDATE alustockm SET s0103=24, s0105=24, s0108=6, s0118=6, s0203=24, s0205=24, s0208=6, s0218=6, s0303=24, s0305=24, s0308=6, s0318=6 WHERE al_field='00002';
INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_image, al_bgimg, al_both, al_desc, al_uncl, al_unit, al_usegroup, al_usegls, al_code, al_incvat, al_type) VALUES (3, '00003', '1', 3, NULL, NULL, '0', 'วงกบข้าง บานเลื่อน', 600, 'เส้น', '', '05,06', 'SL-103', 'I', 'H');
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES (3, '00003', 'SL-103', 3);
INSERT INTO alucost (al_no, al_field, al_code, al_group) VALUES (3, '00003', 'SL-103', 3);
UPDATE aluinfo SET wxx03=0.500, wxx05=0.600, wxx08=0.750, wxx18=0.650, dis01=5, p0103=480.00, p0105=576.00, p0108=720.00, p0118=624.00, dis02=5, p0203=525.00, p0205=630.00, p0208=787.50, p0218=682.50, dis03=3, p0303=555.00, p0305=666.00, p0308=832.50, p0318=721.50 WHERE al_field='00003';
UPDATE alucost SET c0103=372.00, c0105=446.40, c0108=558.00, c0118=483.60, c0203=402.00, c0205=482.40, c0208=603.00, c0218=522.60, c0303=420.00, c0305=504.00, c0308=630.00, c0318=546.00 WHERE al_field='00003';
UPDATE alustockm SET s0103=30, s0105=30, s0108=7, s0118=7, s0203=30, s0205=30, s0208=7, s0218=7, s0303=30, s0305=30, s0308=7, s0318=7 WHERE al_field='00003';
INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_image, al_bgimg, al_both, al_desc, al_uncl, al_unit, al_usegroup, al_usegls, al_code, al_incvat, al_type) VALUES (4, '00004', '1', 3, NULL, NULL, '0', 'กรอบบานเลื่อน ตั้ง', 600, 'เส้น', '', '05,06', 'SL-201', 'I', 'H');
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES (4, '00004', 'SL-201', 3);
INSERT INTO alucost (al_no, al_field, al_code, al_group) VALUES (4, '00004', 'SL-201', 3);
UPDATE aluinfo SET wxx03=0.450, wxx05=0.540, wxx08=0.675, wxx18=0.585, dis01=5, p0103=432.00, p0105=518.40, p0108=648.00, p0118=561.60, dis02=5, p0203=472.50, p0205=567.00, p0208=708.75, p0218=614.25, dis03=3, p0303=499.50, p0305=599.40, p0308=749.25, p0318=649.35 WHERE al_field='00004';
UPDATE alucost SET c0103=334.80, c0105=401.76, c0108=502.20, c0118=435.24, c0203=361.80, c0205=434.16, c0208=542.70, c0218=470.34, c0303=378.00, c0305=453.60, c0308=567.00, c0318=491.40 WHERE al_field='00004';
UPDATE alustockm SET s0103=40, s0105=40, s0108=10, s0118=10, s0203=40, s0205=40, s0208=10, s0218=10, s0303=40, s0305=40, s0308=10, s0318=10 WHERE al_field='00004';
INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_image, al_bgimg, al_both, al_desc, al_uncl, al_unit, al_usegroup, al_usegls, al_code, al_incvat, al_type) VALUES (5, '00005', '1', 3, NULL, NULL, '0', 'กรอบบานเลื่อน นอน', 600, 'เส้น', '', '05,06', 'SL-202', 'I', 'H');
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES (5, '00005', 'SL-202', 3);
INSERT INTO alucost (al_no, al_field, al_code, al_group) VALUES (5, '00005', 'SL-202', 3);
UPDATE aluinfo SET wxx03=0.400, wxx05=0.480, wxx08=0.600, wxx18=0.520, dis01=5, p0103=384.00, p0105=460.80, p0108=576.00, p0118=499.20, dis02=5, p0203=420.00, p0205=504.00, p0208=630.00, p0218=546.00, dis03=3, p0303=444.00, p0305=532.80, p0308=666.00, p0318=577.20 WHERE al_field='00005';
UPDATE alucost SET c0103=297.60, c0105=357.12, c0108=446.40, c0118=386.88, c0203=321.60, c0205=385.92, c0208=482.40, c0218=418.08, c0303=336.00, c0305=403.20, c0308=504.00, c0318=436.80 WHERE al_field='00005';
UPDATE alustockm SET s0103=40, s0105=40, s0108=10, s0118=10, s0203=40, s0205=40, s0208=10, s0218=10, s0303=40, s0305=40, s0308=10, s0318=10 WHERE al_field='00005';
INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_image, al_bgimg, al_both, al_desc, al_uncl, al_unit, al_usegroup, al_usegls, al_code, al_incvat, al_type) VALUES (6, '00006', '1', 3, NULL, NULL, '0', 'เกี่ยวกลาง บานเลื่อน', 600, 'เส้น', '', '05,06', 'SL-203', 'I', 'H');
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES (6, '00006', 'SL-203', 3);
INSERT INTO alucost (al_no, al_field, al_code, al_group) VALUES (6, '00006', 'SL-203', 3);
UPDATE aluinfo SET wxx03=0.480, wxx05=0.576, wxx08=0.720, wxx18=0.624, dis01=5, p0103=460.80, p0105=552.96, p0108=691.20, p0118=599.04, dis02=5, p0203=504.00, p0205=604.80, p0208=756.00, p0218=655.20, dis03=3, p0303=532.80, p0305=639.36, p0308=799.20, p0318=692.64 WHERE al_field='00006';
UPDATE alucost SET c0103=357.12, c0105=428.54, c0108=535.68, c0118=464.26, c0203=385.92, c0205=463.10, c0208=578.88, c0218=501.70, c0303=403.20, c0305=483.84, c0308=604.80, c0318=524.16 WHERE al_field='00006';
UPDATE alustockm SET s0103=20, s0105=20, s0108=5, s0118=5, s0203=20, s0205=20, s0208=5, s0218=5, s0303=20, s0305=20, s0308=5, s0318=5 WHERE al_field='00006';
INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_image, al_bgimg, al_both, al_desc, al_uncl, al_unit, al_usegroup, al_usegls, al_code, al_incvat, al_type) VALUES (7, '00007', '1', 3, NULL, NULL, '1', 'คิ้วกระจก บานเลื่อน', 600, 'เส้น', '', '05,06', 'SL-301', 'I', 'S');
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES (7, '00007', 'SL-301', 3);
INSERT INTO alucost (al_no, al_field, al_code, al_group) VALUES (7, '00007', 'SL-301', 3);
UPDATE aluinfo SET wxx03=0.120, wxx05=0.144, wxx08=0.180, wxx18=0.156, dis01=5, p0103=108.00, p0105=129.60, p0108=162.00, p0118=140.40, dis02=5, p0203=118.80, p0205=142.56, p0208=178.20, p0218=154.44, dis03=3, p0303=126.00, p0305=151.20, p0308=189.00, p0318=163.80 WHERE al_field='00007';
UPDATE alucost SET c0103=84.96, c0105=101.95, c0108=127.44, c0118=110.45, c0203=92.16, c0205=110.59, c0208=138.24, c0218=119.81, c0303=97.20, c0305=116.64, c0308=145.80, c0318=126.36 WHERE al_field='00007';
UPDATE alustockm SET s0103=60, s0105=60, s0108=15, s0118=15, s0203=60, s0205=60, s0208=15, s0218=15, s0303=60, s0305=60, s0308=15, s0318=15 WHERE al_field='00007';
INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_image, al_bgimg, al_both, al_desc, al_uncl, al_unit, al_usegroup, al_usegls, al_code, al_incvat, al_type) VALUES (8, '00008', '1', 4, NULL, NULL, '1', 'วงกบ บานเปิด', 600, 'เส้น', '', '05,06', 'CM-101', 'I', 'H');
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES (8, '00008', 'CM-101', 4);
INSERT INTO alucost (al_no, al_field, al_code, al_group) VALUES (8, '00008', 'CM-101', 4);
UPDATE aluinfo SET wxx03=0.620, wxx05=0.744, wxx08=0.930, wxx18=0.806, dis01=5, p0103=595.20, p0105=714.24, p0108=892.80, p0118=773.76, dis02=5, p0203=651.00, p0205=781.20, p0208=976.50, p0218=846.30, dis03=3, p0303=688.20, p0305=825.84, p0308=1032.30, p0318=894.66 WHERE al_field='00008';
UPDATE alucost SET c0103=461.28, c0105=553.54, c0108=691.92, c0118=599.66, c0203=498.48, c0205=598.18, c0208=747.72, c0218=648.02, c0303=520.80, c0305=624.96, c0308=781.20, c0318=677.04 WHERE al_field='00008';
UPDATE alustockm SET s0103=30, s0105=30, s0108=7, s0118=7, s0203=30, s0205=30, s0208=7, s0218=7, s0303=30, s0305=30, s0308=7, s0318=7 WHERE al_field='00008';
INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_image, al_bgimg, al_both, al_desc, al_uncl, al_unit, al_usegroup, al_usegls, al_code, al_incvat, al_type) VALUES (9, '00009', '1', 4, NULL, NULL, '1', 'กรอบบาน บานเปิด', 600, 'เส้น', '', '05,06', 'CM-201', 'I', 'H');
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES (9, '00009', 'CM-201', 4);
INSERT INTO alucost (al_no, al_field, al_code, al_group) VALUES (9, '00009', 'CM-201', 4);
UPDATE aluinfo SET wxx03=0.580, wxx05=0.696, wxx08=0.870, wxx18=0.754, dis01=5, p0103=556.80, p0105=668.16, p0108=835.20, p0118=723.84, dis02=5, p0203=609.00, p0205=730.80, p0208=913.50, p0218=791.70, dis03=3, p0303=643.80, p0305=772.56, p0308=965.70, p0318=836.94 WHERE al_field='00009';
UPDATE alucost SET c0103=431.52, c0105=517.82, c0108=647.28, c0118=560.98, c0203=466.32, c0205=559.58, c0208=699.48, c0218=606.22, c0303=487.20, c0305=584.64, c0308=730.80, c0318=633.36 WHERE al_field='00009';
UPDATE alustockm SET s0103=30, s0105=30, s0108=7, s0118=7, s0203=30, s0205=30, s0208=7, s0218=7, s0303=30, s0305=30, s0308=7, s0318=7 WHERE al_field='00009';
INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_image, al_bgimg, al_both, al_desc, al_uncl, al_unit, al_usegroup, al_usegls, al_code, al_incvat, al_type) VALUES (10, '00010', '1', 4, NULL, NULL, '0', 'เสาแบ่ง (ตั้งกลาง) บานเปิด', 600, 'เส้น', '', '05,06', 'CM-102', 'I', 'H');
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES (10, '00010', 'CM-102', 4);
INSERT INTO alucost (al_no, al_field, al_code, al_group) VALUES (10, '00010', 'CM-102', 4);
UPDATE aluinfo SET wxx03=0.660, wxx05=0.792, wxx08=0.990, wxx18=0.858, dis01=5, p0103=633.60, p0105=760.32, p0108=950.40, p0118=823.68, dis02=5, p0203=693.00, p0205=831.60, p0208=1039.50, p0218=900.90, dis03=3, p0303=732.60, p0305=879.12, p0308=1098.90, p0318=952.38 WHERE al_field='00010';
UPDATE alucost SET c0103=491.04, c0105=589.25, c0108=736.56, c0118=638.35, c0203=530.64, c0205=636.77, c0208=795.96, c0218=689.83, c0303=554.40, c0305=665.28, c0308=831.60, c0318=720.72 WHERE al_field='00010';
UPDATE alustockm SET s0103=12, s0105=12, s0108=3, s0118=3, s0203=12, s0205=12, s0208=3, s0218=3, s0303=12, s0305=12, s0308=3, s0318=3 WHERE al_field='00010';
INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_image, al_bgimg, al_both, al_desc, al_uncl, al_unit, al_usegroup, al_usegls, al_code, al_incvat, al_type) VALUES (11, '00011', '1', 4, NULL, NULL, '1', 'คิ้วกระจก บานเปิด', 600, 'เส้น', '', '05,06', 'CM-301', 'I', 'S');
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES (11, '00011', 'CM-301', 4);
INSERT INTO alucost (al_no, al_field, al_code, al_group) VALUES (11, '00011', 'CM-301', 4);
UPDATE aluinfo SET wxx03=0.100, wxx05=0.120, wxx08=0.150, wxx18=0.130, dis01=5, p0103=90.00, p0105=108.00, p0108=135.00, p0118=117.00, dis02=5, p0203=99.00, p0205=118.80, p0208=148.50, p0218=128.70, dis03=3, p0303=105.00, p0305=126.00, p0308=157.50, p0318=136.50 WHERE al_field='00011';
UPDATE alucost SET c0103=70.80, c0105=84.96, c0108=106.20, c0118=92.04, c0203=76.80, c0205=92.16, c0208=115.20, c0218=99.84, c0303=81.00, c0305=97.20, c0308=121.50, c0318=105.30 WHERE al_field='00011';
UPDATE alustockm SET s0103=60, s0105=60, s0108=15, s0118=15, s0203=60, s0205=60, s0208=15, s0218=15, s0303=60, s0305=60, s0308=15, s0318=15 WHERE al_field='00011';

-- Off-cuts and the off-cut allowance (10 cm).
INSERT INTO alustock (as_no, as_field, as_code, as_group, as_thick, as_color, as_long, as_amount, as_stock) VALUES
  (1, '00004', 'SL-201', 3, '05', '01', 150, 3, 'ชั้นเก็บเศษ A1'),
  (2, '00005', 'SL-202', 3, '05', '01', 95.5, 2, 'ชั้นเก็บเศษ A1'),
  (3, '00009', 'CM-201', 4, '05', '02', 210, 1, 'ชั้นเก็บเศษ B2');
UPDATE aluplus SET al_plus=10;

-- Parts. The selection groups (part group 2): 13 sliding rollers by sash weight, 19 sliding handles
-- and locks, 21 casement handles by side.
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (1, '0001', 1, 0, 0, 'สกรูเกลียวปล่อย 7 x 1/2"', 'SC-712', '', '0', NULL, 1, 'กล่อง', 100, 'ตัว', 'I', '', '1');
UPDATE partprice SET pt00=120, pti00=90, ptm00=20, pts00=0 WHERE pt_field='0001';
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (2, '0002', 1, 0, 0, 'ยางอัดกระจก (ยางลูกปลา)', 'RB-01', '', '1', NULL, 1, 'ม้วน', 100, 'เมตร', 'I', '', '1');
UPDATE partprice SET pt00=450, pti00=320, ptm00=8, pts00=40 WHERE pt_field='0002';
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (3, '0003', 2, 0, 13, 'ล้อบานเลื่อน (เลือกตามน้ำหนักบาน)', '8', '', '1', NULL, 0, '-', 0, '-', 'I', '0', '0');
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (4, '0004', 5, 0, 13, 'ล้อบานเลื่อน รับน้ำหนัก 40 กก.', 'RL-40', '0-40', '0', NULL, 1, 'ตัว', 1, 'ตัว', 'I', '', '1');
UPDATE partprice SET pt00=35, pti00=22, ptm00=200, pts00=200 WHERE pt_field='0004';
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (5, '0005', 5, 0, 13, 'ล้อบานเลื่อน รับน้ำหนัก 80 กก.', 'RL-80', '40-80', '0', NULL, 1, 'ตัว', 1, 'ตัว', 'I', '', '1');
UPDATE partprice SET pt00=65, pti00=45, ptm00=100, pts00=100 WHERE pt_field='0005';
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (6, '0006', 2, 0, 19, 'มือจับ/กุญแจบานเลื่อน', '0', '', '1', NULL, 0, '-', 0, '-', 'I', '4', '0');
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (7, '0007', 5, 1, 19, 'กุญแจบานเลื่อน (ล็อคตะขอ)', 'LK-S1', '', '0', NULL, 1, 'ตัว', 1, 'ตัว', 'I', '', '1');
UPDATE partprice SET pt01=120, pti01=80, ptm01=30, pts01=30, pt02=120, pti02=80, ptm02=25, pts02=25, pt03=140, pti03=95, ptm03=10, pts03=10 WHERE pt_field='0007';
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (8, '0008', 5, 1, 19, 'มือจับบานเลื่อน ฝังเรียบ', 'HD-S1', '', '0', NULL, 1, 'ตัว', 1, 'ตัว', 'I', '', '1');
UPDATE partprice SET pt01=85, pti01=55, ptm01=30, pts01=30, pt02=85, pti02=55, ptm02=30, pts02=30, pt03=95, pti03=60, ptm03=12, pts03=12 WHERE pt_field='0008';
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (9, '0009', 2, 0, 21, 'มือจับบานเปิด (ซ้าย/ขวา)', '0', '', '1', NULL, 0, '-', 0, '-', 'I', '3', '0');
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (10, '0010', 6, 1, 21, 'มือจับบานเปิด ซ้าย', 'HD-C1L', 'xxxL', '0', NULL, 1, 'ตัว', 1, 'ตัว', 'I', '', '1');
UPDATE partprice SET pt01=180, pti01=120, ptm01=15, pts01=15, pt02=180, pti02=120, ptm02=15, pts02=15, pt03=210, pti03=140, ptm03=6, pts03=6 WHERE pt_field='0010';
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (11, '0011', 6, 1, 21, 'มือจับบานเปิด ขวา', 'HD-C1R', 'xxxR', '0', NULL, 1, 'ตัว', 1, 'ตัว', 'I', '', '1');
UPDATE partprice SET pt01=180, pti01=120, ptm01=15, pts01=15, pt02=180, pti02=120, ptm02=15, pts02=15, pt03=210, pti03=140, ptm03=6, pts03=6 WHERE pt_field='0011';
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (12, '0012', 6, 1, 0, 'บานพับบานเปิด (คู่)', 'HG-C1', '', '0', NULL, 1, 'คู่', 1, 'คู่', 'I', '', '1');
UPDATE partprice SET pt01=95, pti01=60, ptm01=40, pts01=40, pt02=95, pti02=60, ptm02=40, pts02=40, pt03=110, pti03=70, ptm03=20, pts03=20 WHERE pt_field='0012';
INSERT INTO partprice (pt_no, pt_field, pt_group, pt_nocol, pt_rubber, pt_desc, pt_partno, pt_use, pt_untag, pt_image, pt_unit, pt_unct, pt_uncl, pt_unsb, pt_incvat, pt_setgroup, pt_pos) VALUES (13, '0013', 6, 1, 0, 'กุญแจบานเปิด (ก้านโยก)', 'LK-C1', '', '0', NULL, 1, 'ตัว', 1, 'ตัว', 'I', '', '1');
UPDATE partprice SET pt01=260, pti01=175, ptm01=12, pts01=12, pt02=260, pti02=175, ptm02=12, pts02=12, pt03=290, pti03=195, ptm03=5, pts03=5 WHERE pt_field='0013';

-- Glass: clear and tinted, 5 and 6 mm, prices and weights per square foot.
INSERT INTO glstype (gt_no, gt_id, gt_desc) VALUES (1, '01', 'กระจกใส'), (2, '02', 'กระจกสีชา');
INSERT INTO glsprice (gp_no, gp_id, gp_msktype, gp_gt_code, gp_desc, gp_pricei, gp_price, gp_curve, gp_discount, gp_weight) VALUES
  (1, '01', '01', '05', 'กระจกใส 5 มม.', 38, 45, 60, 0, 1.16),
  (2, '01', '02', '06', 'กระจกใส 6 มม.', 46, 55, 70, 0, 1.39),
  (3, '02', '01', '05', 'กระจกสีชา 5 มม.', 50, 60, 75, 5, 1.16),
  (4, '02', '02', '06', 'กระจกสีชา 6 มม.', 58, 70, 85, 5, 1.39);
INSERT INTO glsstock (gs_no, gs_id, gs_gp_mark, gs_gt_code, gs_fullsize, gs_size, gs_amount) VALUES
  (1, '01', '01', '05', 1, '48x72', 20),
  (2, '01', '02', '06', 1, '48x72', 12),
  (3, '02', '01', '05', 1, '48x72', 8),
  (4, '02', '02', '06', 1, '60x84', 6),
  (5, '01', '01', '05', 0, '24x36', 3),
  (6, '02', '01', '05', 0, '30x40', 1);

-- Glass processes with their price columns (per metre of edge, per drilled hole).
INSERT INTO glsprocess (gc_no, gc_code, gc_desc, gc_bypr) VALUES (1, '01', 'เจียรปรับขอบ', 1), (2, '02', 'เจาะรู', 0);
ALTER TABLE glsthick ADD COLUMN gt_01 decimal(6,2);
ALTER TABLE glsthick ADD COLUMN gt_02 decimal(6,2);
UPDATE glsthick SET gt_01=25, gt_02=30 WHERE gt_code='03';
UPDATE glsthick SET gt_01=30, gt_02=35 WHERE gt_code='04';
UPDATE glsthick SET gt_01=35, gt_02=40 WHERE gt_code='05';
UPDATE glsthick SET gt_01=40, gt_02=45 WHERE gt_code='06';
UPDATE glsthick SET gt_01=50, gt_02=55 WHERE gt_code='08';
UPDATE glsthick SET gt_01=60, gt_02=70 WHERE gt_code='10';
UPDATE glsthick SET gt_01=75, gt_02=85 WHERE gt_code='12';
