#include "job/RunNeed.h"
#include "base/Errors.h"
#include "base/Prompt.h"
#include "engine/CatalogueCache.h"
#include "job/JobWorkspace.h"

namespace qv::job {

QString RunNeedText(RunNeed need)
{
    switch (need) {
    case RunNeed::None: return QString();
    case RunNeed::Added: return QStringLiteral("รายการใหม่ยังไม่ได้คำนวณ");
    case RunNeed::Opened: return QStringLiteral("เปิดจากแฟ้มโดยยังไม่ได้คำนวณราคา");
    case RunNeed::Size: return QStringLiteral("ขนาดเปลี่ยน");
    case RunNeed::Quantity: return QStringLiteral("จำนวนเปลี่ยน");
    case RunNeed::Price: return QStringLiteral("ราคาต่อชุดเปลี่ยน");
    case RunNeed::Material: return QStringLiteral("แบบงานหรือสเปควัสดุเปลี่ยน");
    case RunNeed::Discount: return QStringLiteral("ส่วนลดลูกค้าเปลี่ยน");
    case RunNeed::UpCost: return QStringLiteral("ปรับต้นทุน % เปลี่ยน");
    case RunNeed::ShareBase: return QStringLiteral("ฐานของค่าใช้จ่ายตามสัดส่วนเปลี่ยน");
    case RunNeed::Failed: return QStringLiteral("คำนวณไม่สำเร็จ");
    case RunNeed::Removed: return QStringLiteral("มีการลบรายการ");
    case RunNeed::NeverRun: return QStringLiteral("ยังไม่ได้คำนวณ");
    case RunNeed::Names: return QStringLiteral("แบบหรือรายการเปลี่ยน");
    case RunNeed::OutOfRange: return QStringLiteral("ค่าที่ป้อนอยู่นอกช่วงที่รายการรับได้ กรุณาแก้ค่าก่อน");
    case RunNeed::GlassOffSheet:
        // The sheet rule prices 0 a pane of no size (a size smaller than the design's own
        // deductions) as well as one past the largest sheet: the reason names both.
        return QStringLiteral("ขนาดกระจกเล็กจนไม่เหลือขนาด หรือใหญ่เกินแผ่นมาตรฐานที่ใหญ่ที่สุด (312 นิ้ว) "
                              "ราคากระจกเป็น 0 กรุณาแก้ขนาดก่อน");
    case RunNeed::Catalogue: return QStringLiteral("ราคาวัสดุในแฟ้มข้อมูลเปลี่ยน");
    }
    return QString();
}

QString RunToMakeText(JobOutput run)
{
    switch (run) {
    case JobOutput::Prices: return QStringLiteral("ต้องคำนวณราคาใหม่");
    case JobOutput::Materials: return QStringLiteral("ต้องคำนวณวัสดุใหม่");
    case JobOutput::Cutting: return QStringLiteral("ต้องคำนวณรายการตัดใหม่");
    }
    return QString();
}

QString RunNeededText(const PendingRun &pending)
{
    QString text = errorText(103).message;
    if (!pending)
        return text;
    text += QLatin1Char('\n');
    if (pending.row > 0)
        text += QStringLiteral("รายการที่ %1: ").arg(pending.row);
    text += RunNeedText(pending.need);
    if (!pending.detail.isEmpty())
        text += QStringLiteral(" (") + pending.detail + QLatin1Char(')');
    return text + QLatin1Char(' ') + RunToMakeText(pending.run);
}

namespace {
bool refuse(const PendingRun &pending)
{
    if (!pending)
        return false;
    Prompt::current().message(RunNeededText(pending), errorText(103).title);
    return true;
}

// Material lists priced from a catalogue that has changed since their run, in this window or at
// another desk: the server's checksums of its tables are not the ones the run read.
PendingRun catalogueChanged(const JobWorkspace &ws, JobOutput what)
{
    if (what != JobOutput::Materials)
        return {};
    const engine::RunStamp &stamp = ws.materialLists().stamp;
    const QStringList &read = stamp.catalogue;
    if (read.isEmpty() || engine::CatalogueCache::TableSumsNow(stamp.catalogueDb) == read)
        return {};
    return {0, RunNeed::Catalogue, what};
}
}  // namespace

bool RefuseIfRunNeeded(const JobWorkspace &ws, JobOutput what)
{
    PendingRun pending = ws.pendingRun(what);
    try {
        if (!pending)
            pending = catalogueChanged(ws, what);
    } catch (const QvError &e) {
        // Whether the prices are still the catalogue's cannot be told: nothing is made of them.
        ShowError(e);
        return true;
    }
    return refuse(pending);
}

bool RefuseIfRunNeeded(const JobWorkspace &ws, JobOutput what, int row)
{
    return refuse(ws.pendingRun(what, row));
}

}  // namespace qv::job
