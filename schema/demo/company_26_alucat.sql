-- Demo frame groups of ceiling (kind F) and composite-cladding (kind C) work with their frame
-- lines (3.00 m and 4.00 m lines, al_uncl in centimetres), priced per group. The group columns are
-- added exactly as adding the group in the program adds them.
SET NAMES utf8mb4;

INSERT INTO alugroup (ag_no, ag_group, ag_desc, ag_flag, ag_system) VALUES
  (7, 'F', 'โครงคร่าวฝ้าเพดาน ทีบาร์', '1', '0'),
  (8, 'C', 'โครงคร่าวผนัง Composite', '1', '0');
ALTER TABLE aluinfo ADD COLUMN disf7 decimal(4,1) null default 0, ADD COLUMN pf7 decimal(7,2) null default 0,
  ADD COLUMN disc8 decimal(4,1) null default 0, ADD COLUMN pc8 decimal(7,2) null default 0;
ALTER TABLE alustockm ADD COLUMN sf7 decimal(3,0) null default 0, ADD COLUMN sc8 decimal(3,0) null default 0;
ALTER TABLE alucost ADD COLUMN cf7 decimal(7,2) null default 0, ADD COLUMN cc8 decimal(7,2) null default 0;

INSERT INTO aluinfo (al_no, al_field, al_pos, al_group, al_image, al_bgimg, al_both, al_desc, al_uncl, al_unit, al_usegroup, al_usegls, al_code, al_incvat, al_type) VALUES
  (12, '00012', '1', 7, '', '', '0', 'ทีบาร์ซอยหลัก', 366, 'เส้น', '', '', 'TB-01', 'I', 'S'),
  (13, '00013', '1', 7, '', '', '0', 'ทีบาร์ซอยรอง', 122, 'เส้น', '', '', 'TB-02', 'I', 'S'),
  (14, '00014', '1', 8, '', '', '0', 'โครงคร่าวตั้ง Composite', 400, 'เส้น', '', '', 'CP-01', 'I', 'H'),
  (15, '00015', '0', 8, '', '', '0', 'โครงคร่าวนอน Composite', 400, 'เส้น', '', '', 'CP-02', 'I', 'H');
INSERT INTO alustockm (al_no, al_field, al_code, al_group) VALUES
  (12, '00012', 'TB-01', 7), (13, '00013', 'TB-02', 7), (14, '00014', 'CP-01', 8), (15, '00015', 'CP-02', 8);
INSERT INTO alucost (al_no, al_field, al_code, al_group) VALUES
  (12, '00012', 'TB-01', 7), (13, '00013', 'TB-02', 7), (14, '00014', 'CP-01', 8), (15, '00015', 'CP-02', 8);
UPDATE aluinfo SET disf7=5, pf7=85 WHERE al_field='00012';
UPDATE aluinfo SET disf7=5, pf7=32 WHERE al_field='00013';
UPDATE aluinfo SET disc8=3, pc8=240 WHERE al_field='00014';
UPDATE aluinfo SET disc8=3, pc8=220 WHERE al_field='00015';
UPDATE alucost SET cf7=65 WHERE al_field='00012';
UPDATE alucost SET cf7=24 WHERE al_field='00013';
UPDATE alucost SET cc8=180 WHERE al_field='00014';
UPDATE alucost SET cc8=165 WHERE al_field='00015';
UPDATE alustockm SET sf7=40 WHERE al_field='00012';
UPDATE alustockm SET sf7=120 WHERE al_field='00013';
UPDATE alustockm SET sc8=12 WHERE al_field='00014';
UPDATE alustockm SET sc8=10 WHERE al_field='00015';
