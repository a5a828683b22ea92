#include "engine/ItemKeys.h"

#include <QStringList>
#include "base/Errors.h"
#include "engine/ItemCode.h"
#include "engine/PieceRecord.h"

namespace qv::engine {

namespace {

const QString kParts = QStringLiteral("partprice.pt_field");
const QString kProfiles = QStringLiteral("aluinfo.al_field");
const QString kGlassTypes = QStringLiteral("glstype.gt_id");
// The record numbers a design's pieces look their material up by.
const QString kPartNumbers = QStringLiteral("partprice.pt_no");
const QString kProfileNumbers = QStringLiteral("aluinfo.al_no");
const QString kProcessNumbers = QStringLiteral("glsprocess.gc_no");
QString glassItems(const QString &typeId) { return QStringLiteral("glsprice.gp_msktype:") + typeId; }

void namePart(const QString &id, const KeyNamed &named)
{
    if (id != QLatin1String("xxxx"))
        named(kParts, id);
}

bool isDigits(const QString &text)
{
    for (QChar c : text)
        if (!c.isDigit()) return false;
    return !text.isEmpty();
}

void nameGlass(const QString &typeId, const QString &specId, const KeyNamed &named)
{
    if (typeId == QLatin1String("GN"))
        return;
    named(kGlassTypes, typeId);
    if (specId != QLatin1String("GN"))
        named(glassItems(typeId), specId);
}

// Splits on `sep` where no "\" escapes it.
QStringList splitUnescaped(const QString &text, QChar sep)
{
    QStringList out;
    QString field;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            field += c;
            field += text.at(++i);
        } else if (c == sep) {
            out << field;
            field.clear();
        } else {
            field += c;
        }
    }
    out << field;
    return out;
}

void readSnapshot(const QString &text, const KeyNamed &named)
{
    for (const QString &record : splitUnescaped(text, QLatin1Char('|'))) {
        if (record.isEmpty())
            continue;
        const QStringList fields = splitUnescaped(record, QLatin1Char(';'));
        if (fields.size() > 1)
            KeysOfItemCode(fields[1], named);
        if (fields.size() > 13 && fields[13].size() == 12) {
            try {
                const SpecIdString spec = SpecIdString::unpack(fields[13]);
                nameGlass(spec.glassType, spec.glassSpec, named);
            } catch (const QvError &) {
                named(QStringLiteral("*"), fields[13]);
            }
        }
    }
}

// A snapshot of one design row naming `key` of the list.
QString sampleSnapshot(const QString &listId, const QString &key)
try {
    DesignItemCode d;
    d.designId = QStringLiteral("sl2s0101");
    // Colours, thicknesses and glass by their two-digit ids, as a priced row keeps them: the key
    // stands between other digits.
    d.spec = SpecIdString::unpack(QStringLiteral("010110100101"));
    d.fixedH1 = 120000;
    d.panels[0] = {60000, 120000, 0, 0};
    QString itemCode;
    if (listId == kParts) {
        d.handlePartId = key;
        itemCode = d.pack();
    } else if (listId == kProfiles) {
        GypsumItemCode g;
        g.frameProfileField = key;
        g.frameGroupNo = 7;
        WorkSetCode w;
        w.boardPartId = QStringLiteral("xxxx");
        w.numbers = {1200, 2400, 0, 1, 0, 0, 0, 0, 0};
        g.sets.push_back(w);
        itemCode = g.pack();
    } else if (listId == kGlassTypes) {
        d.spec.glassType = key;
        itemCode = d.pack();
    } else if (listId.startsWith(QStringLiteral("glsprice.gp_msktype:"))) {
        d.spec.glassType = listId.section(QLatin1Char(':'), 1);
        d.spec.glassSpec = key;
        itemCode = d.pack();
    } else {
        return QString();
    }
    return QStringLiteral("|1;%1;แบบทดสอบ;1200;1200;2;100;20;30;150;0;300;010000010001;010110100101;TEST-1").arg(itemCode);
} catch (const QvError &) {
    return QString();  // a key the layout has no room for
}

// A design's piece records (ji_source): a piece names its material twice, by the catalogue key in
// MaterialCode and by the record number in MaterialNo (and its replacement's number in
// MaterialNo2), which is what the engine looks the material up by. The kind tag says which list
// both belong to; a glass piece's MaterialNo is a width reference and names nothing. A piece of a
// tag no list is known for names its numbers in every number list, so none is given again.
void readPieces(const QString &text, const KeyNamed &named)
{
    for (const QString &record : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList fields = record.split(QLatin1Char(';'));
        auto field = [&](PieceField f) { return fields.size() > zeroBased(f) ? fields[zeroBased(f)].trimmed() : QString(); };
        const QString tag = field(PieceField::KindTag).toUpper();
        QString keys;
        QStringList numbers;
        if (tag == QLatin1String("P")) {
            keys = kParts;
            numbers = {kPartNumbers};
        } else if (tag == QLatin1String("A")) {
            keys = kProfiles;
            numbers = {kProfileNumbers};
        } else if (tag == QLatin1String("J")) {
            numbers = {kProcessNumbers};
        } else if (tag == QLatin1String("G") || tag == QLatin1String("C")) {
            continue;
        } else {
            numbers = {kPartNumbers, kProfileNumbers, kProcessNumbers};
        }
        const QString code = field(PieceField::MaterialCode);
        if (isDigits(code)) {
            if (!keys.isEmpty())
                named(keys, code);
            else if (code.size() == 4)
                named(kParts, code);
            else if (code.size() == 5)
                named(kProfiles, code);
        }
        for (PieceField f : {PieceField::MaterialNo, PieceField::MaterialNo2}) {
            const QString number = field(f);
            if (!isDigits(number))
                continue;
            // Numbers as the engine reads them: "0013" is record 13.
            const QString plain = QString::number(number.toLongLong());
            for (const QString &list : numbers)
                named(list, plain);
        }
    }
}

// One piece of a design naming `key` of the list: the material's key or its record number where a
// real piece keeps them, with the kind tag of that list.
QString samplePieces(const QString &listId, const QString &key)
{
    QStringList fields(PieceFieldCount, QStringLiteral("0"));
    fields[zeroBased(PieceField::LineSeq)] = QStringLiteral("1");
    fields[zeroBased(PieceField::DesignId)] = QStringLiteral("opno0101");
    fields[zeroBased(PieceField::DesignCode)] = QStringLiteral("CW-1");
    fields[zeroBased(PieceField::PieceDesc)] = QStringLiteral("มือจับ");
    QString tag = QStringLiteral("P");
    if (listId == kProfiles || listId == kProfileNumbers)
        tag = QStringLiteral("A");
    else if (listId == kProcessNumbers)
        tag = QStringLiteral("J");
    fields[zeroBased(PieceField::KindTag)] = tag;
    fields[zeroBased(PieceField::Kind)] = tag == QLatin1String("A") ? QStringLiteral("F") : tag;
    const bool number = listId == kPartNumbers || listId == kProfileNumbers || listId == kProcessNumbers;
    fields[zeroBased(PieceField::MaterialNo)] = number ? key : QStringLiteral("0");
    fields[zeroBased(PieceField::MaterialCode)] = number ? QStringLiteral("x") : key;
    return QLatin1Char('|') + fields.join(QLatin1Char(';'));
}

}  // namespace

void KeysOfItemCode(const QString &itemCode, const KeyNamed &named)
{
    try {
        switch (itemKindOf(itemCode)) {
        case ItemKind::ExtraCharge:
            return;
        case ItemKind::Gypsum:
        case ItemKind::Composite: {
            const GypsumItemCode g = GypsumItemCode::unpack(itemCode);
            named(kProfiles, g.frameProfileField);
            namePart(g.boltPartId, named);
            for (const WorkSetCode &w : g.sets)
                namePart(w.boardPartId, named);
            return;
        }
        case ItemKind::GlassProcess: {
            const GlassProcessItemCode g = GlassProcessItemCode::unpack(itemCode);
            nameGlass(g.glassTypeId, g.glassSpec, named);
            return;
        }
        case ItemKind::TemperedGlass: {
            const TemperedGlassCode t = TemperedGlassCode::unpack(itemCode);
            nameGlass(t.glassTypeId, t.glassSpecId, named);
            return;
        }
        case ItemKind::Design: {
            const DesignItemCode d = DesignItemCode::unpack(itemCode);
            nameGlass(d.spec.glassType, d.spec.glassSpec, named);
            namePart(d.handlePartId, named);
            namePart(d.addOnPartId, named);
            return;
        }
        }
    } catch (const QvError &) {
        // A code no layout reads: every run of digits stays out of use.
        named(QStringLiteral("*"), itemCode);
    }
}

void RegisterSnapshotKeyReader()
{
    RegisterKeyReader(QStringLiteral("snapshot"), readSnapshot, sampleSnapshot);
    RegisterKeyReader(QStringLiteral("pieces"), readPieces, samplePieces);
}

}  // namespace qv::engine
