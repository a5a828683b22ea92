// The keys a stored job's snapshot (jh_profile) names beside the catalogue keys the engine's
// snapshot reader finds: the design options a design row's item code ends with, the frame group of
// a ceiling or cladding row, and the colours of a row's SpecIdString. Read through the reader
// "job keys", so that none of them is given to another record while a stored job names it.
#include <QStringList>
#include "base/Errors.h"
#include "designs/JobKeys.h"
#include "base/NextKey.h"
#include "designs/OptionKeys.h"
#include "engine/ItemCode.h"
#include "job/JobSnapshot.h"

namespace qv::designs {

namespace {

const QString kOptions = QStringLiteral("xoption.xp_no");
const QString kGroups = QStringLiteral("alugroup.ag_no");
const QString kColours = QStringLiteral("alucolor.ac_no");

bool isDigits(const QString &text)
{
    for (QChar c : text)
        if (!c.isDigit()) return false;
    return !text.isEmpty();
}

// A colour id is the colour's number in two digits; "AN" names none.
void nameColours(const QString &specId, const KeyNamed &named)
{
    if (specId.size() != 12)
        return;
    try {
        const engine::SpecIdString spec = engine::SpecIdString::unpack(specId);
        for (const QString &id : {spec.mainColour, spec.secondColour})
            if (isDigits(id))
                named(kColours, id);
    } catch (const QvError &) {
        named(QStringLiteral("*"), specId);
    }
}

void readJobKeys(const QString &text, const KeyNamed &named)
{
    std::vector<job::SnapshotRecord> records;
    try {
        records = job::DecodeSnapshot(text);
    } catch (const QvError &) {
        // A snapshot no layout reads names each of its numbers, so none is given again.
        named(QStringLiteral("*"), text);
        return;
    }
    for (const job::SnapshotRecord &r : records) {
        nameColours(r.specId, named);
        try {
            switch (engine::itemKindOf(r.itemCode)) {
            case engine::ItemKind::Design: {
                const engine::DesignItemCode d = engine::DesignItemCode::unpack(r.itemCode);
                nameColours(d.spec.pack(), named);
                for (const QString &element : d.optionList.split(QLatin1Char(',')))
                    NameOptionKey(element, named);
                break;
            }
            case engine::ItemKind::Gypsum:
            case engine::ItemKind::Composite:
                named(kGroups, QString::number(engine::GypsumItemCode::unpack(r.itemCode).frameGroupNo));
                break;
            default:
                break;
            }
        } catch (const QvError &) {
            named(QStringLiteral("*"), r.itemCode);
        }
    }
}

// A snapshot of one row naming `key` of the list where a stored job keeps it.
QString sampleJobKeys(const QString &listId, const QString &key)
try {
    QString itemCode;
    if (listId == kGroups) {
        engine::GypsumItemCode g;
        g.frameProfileField = QStringLiteral("00001");
        g.frameGroupNo = key.toInt();
        engine::WorkSetCode w;
        w.boardPartId = QStringLiteral("xxxx");
        w.numbers = {1200, 2400, 0, 1, 0, 0, 0, 0, 0};
        g.sets.push_back(w);
        itemCode = g.pack();
    } else if (listId == kOptions || listId == kColours) {
        engine::DesignItemCode d;
        d.designId = QStringLiteral("sl2s0101");
        d.spec = engine::SpecIdString::unpack(QStringLiteral("ANAN10100101"));
        d.fixedH1 = 120000;
        d.panels[0] = {60000, 120000, 0, 0};
        if (listId == kOptions)
            d.optionList = key;
        else
            d.spec.mainColour = key;
        itemCode = d.pack();
    } else {
        return QString();
    }
    // The row's own SpecIdString names no colour but the one asked for.
    const QString specId = listId == kColours ? key + QStringLiteral("AN10100101") : QStringLiteral("ANAN10100101");
    return QStringLiteral("|1;%1;แบบทดสอบ;1200;1200;2;100;20;30;150;0;300;010000010001;%2;TEST-1").arg(itemCode, specId);
} catch (const QvError &) {
    return QString();  // a key the layout has no room for
}

}  // namespace

void RegisterJobKeyReader() { RegisterKeyReader(QStringLiteral("job keys"), readJobKeys, sampleJobKeys); }

}  // namespace qv::designs
