/*
 * Declares the number list of the design options and finds option numbers inside stored text, so
 * that a number still named there is not given to a new option. DeclareOptionKeys registers the
 * piece reader and the list, whose range refers to its readers by name; "job keys" is registered
 * in JobKeys.cpp. Both readers pass their elements to NameOptionKey, which decides what counts as
 * an option number.
 */
#include "designs/OptionKeys.h"

#include <QStringList>
#include "base/Errors.h"
#include "engine/PieceRecord.h"

namespace qv::designs {

namespace {

const QString kOptions = QStringLiteral("xoption.xp_no");

// A design's piece records (ji_source): each piece names the option it depends on.
void readPieceOptions(const QString &text, const KeyNamed &named)
{
    for (const QString &record : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        // Empty fields are kept, unlike empty records, because a field is known by its position
        // alone.
        const QStringList fields = record.split(QLatin1Char(';'));
        const int at = engine::zeroBased(engine::PieceField::OptionCode);
        // A record too short to hold the field, or with a blank one, names no option. Blanks must
        // stop here, since NameOptionKey takes an empty text as unreadable.
        if (fields.size() > at && !fields[at].trimmed().isEmpty())
            NameOptionKey(fields[at], named);
    }
}

QString samplePieceOptions(const QString &listId, const QString &key)
{
    if (listId != kOptions)
        return QString();
    // Builds one full-length record that readPieceOptions reads back to the same key, so the two
    // must agree on separators and field position.
    QStringList fields(engine::PieceFieldCount, QStringLiteral("0"));
    fields[engine::zeroBased(engine::PieceField::LineSeq)] = QStringLiteral("1");
    fields[engine::zeroBased(engine::PieceField::DesignId)] = QStringLiteral("opno0101");
    fields[engine::zeroBased(engine::PieceField::DesignCode)] = QStringLiteral("CW-1");
    fields[engine::zeroBased(engine::PieceField::PieceDesc)] = QStringLiteral("มุ้งลวด");
    fields[engine::zeroBased(engine::PieceField::KindTag)] = QStringLiteral("P");
    fields[engine::zeroBased(engine::PieceField::Kind)] = QStringLiteral("P");
    fields[engine::zeroBased(engine::PieceField::MaterialCode)] = QStringLiteral("x");
    fields[engine::zeroBased(engine::PieceField::OptionCode)] = key;
    return QLatin1Char('|') + fields.join(QLatin1Char(';'));
}

}  // namespace

KeyColumn OptionKeyColumn(bool lock)
{
    return {.table = QStringLiteral("xoption"), .column = QStringLiteral("xp_no"), .lock = lock};
}

const KeyRange &OptionKeyRange()
{
    // Numbers of the 16-bit range the option column and the composer's code list keep.
    static const KeyRange range{
        .list = QStringLiteral("ตัวเลือกแบบงาน"), .top = 32767, .reuse = true,
        .referrers = {{.table = QStringLiteral("jobitem"), .column = QStringLiteral("ji_source"), .inText = true,
                       .reader = QStringLiteral("piece options")},
                      {.table = QStringLiteral("jobhist"), .column = QStringLiteral("jh_profile"), .inText = true,
                       .reader = QStringLiteral("job keys")}}};
    return range;
}

void NameOptionKey(const QString &element, const KeyNamed &named)
{
    bool ok = false;
    const double v = element.trimmed().toDouble(&ok);
    if (!ok) {
        // Unreadable text is reported under "*" instead of being skipped, so a number it may hold
        // is not taken for free.
        named(QStringLiteral("*"), element);
        return;
    }
    // The fraction is cut off: "12.7" names 12, while 0 and negative values name nothing. The
    // upper bound keeps the conversion to an integer in range.
    if (v >= 1 && v <= 2147483647.0)
        named(kOptions, QString::number(qint64(v)));
}

void DeclareOptionKeys()
{
    RegisterKeyReader(QStringLiteral("piece options"), readPieceOptions, samplePieceOptions);
    DeclareKeyList({.name = QStringLiteral("design options"), .key = OptionKeyColumn(),
                   .range = [](const QVariantList &) { return OptionKeyRange(); }});
}

}  // namespace qv::designs
