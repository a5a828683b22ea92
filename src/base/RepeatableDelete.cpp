/*
 * Gives a delete its own wording when the outcome of its commit is unknown, and keeps the error's
 * number and detail as they were.
 */
#include "base/Repeatable.h"

#include "base/NotedError.h"
#include "base/WriteToken.h"

namespace qv {

void RunDeleteStore(const std::function<void()> &work)
{
    try {
        work();
    } catch (const QvError &e) {
        // Other errors go on to the caller as they were thrown, with their own text.
        if (e.number() != err::StoreOutcomeUnknown)
            throw;
        throw WordedError(e.number(), e.detail(),
                          QStringLiteral("ไม่ทราบผลการลบ เพราะการเชื่อมต่อฐานข้อมูลขาดหายระหว่างยืนยันการลบ "
                                         "รายการนี้อาจถูกลบไปแล้ว กรุณาตรวจสอบรายการในหน้าจอนี้ก่อนลบซ้ำ "
                                         "(รายการที่ลบแล้วจะไม่แสดงเมื่ออ่านรายการใหม่ หากรายการยังแสดงอยู่ "
                                         "สั่งลบอีกครั้งได้ โปรแกรมจะตรวจสอบก่อนและไม่ลบรายการอื่นแทน)"));
    }
}

}  // namespace qv
