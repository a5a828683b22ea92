-- Demo company: the counter sale's shared notes.
UPDATE memmo SET mm_desc = 'F2 บิลใหม่  F3 เปิดบิลขาย  F4 ใบเสนอราคา  F7 ใบกำกับภาษี  F11/F12 พิมพ์ใบส่งของ\nInsert แก้ไขจำนวน  Delete ลบรายการ' WHERE mm_no = '1';
UPDATE memmo SET mm_desc = 'แถว+จำนวน  ขายเต็มเส้น/ชิ้น/แผ่น\nแถว+จำนวน+กิโลกรัม  ขายตามน้ำหนัก\nแถว-ความยาว  ตัดขาย\nแถว+แผ่น+กว้าง*สูง+ชิ้น  ตัดกระจก' WHERE mm_no = '2';
