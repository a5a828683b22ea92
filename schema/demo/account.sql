-- Demo logins of the demo company qv_demo00001 (passwords in the README): an administrator and a
-- plain user. Hashes made with quorvane-passwd.
SET NAMES utf8mb4;
INSERT INTO db2go (d2_no, d2_musra, d2_passw, d2_name, d2_admin, d2_oem, d2_db, d2_alth, d2_menuhide,
                   d2_language, d2_pos, d2_metrestr, d2_metremulti, d2_metremultix, d2_metresqu)
VALUES
 (1, 'admin', '$argon2id$v=19$m=65536,t=2,p=1$vKscXQ1i9VB8yBC6+g7Z8A$fNMAeBgOja+v9ENAvwC//IQ7D9xh7x0j6rKhnmDLFmE', 'ผู้ดูแลระบบ ร้านตัวอย่าง', 'Y', 'Verelund', 'qv_demo00001', '', '', 1, '0', 'ซม.', 1, 10, 100),
 (2, 'somchai', '$argon2id$v=19$m=65536,t=2,p=1$/mm/Msw3vQ6Hf8yRs55vdw$Vzqtz6YKaHOKDoC2hVFqn2zIH4VZFJ3OwKbd72VnP8I', 'สมชาย ใจดี', 'N', 'Verelund', 'qv_demo00001', '.6.7.13.18.19.20.22.23.24.42', '', 1, '0', 'ซม.', 1, 10, 100);

-- The client-credit registry shared by every company: one entry reported by admin, one by somchai.
INSERT INTO db2credit (cd_no, cd_name, cd_shop, cd_add, cd_tell, cd_detail, cd_image, cd_date, cd_regis, cd_login, cd_money)
VALUES
 (1, 'นายวิชัย ค้างจ่าย', 'วิชัยการช่าง', '45 ถนนรัตนาธิเบศร์ นนทบุรี', '081-234-5678', 'รับงานติดตั้งแล้วไม่ชำระงวดสุดท้าย\nติดต่อไม่ได้ตั้งแต่เดือนตุลาคม', NULL, '2025-10-15 00:00:00', 'ผู้ดูแลระบบ ร้านตัวอย่าง', 'admin', 12345),
 (2, 'นางสาวมาลี ผัดผ่อน', 'มาลีวัสดุก่อสร้าง', '9 หมู่ 2 ตำบลบางรักพัฒนา', '089-876-5432', 'เช็คเด้งสองครั้ง', NULL, '2025-11-02 00:00:00', 'สมชาย ใจดี', 'somchai', 4800.5);
