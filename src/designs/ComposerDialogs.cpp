#include "designs/ComposerDialogs.h"
#include <algorithm>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/WriteToken.h"
#include "catalogue/RecordOrigins.h"
#include "catalogue/StoredPartWay.h"
#include "catalogue/TargetDatabases.h"
#include "designs/EntryPress.h"
#include "designs/OptionKeys.h"
#include "engine/PieceRecord.h"

namespace qv::designs {

namespace {

// A rule amount after its sign: one number, digits with at most one decimal point.
bool isAmount(const QString &s)
{
    if (s.isEmpty() || s == QLatin1String(".") || s.count(QLatin1Char('.')) > 1) return false;
    for (QChar c : s)
        if (!c.isDigit() && c != QLatin1Char('.')) return false;
    return true;
}

}  // namespace

DialogRefusal ApplyOptionEffect(ComposerHandoff &h, const QString &target, const QString &length, const QString &quantity)
{
    const QString sign = length.left(1);
    if (sign != QLatin1String("+") && sign != QLatin1String("-")) return {err::InvalidValue, DialogField::Length};
    if (!quantity.startsWith(QLatin1Char('='))) return {err::InvalidValue, DialogField::Quantity};
    const QString amount = length.mid(1), qty = quantity.mid(1);
    if (!isAmount(amount)) return {err::InvalidValue, DialogField::Length};
    if (!isAllDigits(qty)) return {err::InvalidValue, DialogField::Quantity};
    QString targetRow = QStringLiteral("0");
    if (!target.isEmpty()) {
        const QString head = target.left(3);
        if (!isAllDigits(head)) return {err::InvalidValue, DialogField::Target};
        targetRow = QString::number(head.toInt());
    }
    h.optionTargetRow = targetRow;
    if (qty.toLongLong() > 0) {
        h.optionLength = QStringLiteral("0");
        h.optionSign = QStringLiteral("=");
        h.optionQty = qty;
    }
    if (parseOptionalNumber(amount).value_or(0) != 0) {
        h.optionLength = amount;
        h.optionSign = sign;
        h.optionQty = QStringLiteral("0");
    }
    return {};
}

DialogRefusal ApplyOptionFormula(ComposerHandoff &h, const QString &first, const QString &second)
{
    if (!first.isEmpty() && !isAmount(first)) return {err::InvalidValue, DialogField::FirstAmount};
    if (!second.isEmpty() && !isAmount(second)) return {err::InvalidValue, DialogField::SecondAmount};
    h.optionAllowance = formatPlain(parseOptionalNumber(first).value_or(0), 4);
    h.optionStep = formatPlain(parseOptionalNumber(second).value_or(0), 4);
    return {};
}

DialogRefusal ApplyTallSashHeight(ComposerHandoff &h, const QString &typed, int lengthMultiplier)
{
    if (typed.isEmpty()) return {-1, DialogField::None};
    if (!isAllDigits(typed)) return {err::InvalidValue, DialogField::Height};
    if (typed.toLongLong() <= std::max(1, lengthMultiplier)) return {124, DialogField::Height};
    h.tallSashHeight = typed;
    return {};
}

DialogRefusal ApplyInsertLine(ComposerHandoff &h, const QString &typed)
{
    if (!isAllDigits(typed)) return {err::TypeMismatch, DialogField::Line};
    h.insertLine = typed;
    return {};
}

namespace {

QString optionKey(bool allGroups, const QString &jobTypeCode)
{
    return allGroups ? QStringLiteral("all") : jobTypeCode.left(3);
}

}  // namespace

std::optional<PartWayRecord> DesignOptionPartWay(const QStringList &targets, const QString &desc, bool allGroups,
                                                 const QString &jobTypeCode)
{
    const auto found = catalogue::FindStoredPartWay(
        targets, catalogue::SharedOptions(), QStringLiteral("xp_no"),
        {{QStringLiteral("xp_desc"), desc}, {QStringLiteral("xp_key"), optionKey(allGroups, jobTypeCode)}});
    return found ? std::optional<PartWayRecord>(*found) : std::nullopt;
}

int AddDesignOption(const QStringList &targets, const QString &desc, bool allGroups, const QString &jobTypeCode,
                    const catalogue::ReplayOptions &options, GroupPress *press)
{
    // The description is one field of the stored option list.
    if (!engine::isStorableFieldText(desc)) throw QvError(err::InvalidValue, QStringLiteral("option text holds ; or |"));
    const QString key = optionKey(allGroups, jobTypeCode);
    // Above every number ever given in any company of the group (not only those written), and
    // never one a design or a stored job names: one number means one option in the whole group,
    // so a publish stopped part way finds its number still free where it has yet to go.
    const QStringList draws = catalogue::DrawOver(targets, options.drawOver);
    StoreContent content;
    content << desc << key;
    QString numberKey;
    catalogue::TargetWork work;
    work.write = [&](const QString &db) {
        const qint64 number = numberKey.toLongLong();
        // Read under lock: nobody stored an option under the number since it was drawn.
        RequireKeyStillFree(db, OptionKeyColumn(), number);
        Db::execute(db, QStringLiteral("insert into xoption (xp_no,xp_desc,xp_key,xp_origin) values (?,?,?,?)"),
                    {number, desc, key, catalogue::OriginOf(targets, numberKey)});
        NoteKeyGiven(db, OptionKeyColumn(), number);
    };
    const QString stored = RunPress(
        targets, draws, press, content,
        [&] { return QString::number(DrawKey(draws, OptionKeyColumn(true), OptionKeyRange())); }, work, numberKey, options);
    return stored.toInt();
}

}  // namespace qv::designs
