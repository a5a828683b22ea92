#include "job/JobSnapshot.h"
#include <cmath>
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"

namespace qv::job {

namespace PriceCol = engine::PriceCol;

namespace {

constexpr int kOldFields = 15;     // before the labour and operating columns were kept
constexpr int kFields = 18;
constexpr int kMarkedFields = 20;  // with the typed-price mark and the discount
constexpr int kRunFields = 23;     // and the run's price, discount and profit beside a typed price
constexpr int kLeastFields = 12;  // through the line amount
const QChar kEscape = QLatin1Char('\\');

// A number field of a stored record. Old snapshots wrote the desktop's decimal separator, which
// may be a comma; a snapshot's numbers never carry grouping.
double fieldNumber(const QString &field)
{
    QString t = field.trimmed();
    if (t.isEmpty())
        return 0;
    if (t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw QvError(err::TypeMismatch, QStringLiteral("snapshot field '%1' is no number").arg(field));
    return v;
}

QString plain(double v)
{
    return formatPlain(v, 4);
}

bool isNumberField(const QString &field)
{
    QString t = field.trimmed();
    if (t.isEmpty())
        return false;
    if (t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char('.')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v);
}

// A priced record: 18 fields with numbers from the width to the amount and in the last three. An
// old record split by three ";" in its description has texts where the sizes stand.
bool isCurrentRecord(const QStringList &f)
{
    if (f.size() != kFields && f.size() != kMarkedFields && f.size() != kRunFields)
        return false;
    for (int i = 3; i <= 11; ++i)
        if (!isNumberField(f[i]))
            return false;
    if (f.size() == kFields) {
        for (int i = 15; i <= 17; ++i)
            if (!isNumberField(f[i]))
                return false;
        return true;
    }
    // Fields 16-18 all numbers (priced) or all empty (waiting); a mark and a discount or nothing.
    const bool kept = isNumberField(f[15]) && isNumberField(f[16]) && isNumberField(f[17]);
    const bool none = f[15].isEmpty() && f[16].isEmpty() && f[17].isEmpty();
    if (!(kept || none) || !(f[18].isEmpty() || f[18] == QLatin1String("1")) ||
        !(f[19].isEmpty() || isNumberField(f[19])))
        return false;
    // The run's figures beside a typed price: all three or none.
    if (f.size() == kRunFields)
        return f[18] == QLatin1String("1") &&
               ((isNumberField(f[20]) && isNumberField(f[21]) && isNumberField(f[22])) ||
                (f[20].isEmpty() && f[21].isEmpty() && f[22].isEmpty()));
    return true;
}

}  // namespace

QString EscapeSnapshotText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == kEscape || c == QLatin1Char(';') || c == QLatin1Char('|'))
            out += kEscape;
        out += c;
    }
    return out;
}

QString UnescapeSnapshotText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == kEscape && i + 1 < text.size()) {
            const QChar n = text[i + 1];
            if (n == kEscape || n == QLatin1Char(';') || n == QLatin1Char('|')) {
                out += n;
                ++i;
                continue;
            }
        }
        out += c;  // a backslash of an old snapshot followed by anything else stays as it was
    }
    return out;
}

QStringList SplitSnapshot(const QString &text, QChar sep)
{
    QStringList parts;
    QString cur;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == kEscape && i + 1 < text.size()) {
            cur += c;
            cur += text[++i];
            continue;
        }
        if (c == sep) {
            parts << cur;
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts << cur;
    return parts;
}

QString EncodeSnapshot(int itemCount, int lengthMultiplierX, const std::function<SnapshotRowState(int)> &rowState)
{
    const int kept[] = {PriceCol::ProductionLabour, PriceCol::InstallLabour, PriceCol::OperatingCost};
    QString out;
    for (int r = 1; r <= itemCount; ++r) {
        QStringList f;
        f.reserve(kFields);
        const SnapshotRowState state = rowState(r);
        const engine::ItemInput in = state.input.value_or(engine::ItemInput());
        const QString &code = in.itemCode;
        f << QString::number(r);
        f << EscapeSnapshotText(state.chargeValue && code.startsWith(QLatin1String("ext0"))
                                    ? engine::ExtraChargeCode{0, *state.chargeValue}.pack()
                                    : code);
        f << EscapeSnapshotText(in.description);
        f << plain(in.width.blankOrNumber() * lengthMultiplierX);
        f << plain(in.height.blankOrNumber() * lengthMultiplierX);
        f << QString::number(qint64(std::floor(in.quantity.blankOrNumber())));
        // A figure the row has not got (an empty cell) is stored as 0.
        auto money = [&](int c) { return state.figures ? state.figures->field(c)->value_or(0) : 0.0; };
        for (int c = PriceCol::Cost; c <= PriceCol::Amount; ++c)
            f << plain(money(c));
        f << EscapeSnapshotText(in.specIndex);
        f << EscapeSnapshotText(in.specId);
        f << EscapeSnapshotText(in.userCode);
        bool priced = state.priced;
        for (int c : kept)
            priced = priced && state.figures && state.figures->field(c)->has_value();
        const bool marked = state.typedPrice || (priced && state.discountPercent);
        if (priced)
            for (int c : kept)
                f << plain(money(c));
        else if (marked)
            f << QString() << QString() << QString();
        if (marked) {
            f << (state.typedPrice ? QStringLiteral("1") : QString());
            f << (priced && state.discountPercent ? plain(*state.discountPercent) : QString());
        }
        // What a later edit compares a typed price with is stored with it: the job reopened is the
        // job saved.
        if (state.typedPrice && state.figures && state.figures->runPrice) {
            const ItemFigures &run = *state.figures;
            f << plain(*run.runPrice) << plain(run.runDiscount.value_or(0)) << plain(run.runProfit.value_or(0));
        }
        out += QLatin1Char('|');
        out += f.join(QLatin1Char(';'));
    }
    return out;
}

std::vector<SnapshotRecord> DecodeSnapshot(const QString &text)
{
    QStringList pieces = SplitSnapshot(text, QLatin1Char('|'));
    if (!pieces.isEmpty())
        pieces.removeFirst();  // the text begins with "|"
    std::vector<SnapshotRecord> out;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QString piece = pieces[i];
        QStringList f = SplitSnapshot(piece, QLatin1Char(';'));
        // An old snapshot's "|" inside a description split its record: join the pieces again
        // until the record has its fields.
        while (f.size() < kLeastFields && i + 1 < pieces.size()) {
            piece += QLatin1Char('|') + pieces[++i];
            f = SplitSnapshot(piece, QLatin1Char(';'));
        }
        if (f.size() < kLeastFields)
            throw QvError(err::TypeMismatch, QStringLiteral("snapshot record %1 has %2 fields").arg(out.size() + 1).arg(f.size()));
        const bool current = isCurrentRecord(f);
        // An old snapshot's ";" inside a description gave extra fields: they belong to field 3,
        // the only free text before the twelve fields that follow it.
        if (!current && f.size() > kOldFields) {
            const int extra = int(f.size()) - kOldFields;
            QStringList desc = f.mid(2, extra + 1);
            f = f.mid(0, 2) + QStringList{desc.join(QLatin1Char(';'))} + f.mid(3 + extra);
        }
        SnapshotRecord rec;
        rec.rowNo = UnescapeSnapshotText(f[0]);
        rec.itemCode = UnescapeSnapshotText(f[1]);
        rec.desc = UnescapeSnapshotText(f[2]);
        rec.widthMm = fieldNumber(f[3]);
        rec.heightMm = fieldNumber(f[4]);
        rec.qty = qint64(std::floor(fieldNumber(f[5])));
        rec.cost = fieldNumber(f[6]);
        rec.labour = fieldNumber(f[7]);
        rec.profit = fieldNumber(f[8]);
        rec.price = fieldNumber(f[9]);
        rec.discount = fieldNumber(f[10]);
        rec.amount = fieldNumber(f[11]);
        // A record without the material fields gets the defaults of the item grid.
        rec.specIndex = f.size() > 12 ? UnescapeSnapshotText(f[12]) : QString();
        rec.specId = f.size() > 13 ? UnescapeSnapshotText(f[13]) : QString();
        rec.designCode = f.size() > 14 ? UnescapeSnapshotText(f[14]) : QString();
        if (current && !f[15].isEmpty()) {
            rec.priced = true;
            rec.prodLabour = fieldNumber(f[15]);
            rec.installLabour = fieldNumber(f[16]);
            rec.operating = fieldNumber(f[17]);
        }
        if (current && f.size() >= kMarkedFields) {
            rec.typedPrice = f[18] == QLatin1String("1");
            if (!f[19].isEmpty())
                rec.discountPercent = fieldNumber(f[19]);
        }
        if (current && f.size() == kRunFields && !f[20].isEmpty()) {
            rec.runPrice = fieldNumber(f[20]);
            rec.runDiscount = fieldNumber(f[21]);
            rec.runProfit = fieldNumber(f[22]);
        }
        out.push_back(rec);
    }
    return out;
}

std::vector<ItemRow> StoredItemRows(const std::vector<SnapshotRecord> &records, int lengthMultiplierX)
{
    const double mx = lengthMultiplierX == 0 ? 1 : lengthMultiplierX;
    // Each figure is kept to the cent, as the money cells show it.
    const auto cents = [](double v) { return std::optional<double>(roundHalfAway(v, 2)); };
    std::vector<ItemRow> rows;
    rows.reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        const SnapshotRecord &r = records[i];
        ItemRow row;
        engine::ItemInput &in = row.input;
        in.number = int(i) + 1;
        in.userCode = r.designCode;
        in.description = r.desc;
        // The stored figures as their fields read them, in the login's unit: nothing reads them
        // again. One outside its item's domain reopens waiting (JobWorkspace::inputOutsideDomain).
        const auto size = [](double v) { return engine::GivenNumber(roundHalfAway(v, 4), formatPlain(v, 4)); };
        in.width = size(r.widthMm / mx);
        in.height = size(r.heightMm / mx);
        in.quantity = engine::GivenNumber(double(r.qty), QString::number(r.qty));
        in.itemCode = r.itemCode;
        in.specIndex = r.specIndex.isEmpty() ? QStringLiteral("010000010001") : r.specIndex;
        in.specId = r.specId.isEmpty() ? QStringLiteral("010110100101") : r.specId;
        if (r.typedPrice)
            in.typedPrice = r.price;
        ItemFigures &f = row.figures;
        f.cost = cents(r.cost);
        f.labour = cents(r.labour);
        f.profit = cents(r.profit);
        f.price = cents(r.price);
        f.discount = cents(r.discount);
        f.amount = cents(r.amount);
        if (r.typedPrice && r.runPrice) {
            f.runPrice = cents(*r.runPrice);
            f.runDiscount = cents(r.runDiscount.value_or(0));
            f.runProfit = cents(r.runProfit.value_or(0));
        }
        // A fixed-amount charge's price per set is the amount its code carries (a charge on a share
        // keeps the price its run gave it: its code carries a percentage). A job stored while
        // a price typed over a charge stayed out of its code has that price in its record, and an
        // amount of quantity x that price: the typed price is the charge's value then.
        if (r.itemCode.startsWith(QLatin1String("ext"))) {
            bool ok = false;
            const double v = r.itemCode.mid(4).toDouble(&ok);
            const bool typedOutsideCode = r.itemCode.startsWith(QLatin1String("ext0")) && ok &&
                                          std::abs(r.price - v) >= 0.005 &&
                                          std::abs(double(r.qty) * r.price - r.amount) < 0.005;
            if (typedOutsideCode)
                in.itemCode = engine::ExtraChargeCode{0, r.price}.pack();
            else if (ok && r.itemCode.startsWith(QLatin1String("ext0")))
                f.price = cents(v);
        }
        if (r.priced) {
            f.productionLabour = cents(r.prodLabour);
            f.installLabour = cents(r.installLabour);
            f.operatingCost = cents(r.operating);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<SnapshotRowNote> ReadEarlierSnapshot(std::vector<SnapshotRecord> &records, int version)
{
    std::vector<SnapshotRowNote> notes;
    if (version >= kSnapshotVersion)
        return notes;
    for (size_t i = 0; i < records.size(); ++i) {
        SnapshotRecord &r = records[i];
        const engine::ItemKind kind = engine::itemKindOf(r.itemCode);
        if (kind != engine::ItemKind::Gypsum && kind != engine::ItemKind::Composite)
            continue;
        engine::GypsumItemCode code;
        try {
            code = engine::GypsumItemCode::unpack(r.itemCode);
        } catch (const QvError &) {
            continue;  // a code that does not read is priced by nothing, whatever its quantity
        }
        if (code.sets.empty())
            continue;
        const qint64 lastCount = code.sets.back().numbers[3];
        // A quantity of one meant one item then as now.
        if (r.qty == 1 && lastCount == 1)
            continue;
        SnapshotRowNote note;
        note.row = int(i) + 1;
        const QString name = r.desc.isEmpty() ? r.itemCode.left(8) : r.desc;
        if (r.qty == lastCount) {
            note.converted = true;
            note.text = QStringLiteral("รายการที่ %1 (%2): จำนวน %3 ของชุดงานสุดท้ายอยู่ในรหัสแล้ว จำนวนรายการจึงเป็น 1")
                            .arg(note.row).arg(name).arg(r.qty);
            r.qty = 1;
        } else {
            note.text = QStringLiteral("รายการที่ %1 (%2): จำนวน %3 ไม่ตรงกับจำนวนของชุดงานสุดท้าย (%4) กรุณาตรวจจำนวนก่อนคำนวณราคา")
                            .arg(note.row).arg(name).arg(r.qty).arg(lastCount);
        }
        // Its stored figures were priced the earlier way.
        r.priced = false;
        r.amount = r.price * double(r.qty) - r.discount * double(r.qty);
        notes.push_back(note);
    }
    return notes;
}

}  // namespace qv::job
