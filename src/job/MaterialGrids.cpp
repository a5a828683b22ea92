#include "job/MaterialGrids.h"
#include "base/NumberKind.h"
#include <algorithm>
#include <functional>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Numeric.h"
#include "base/Prompt.h"
#include "base/ReadAgain.h"
#include "base/RecordVersion.h"
#include "base/SharedState.h"
#include "catalogue/CatalogueNames.h"
#include "engine/CatalogueCache.h"
#include "engine/MaterialLists.h"
#include "job/JobRights.h"

namespace qv::job {

std::vector<SupplierEntry> LoadSuppliers(const QString &db)
{
    std::vector<SupplierEntry> out;
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select sp_no,sp_comp from supplier order by sp_no"));
    for (; !rs.eof(); rs.moveNext())
        out.push_back({int(rs.integer(QStringLiteral("sp_no"))), rs.textOr(QStringLiteral("sp_comp"))});
    return out;
}

SupplyEditor SupplyEditorForCell(const GridLook &g, int row, int col)
{
    if (row < 1 || row > g.rows() - 2)
        return SupplyEditor::None;
    if (col == SupplyCol::Qty)
        return SupplyEditor::Quantity;
    if (col == SupplyCol::Price)
        return SupplyEditor::Price;
    return SupplyEditor::None;
}

QString SupplyColumnKind(int col)
{
    if (col == SupplyCol::Qty)
        return QStringLiteral("whole:0-32767");
    if (col == SupplyCol::Price)
        return QStringLiteral("money");
    return QString();
}

void NoteProfileVersions(const engine::CatalogueCache &catalogue, std::vector<engine::MaterialLine> &aluminium)
{
    const QString column = VersionedRecordOf(QStringLiteral("aluinfo")).versionColumn();
    for (engine::MaterialLine &l : aluminium) {
        const engine::CatRow *profile = catalogue.profileByField(l.field);
        l.version = profile && profile->has(column) ? profile->value(column).toLongLong() : 0;
    }
}

namespace {

// The line's price as the catalogue stores it now, with its version; the line stays as the list
// read it when the profile cannot be read (gone, or the server not answering).
void showStoredPrice(engine::MaterialLine &line, const QString &priceColumn, const QString &db,
                     const std::function<void(double)> &priceLine)
{
    const QString version = VersionedRecordOf(QStringLiteral("aluinfo")).versionColumn();
    ReadAgainOrShowError([&] {
        Recordset rs;
        OpenRecordset(db, rs,
                      QStringLiteral("select %1 as price, %2 as version from aluinfo where al_field=?")
                          .arg(Db::checkedIdentifier(priceColumn), Db::checkedIdentifier(version)),
                      {line.field});
        if (rs.eof()) return;
        line.version = rs.integer(QStringLiteral("version"));
        priceLine(rs.numberOr(QStringLiteral("price")));
    });
}

}  // namespace

SupplyPriceOutcome CommitSupplyPriceEdit(std::vector<engine::MaterialLine> &aluminium, int shownLines, int row,
                                         const QString &text, const QString &db, const JobRights &rights, ClaimedPress &press)
{
    if (row < 1 || row > shownLines || row > int(aluminium.size()))
        return SupplyPriceOutcome::NotNumber;
    const auto spec = ParseNumberDeclaration(SupplyColumnKind(SupplyCol::Price));
    const auto typed = spec ? ReadTyped(*spec, text) : std::nullopt;
    if (!typed)
        return SupplyPriceOutcome::NotNumber;
    const std::optional<double> price = typed->value;
    // The typed price changes the aluminium catalogue: the right of the profile price window
    // (code 7) governs it.
    if (RefuseIfDenied(rights, QStringLiteral("mnuAluPrice")))
        return SupplyPriceOutcome::Refused;
    // The amount keeps the colour's discount, as the material list shows it.
    const auto shown = [](double money) { return parseOptionalNumber(formatMoney(money)).value_or(0); };
    engine::MaterialLine &line = aluminium[size_t(row - 1)];
    const auto priceLine = [&line, &shown](double unitPrice) {
        line.price = shown(unitPrice);
        const Fixed bars = Fixed::fromDouble(parseOptionalNumber(line.quantity).value_or(0));
        const Fixed unit = Fixed::fromDouble(unitPrice);
        const Fixed discount = Fixed::fromDouble(shown(line.discount));
        const Fixed net = unit - unit * discount / Fixed::fromInt(100);
        line.amount = (net * bars).toDouble();
    };
    // A profile saved at another desk since the list read it is not written over; one this press
    // stored before its answer was lost is the list's own, at the version its write left.
    ReadVersions read;
    read.note({{line.field, line.version}});
    // The profiles' other lines (their other colours and thicknesses) are of the versions the
    // press left, though another desk's save since refuses it.
    const auto noteVersions = [&] {
        for (engine::MaterialLine &l : aluminium)
            if (read.has(l.field)) l.version = read.of(l.field);
    };
    QString name;
    try {
        const QString &column = line.priceColumn;
        if (!column.startsWith(QLatin1Char('p')))
            throw QvError(err::InvalidValue, QStringLiteral("price column '%1'").arg(column));
        name = catalogue::names::priceColumnForSpec(column.mid(1));
        const QString sql = QStringLiteral("update aluinfo set %1=? where al_field=?").arg(Db::checkedIdentifier(name));
        StoreContent content;
        content << line.field << name << *price;
        PressClaimedRows(press, db, StoreKind::SupplyPrice, read, App::instance().login.UserCode, [&] {
            return std::optional<ClaimedRows>(ClaimedRows{QStringLiteral("aluinfo"), {line.field}, content, [&] {
                Db::execute(db, sql, {*price, line.field});
                return 1;
            }, {}});
        });
    } catch (const QvError &e) {
        noteVersions();
        ShowError(e);
        // Not known stored: the line shows the price as pressed, and typed again it is the same
        // press. Anything else stored nothing of it: the line shows the profile's price as stored
        // now (another desk's, after 140) at the version read with it, so the amount and the
        // totals row are worked out from what the catalogue holds.
        if (e.number() == err::StoreOutcomeUnknown) {
            priceLine(*price);
            return SupplyPriceOutcome::Unknown;
        }
        if (!name.isEmpty()) showStoredPrice(line, name, db, priceLine);
        return SupplyPriceOutcome::Failed;
    }
    noteVersions();
    priceLine(*price);
    return SupplyPriceOutcome::Written;
}

const QStringList &CutSortModes()
{
    static const QStringList modes{QStringLiteral("เรียงตามกลุ่มแบบงาน"), QStringLiteral("เรียงตามกลุ่มวัสดุ"),
                                   QStringLiteral("พิมพ์ QR Code"), QStringLiteral("พิมพ์สำหรับ Automatic Cutting"),
                                   QStringLiteral("พิมพ์สำหรับ Optimize Program")};
    return modes;
}

void SortCutPieces(std::vector<engine::CutPiece> &pieces, int sortIndex)
{
    if (sortIndex != 1) {
        const auto byNo = [](const engine::CutPiece &a, const engine::CutPiece &b) { return a.no < b.no; };
        if (!std::is_sorted(pieces.begin(), pieces.end(), byNo))
            std::stable_sort(pieces.begin(), pieces.end(), byNo);
        return;
    }
    // The grid's generic order: two numbers compare as numbers, two texts as text. Each code is
    // read as a number once, not at every comparison of a list of thousands.
    struct Key {
        std::optional<double> number;
        size_t at;
    };
    std::vector<Key> keys;
    keys.reserve(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i)
        keys.push_back({parseRequiredNumber(pieces[i].code), i});
    std::stable_sort(keys.begin(), keys.end(), [&pieces](const Key &a, const Key &b) {
        if (a.number && b.number)
            return *a.number < *b.number;
        if (a.number || b.number)
            return bool(a.number);  // numbers before texts keeps the order strict
        return pieces[a.at].code < pieces[b.at].code;
    });
    std::vector<engine::CutPiece> sorted;
    sorted.reserve(pieces.size());
    for (const Key &k : keys)
        sorted.push_back(std::move(pieces[k.at]));
    pieces = std::move(sorted);
}

}  // namespace qv::job
