#include "base/Rounding.h"
#include <cmath>
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Errors.h"

namespace qv {

int LoadRoundingStep(const QString &companyDb)
{
    Recordset rs;
    OpenRecordset(companyDb, rs, QStringLiteral("select cd_type from curadjust"));
    const int step = int(rs.integer(QStringLiteral("cd_type")));
    rs.close();
    return step;
}

void SaveRoundingStep(const QString &companyDb, int step)
{
    if (step != 0 && step != 10 && step != 100)
        throw QvError(err::InvalidValue, QStringLiteral("rounding step %1").arg(step));
    RunRepeatable(companyDb, [&] {
        if (Db::execute(companyDb, QStringLiteral("update curadjust set cd_type=?"), {step}) == 0)
            Db::execute(companyDb, QStringLiteral("insert into curadjust (cd_type) values (?)"), {step});
    });
}

Fixed RoundUpByStep(Fixed v, int step)
{
    if (step <= 0 || v.raw() == 0)
        return v;
    const int64_t unit = int64_t(step) * Fixed::Scale;
    // Int() rounds toward minus infinity.
    int64_t q = v.raw() / unit;
    if (v.raw() % unit != 0 && v.raw() < 0)
        --q;
    return Fixed::fromRaw((q + 1) * unit);
}

}  // namespace qv
