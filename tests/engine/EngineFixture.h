#pragma once
// Small fixtures for the engine tests: design lines with neutral defaults, a job's items
// (support/JobItems.h), and a tiny catalogue in a test company database.
#include <QString>
#include <initializer_list>
#include <utility>
#include "base/Database.h"
#include "engine/CatalogueCache.h"
#include "engine/Pricing.h"
#include "catalogue/CatalogueNames.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "engine/PieceRecord.h"
#include "support/JobItems.h"

namespace qv::engine::test {

using FieldValues = std::initializer_list<std::pair<PieceField, const char *>>;

// A design line: count "=1", no length rule, kind "X" (no material work) unless overridden.
inline PieceRecord line(FieldValues values)
{
    PieceRecord r;
    const std::pair<PieceField, const char *> defaults[] = {
        {PieceField::LineSeq, "1"}, {PieceField::DesignId, "u01A0101"}, {PieceField::DesignCode, "T"},
        {PieceField::MaterialNo, "1"}, {PieceField::MaterialCode, "M"}, {PieceField::MaterialNo2, "2"},
        {PieceField::PieceDesc, ""}, {PieceField::Logic1, "0"}, {PieceField::Logic1Value, "0"},
        {PieceField::XY, "Y"}, {PieceField::Logic2, "0"}, {PieceField::Logic2Value, "0"},
        {PieceField::Logic3, "="}, {PieceField::Logic3Value, "1"}, {PieceField::Logic4, ""},
        {PieceField::Logic4Value, "0"}, {PieceField::WeightCount, "0"}, {PieceField::CutAngle, "90"},
        {PieceField::KindTag, "X"}, {PieceField::LengthRef, "0"}, {PieceField::QtyRef, "00G"},
        {PieceField::Kind, "X"}, {PieceField::TallSashHeight, "0"}, {PieceField::OptionCode, "0"},
        {PieceField::ThickCode, "00"}, {PieceField::ThickIndex, "0"}, {PieceField::OpRef, "0"},
        {PieceField::OpOperator, "0"}, {PieceField::OpValue, "0"}, {PieceField::OpQty, "0"},
        {PieceField::LogicExtend, "0"}, {PieceField::ExtendDivisor, "1"}, {PieceField::StatusRecord, "1"},
        {PieceField::Logic1OptValue, "0"}, {PieceField::Logic2OptValue, "0"}};
    for (const auto &d : defaults)
        r[d.first] = QString::fromUtf8(d.second);
    for (const auto &v : values)
        r[v.first] = QString::fromUtf8(v.second);
    return r;
}

using qv::test::JobItems;

// A design item code with the given ids.
inline QString designCode(const QString &designId, const QString &colour = QStringLiteral("01"),
                          const QString &frameThick = QStringLiteral("10"),
                          const QString &sashThick = QStringLiteral("10"),
                          const QString &glassType = QStringLiteral("GN"), const QString &glassSpec = QStringLiteral("GN"),
                          const QString &options = QStringLiteral("0"), const QString &colour2 = QStringLiteral("AN"))
{
    DesignItemCode d;
    d.designId = designId;
    d.spec.mainColour = colour;
    d.spec.secondColour = colour2;
    d.spec.frameThick = frameThick;
    d.spec.sashThick = sashThick;
    d.spec.glassType = glassType;
    d.spec.glassSpec = glassSpec;
    d.optionList = options;
    return d.pack();
}

// Adds the wide columns of a colour and of a colour/thickness pair to a test company database.
inline void addWideColumns(const QString &db, const QString &colour, const QStringList &thicknesses)
{
    namespace names = qv::catalogue::names;
    auto add = [&](const qv::catalogue::WideColumn &c) {
        Db::execute(db, QStringLiteral("alter table %1 add column if not exists %2 %3")
                            .arg(Db::checkedIdentifier(c.table), Db::checkedIdentifier(c.name), c.type));
    };
    for (const auto &c : names::colourColumns(colour))
        add(c);
    for (const QString &t : thicknesses) {
        for (const auto &c : names::thicknessColumns(colour, t))
            add(c);
        add(names::weightColumnDef(t));
    }
}

inline void storeDesign(const QString &db, int no, const QString &jobId, const std::vector<PieceRecord> &lines,
                        const QString &optionList = QStringLiteral("0"))
{
    Db::execute(db,
                QStringLiteral("insert into jobitem (ji_no,ji_jobtype,ji_jobid,ji_jobcode,ji_name,ji_option,ji_source) "
                               "values (?,?,?,?,?,?,?)"),
                {no, jobId.left(6), jobId, jobId, jobId, optionList, buildSource(lines)});
    Db::execute(db, QStringLiteral("insert into maker (mk_id,mk_cod,mk_jobcode,mk_name) values (?,?,?,?)"),
                {no, jobId, jobId, jobId});
}

using qv::test::loginUnits;

// A demo design item in one colour, thickness 05, clear 5 mm glass (01/01).
inline QString demoItemCode(const QString &designId, const QString &colour = QStringLiteral("01"))
{
    return designCode(designId, colour, QStringLiteral("05"), QStringLiteral("05"), QStringLiteral("01"),
                      QStringLiteral("01"), QStringLiteral("0"), colour);
}

// A job's items with an engine over them and its own catalogue read; the price run's figures are
// kept by row (job.priced).
struct JobRun {
    JobItems job;
    CatalogueCache cat;
    JobMaterialLists materials;
    Engine e;
    explicit JobRun(const QString &db, bool millimetres = false)
        : cat(db), e(loginUnits(db, millimetres), job.items, cat, materials)
    {
        job.keepPriced(e);
    }
    int add(const QString &desc, const QString &w, const QString &h, const QString &qty, const QString &code,
            const QString &userCode = QString())
    {
        return job.add(userCode, desc, w, h, qty, code);
    }
};

}  // namespace qv::engine::test
