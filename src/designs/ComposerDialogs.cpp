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
#include "engine/ItemDomain.h"
#include "engine/PieceRecord.h"

namespace qv::designs {

namespace {

// The figure after a sign, read by `declaration` in the login's unit: as typed, or the refusal
// naming what the box takes.
std::optional<TypedValue> readAfterSign(const QString &text, const QString &declaration, int lengthMultiplier,
                                        DialogField field, DialogRefusal &refusal)
{
    const auto spec = ParseNumberDeclaration(declaration, lengthMultiplier);
    // An empty rest or a second sign is no figure: the kind says what is wanted.
    if (const auto v = ReadTyped(*spec, text)) return v;
    refusal = {err::InvalidValue, field, KindExpects(*spec)};
    return std::nullopt;
}

}  // namespace

DialogRefusal ReadOptionEffect(const QString &target, const QString &length, const QString &quantity,
                               int lengthMultiplier, OptionEffect &out)
{
    const QString sign = length.left(1);
    if (sign != QLatin1String("+") && sign != QLatin1String("-")) return {err::InvalidValue, DialogField::Length};
    if (!quantity.startsWith(QLatin1Char('='))) return {err::InvalidValue, DialogField::Quantity};
    DialogRefusal refused;
    const auto amount = readAfterSign(length.mid(1), QStringLiteral("length"), lengthMultiplier, DialogField::Length, refused);
    if (!amount) return refused;
    const auto qty = readAfterSign(quantity.mid(1), QStringLiteral("whole"), lengthMultiplier, DialogField::Quantity, refused);
    if (!qty) return refused;
    int targetRow = 0;
    if (!target.isEmpty()) {
        const QString head = target.left(3);
        if (!isAllDigits(head)) return {err::InvalidValue, DialogField::Target};
        targetRow = head.toInt();
    }
    out = {targetRow, sign, engine::AsTyped(*amount), qint64(qty->value)};
    return {};
}

void ApplyOptionEffect(ComposerHandoff &h, const OptionEffect &e)
{
    h.optionTargetRow = e.targetRow;
    if (e.quantity > 0) {
        h.optionLength = 0;
        h.optionSign = QStringLiteral("=");
        h.optionQty = e.quantity;
    }
    if (e.length != 0) {
        h.optionLength = e.length;
        h.optionSign = e.sign;
        h.optionQty = 0;
    }
}

void ApplyOptionFormula(ComposerHandoff &h, double first, double second)
{
    h.optionAllowance = first;
    h.optionStep = second;
}

DialogRefusal ApplyTallSashHeight(ComposerHandoff &h, std::optional<qint64> typed, int lengthMultiplier)
{
    if (!typed) return {-1, DialogField::None};
    if (*typed <= std::max(1, lengthMultiplier)) return {124, DialogField::Height};
    h.tallSashHeight = *typed;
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
    StoreContent content;
    content << desc << key;
    QString numberKey;
    catalogue::TargetWork work;
    work.write = [&](const QString &db) {
        const qint64 number = numberKey.toLongLong();
        // Read under lock: nobody stored an option under the number since it was drawn.
        RequireKeyStillFree(db, OptionKeyColumn(), number);
        Db::execute(db, QStringLiteral("insert into xoption (xp_no,xp_desc,xp_key,xp_origin) values (?,?,?,?)"),
                    {number, desc, key, press ? catalogue::OriginOf(*press, targets, numberKey) : catalogue::OriginOf(targets, numberKey)});
        NoteKeyGiven(db, OptionKeyColumn(), number);
    };
    const QString stored = RunPress(
        targets, press, content,
        [](const QStringList &draws) { return QString::number(DrawKey(draws, OptionKeyColumn(true), OptionKeyRange())); },
        catalogue::DrawReads({QStringLiteral("xoption")},
                             [](const QStringList &dbs) { DrawKey(dbs, OptionKeyColumn(), OptionKeyRange()); }),
        work, numberKey, options);
    return stored.toInt();
}

}  // namespace qv::designs
