/*
 * Backs the counter sale's search window: it looks up customers, lists stock items, reads a picked
 * item again and stores shared notes. Listing and picking hang together through rows of ten texts
 * whose positions are a contract: each query selects its columns in that order, rowsOf turns them
 * into text, LayoutSearchList shows them, and ReadPickedRecord and PriceLine read them back by
 * position. A spec becomes part of a column name, so it is checked before the SQL text is built.
 * The notes functions work apart from the list, on one memmo row under lock.
 */
#include "sales/SaleSearch.h"

#include "sales/SaleBill.h"

#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/RecordVersion.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/WideColumns.h"

namespace qv::sales {

namespace names = catalogue::names;

namespace {

// Wildcards on both sides match the text anywhere in a value. Empty text gives "%%", which matches
// every value that is not null, so an empty search box lists everything the other conditions
// allow.
QString contains(const QString &text) { return QLatin1Char('%') + text + QLatin1Char('%'); }

// One refusal for a spec of the wrong form, for one whose columns do not exist and for one whose
// colour or thickness is not on record.
[[noreturn]] void wrongSpec(const QString &spec)
{
    throw QvError(err::NoCurrentRow, QStringLiteral("no such item spec: ") + spec);
}

// The price and stock columns of an aluminium spec, checked and present.
std::pair<QString, QString> aluColumns(const QString &db, const QString &spec)
{
    // Column names cannot be bound as parameters, so they are joined into the SQL text. The form
    // of the spec is therefore checked before a name is made from it.
    if (!names::isItemSpec(spec)) wrongSpec(spec);
    const QString price = names::priceColumnForSpec(spec);
    const QString stock = names::stockColumnForSpec(spec);
    // A well-formed spec may still name a colour and thickness the tables have no column for.
    // Price and stock lie in different tables here, and both must have theirs.
    if (!catalogue::ColumnExists(db, QStringLiteral("aluinfo"), price)
        || !catalogue::ColumnExists(db, QStringLiteral("alustockm"), stock))
        wrongSpec(spec);
    return {price, stock};
}

// For parts the spec is a colour id, not the item spec of an aluminium profile, and both columns
// belong to partprice.
std::pair<QString, QString> partColumns(const QString &db, const QString &spec)
{
    if (!names::isColourId(spec)) wrongSpec(spec);
    const QString price = names::partPriceColumn(spec);
    const QString stock = names::partSubStockColumn(spec);
    if (!catalogue::ColumnExists(db, QStringLiteral("partprice"), price)
        || !catalogue::ColumnExists(db, QStringLiteral("partprice"), stock))
        wrongSpec(spec);
    return {price, stock};
}

// Null becomes empty text. With plainNumber a numeric text is put into its plain form, while a
// blank or non-numeric one passes through as stored, so a blank cell does not turn into a 0.
QString cellText(const QVariant &v, bool plainNumber)
{
    if (v.isNull()) return {};
    const QString s = v.toString();
    if (plainNumber) {
        if (const auto n = parseNumber(s); n && !s.trimmed().isEmpty()) return formatPlain(*n);
    }
    return s;
}

// Every query passed in must select ten columns in the list's order. PriceLine later takes the
// field from column 1, the price or off-cut length from 4, the bar length from 8 and the VAT flag
// from 9.
std::vector<QStringList> rowsOf(const QString &db, const QString &sql, const QVariantList &binds, ItemKind kind,
                                bool offcutList)
{
    Recordset rs;
    OpenRecordset(db, rs, sql, binds);
    std::vector<QStringList> rows;
    for (int n = 1; !rs.eof(); rs.moveNext(), ++n) {
        QStringList r;
        for (int c = 0; c < 10; ++c) r << cellText(rs.value(c), c == 5 || c == 8);
        // The running number replaces the table key selected in column 0. It is the row number a
        // pick expression starts with, so "3+2" means the third row listed; the record itself is
        // found again through column 1 or, for glass, column 8.
        r[0] = QString::number(n);
        if (kind == ItemKind::Glass) {
            // The same glass is listed once for each sheet size in stock, so the size joins the
            // description: size "48x96" is shown after the glass's own text.
            r[3] = r[3] + QLatin1Char(' ') + r[6];
            // The glass query selects gs_no a second time only to fill the tenth column. The flag
            // set here replaces it and becomes the line's VAT flag in PriceLine; the aluminium
            // off-cut rows below get theirs the same way.
            r[9] = QStringLiteral("I");
        } else if (kind == ItemKind::Aluminium && offcutList) {
            r[9] = QStringLiteral("I");
        }
        // Column 4 is a price on the main lists but a length or a remaining quantity on the
        // off-cut lists, and all take the money format. Text that is no number is shown as empty,
        // not as 0.
        const auto price = parseNumber(r[4]);
        r[4] = price && !r[4].trimmed().isEmpty() ? formatMoney(*price) : QString();
        rows.push_back(r);
    }
    return rows;
}

}  // namespace

std::vector<SaleCustomer> FindSaleCustomers(const QString &db, const QString &text)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select cs_id,cs_dis,cs_name,cs_add,cs_tell,cs_tax from customer "
                                 "where cs_id like ? or cs_name like ? order by cs_no"),
                  {contains(text), contains(text)});
    std::vector<SaleCustomer> out;
    for (; !rs.eof(); rs.moveNext()) {
        SaleCustomer c;
        c.code = rs.textOr(QStringLiteral("cs_id"));
        // A customer without a stored discount gives empty text, which stays distinct from a
        // stored 0.
        c.discount = cellText(rs.value(QStringLiteral("cs_dis")), true);
        c.name = rs.textOr(QStringLiteral("cs_name"));
        c.address = rs.textOr(QStringLiteral("cs_add"));
        c.phone = rs.textOr(QStringLiteral("cs_tell"));
        c.taxNo = rs.textOr(QStringLiteral("cs_tax"));
        out.push_back(c);
    }
    return out;
}

// The first two characters of the spec are the colour id and the last two the thickness id: "0102"
// reads colour 01 and thickness 02. Both must be on record, or the spec is refused.
AluSpecInfo ReadAluSpec(const QString &db, const QString &spec)
{
    if (!names::isItemSpec(spec)) wrongSpec(spec);
    Recordset rs;
    OpenRecordset(db, rs, QStringLiteral("select ac_desc,ac_solid,ac_hollow from alucolor where ac_id=?"),
                  {spec.left(2)});
    if (rs.eof()) wrongSpec(spec);
    AluSpecInfo info;
    info.colourName = rs.textOr(QStringLiteral("ac_desc"));
    // The rates stay text, empty when null. PriceLine needs them as numbers only for a weight line
    // whose profile type is "S" or "H".
    info.solidRate = cellText(rs.value(1), true);
    info.hollowRate = cellText(rs.value(2), true);
    Recordset th;
    OpenRecordset(db, th, QStringLiteral("select at_desc from aluthick where at_id=?"), {spec.right(2)});
    if (th.eof()) wrongSpec(spec);
    info.thicknessText = th.textOr(QStringLiteral("at_desc"));
    return info;
}

// The search text does not narrow the off-cut lists. openingParts matters only for the main list
// of parts, and glass ignores offcutList.
std::vector<QStringList> ListSaleItems(const QString &db, ItemKind kind, bool offcutList, const QString &spec,
                                       const QString &text, bool openingParts)
{
    switch (kind) {
    case ItemKind::Aluminium: {
        const auto [price, stock] = aluColumns(db, spec);
        // On off-cuts column 4 is the piece's length, 6 its stock row, 7 the bar's price and 8 the
        // full bar length. PriceLine needs both lengths: cutting 60 from a 120 off-cut of a 600
        // bar priced 1000, at a 50 % surcharge, costs 60 * 1500 / 600 = 150, and 60 remains.
        if (offcutList)
            return rowsOf(db,
                          QStringLiteral("select s.as_no,s.as_field,s.as_code,a.al_desc,s.as_long,s.as_amount,s.as_no,a.")
                              + price + QStringLiteral(",a.al_uncl,a.al_uncl from alustock s join aluinfo a on "
                                                       "a.al_field=s.as_field where s.as_color=? and s.as_thick=? "
                                                       "order by s.as_no"),
                          {spec.left(2), spec.right(2)}, kind, true);
        // Column 6 is the type that selects the rate per kilogram and column 7 the group a cut
        // keeps. The inner join leaves out a profile without a row in alustockm.
        return rowsOf(db,
                      QStringLiteral("select a.al_no,a.al_field,a.al_code,a.al_desc,a.") + price + QStringLiteral(",m.")
                          + stock + QStringLiteral(",a.al_type,a.al_group,a.al_uncl,a.al_incvat from aluinfo a join "
                                                   "alustockm m on m.al_field=a.al_field where (a.al_code like ? or "
                                                   "a.al_desc like ?) and a.al_pos='1' order by a.al_no"),
                      {contains(text), contains(text)}, kind, false);
    }
    case ItemKind::Parts: {
        const auto [price, stock] = partColumns(db, spec);
        // Column 4 is the quantity left of the part, which limits the cut, and column 6 the
        // remainder's own row, which PriceLine keeps as the line's group.
        if (offcutList)
            return rowsOf(db,
                          QStringLiteral("select ps.ps_no,ps.ps_pt_field,ps.ps_pt_field,p.pt_desc,ps.ps_quatity,"
                                         "ps.ps_quatity,ps.ps_no,p.")
                              + price + QStringLiteral(",p.pt_uncl,p.pt_incvat from partstock ps join partprice p on "
                                                       "p.pt_field=ps.ps_pt_field order by ps.ps_no"),
                          {}, kind, true);
        // This list holds only parts with a non-zero pt_unit and searches the description alone.
        // Column 7 carries pt_unsb instead of pt_group, so a part's group has to come from the
        // record read again, not from the row.
        if (openingParts)
            return rowsOf(db,
                          QStringLiteral("select pt_no,pt_field,pt_partno,pt_desc,") + price + QLatin1Char(',') + stock
                              + QLatin1Char(',') + stock
                              + QStringLiteral(",pt_unsb,pt_uncl,pt_incvat from partprice where pt_desc like ? and "
                                               "pt_unit<>0 and pt_pos='1' order by pt_no"),
                          {contains(text)}, kind, false);
        return rowsOf(db,
                      QStringLiteral("select pt_no,pt_field,pt_partno,pt_desc,") + price + QLatin1Char(',') + stock
                          + QLatin1Char(',') + price
                          + QStringLiteral(",pt_group,pt_uncl,pt_incvat from partprice where (pt_partno like ? or "
                                           "pt_desc like ?) and pt_pos='1' order by pt_no"),
                      {contains(text), contains(text)}, kind, false);
    }
    case ItemKind::Glass:
        // The join gives one row per glass and sheet size, so gp_id in column 1 can repeat. Column
        // 8, the stock row's gs_no, is what tells the rows apart.
        return rowsOf(db,
                      QStringLiteral("select g.gp_no,g.gp_id,g.gp_gt_code,g.gp_desc,g.gp_price,s.gs_amount,s.gs_size,"
                                     "g.gp_msktype,s.gs_no,s.gs_no from glsprice g join glsstock s on g.gp_id=s.gs_id "
                                     "and g.gp_msktype=s.gs_gp_mark and g.gp_gt_code=s.gs_gt_code where g.gp_gt_code "
                                     "like ? and g.gp_desc like ? order by g.gp_no,s.gs_no"),
                      {contains(spec), contains(text)}, kind, false);
    }
    return {};
}

// Fills the grid from the rows without changing them. An off-cut length of 120.5 with a multiplier
// of 10 is shown as 1205, while the row still says 120.5 centimetres for pricing.
void LayoutSearchList(GridModel &list, const std::vector<QStringList> &rows, bool offcutList,
                      const QString &lengthUnitLabel, int offcutLengthMultiplier)
{
    constexpr Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignVCenter;
    constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Columns of width 0 carry the values a pick needs but the clerk does not see. Their order
    // must stay that of the queries in ListSaleItems.
    LayoutGrid(list, {
        {QStringLiteral("ลำดับ"), 800, centre},
        {QStringLiteral("ฟิลด์"), 0, centre},
        {QStringLiteral("รหัสสินค้า"), 1250, centre},
        {QStringLiteral("รายการวัสดุ"), 4250, left},
        {offcutList ? QStringLiteral("ยาว ") + lengthUnitLabel : QStringLiteral("ราคา"), 1400,
         Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("สต๊อก"), 1200, centre},
        {QStringLiteral("c6"), 0, left},
        {QStringLiteral("c7"), 0, left},
        {QStringLiteral("c8"), 0, left},
        {QStringLiteral("Vat"), 0, left},
    });
    list.setRows(1 + std::max<int>(1, int(rows.size())));
    // Row 1 exists even without results, so it is blanked first; otherwise an empty search could
    // leave the text of an earlier list standing.
    for (int c = 0; c < 10; ++c) list.setText(1, c, QString());
    for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 10 && c < rows[r].size(); ++c) list.setText(int(r) + 1, c, rows[r][c]);
    // The off-cut lengths under "ยาว " and the login's unit: only what is shown is converted, the
    // pick reads the rows in the catalogue's centimetres.
    if (offcutList && offcutLengthMultiplier > 1)
        for (size_t r = 0; r < rows.size(); ++r)
            if (const auto cm = parseRequiredNumber(rows[r].value(4)))
                list.setText(int(r) + 1, 4, formatNumber(*cm * offcutLengthMultiplier, 1));
    ShadeGridRows(list, 196, 217, 151);
}

// The three queries put code, description, unit and price in the same first four places, so one
// block after the switch can read them all. A query changed here must keep that order.
PickedRecord ReadPickedRecord(const QString &db, ItemKind kind, const QStringList &listRow, const QString &spec)
{
    Recordset rs;
    PickedRecord r;
    const QString key = listRow.value(1);
    // The row as the list showed it: its kind, code and description.
    const QString kindName = RecordKindText(kind == ItemKind::Aluminium ? QStringLiteral("profile")
                                            : kind == ItemKind::Parts    ? QStringLiteral("part")
                                                                         : QStringLiteral("glass"));
    const QString what = QStringList{kindName, listRow.value(2), listRow.value(3)}.join(QLatin1Char(' ')).simplified();
    switch (kind) {
    case ItemKind::Aluminium: {
        // The spec goes into SQL text again, so it passes the same check as when the list was
        // built.
        const auto [price, stock] = aluColumns(db, spec);
        OpenPickedRecord(db, rs, QStringLiteral("select al_code,al_desc,al_unit,") + price
                                     + QStringLiteral(" from aluinfo where al_field=?"), {key}, what);
        break;
    }
    case ItemKind::Parts: {
        const auto [price, stock] = partColumns(db, spec);
        OpenPickedRecord(db, rs, QStringLiteral("select pt_partno,pt_desc,pt_unct,") + price
                                     + QStringLiteral(",pt_unsb,pt_group from partprice where pt_field=?"), {key}, what);
        break;
    }
    // Looked up by the stock row, because gp_id alone would match every sheet size of that glass.
    case ItemKind::Glass:
        OpenPickedRecord(db, rs,
                         QStringLiteral("select g.gp_gt_code,g.gp_desc,s.gs_size,g.gp_price from glsprice g join glsstock "
                                        "s on g.gp_id=s.gs_id and g.gp_msktype=s.gs_gp_mark and g.gp_gt_code=s.gs_gt_code "
                                        "where s.gs_no=?"),
                         {listRow.value(8)}, what);
        break;
    }
    r.code = cellText(rs.value(0), false);
    r.desc = cellText(rs.value(1), false);
    r.unit = cellText(rs.value(2), false);
    // A null price would become empty text in cellText, so it is refused here. The list shows such
    // an item with a blank price, but it cannot be picked, not even by weight, where the price
    // comes from a rate.
    if (rs.isNull(rs.fieldName(3))) throw QvError(err::NullValue, QStringLiteral("no price"));
    r.price = cellText(rs.value(3), true);
    // Only the parts query selects a fifth and sixth column.
    if (kind == ItemKind::Parts) {
        r.subUnit = cellText(rs.value(4), false);
        r.group = cellText(rs.value(5), false);
    }
    return r;
}

// A null note reads as empty text, just as the write functions read it, so the two compare equal
// in WriteSaleNotes.
QString ReadSaleNotes(const QString &db, const QString &row)
{
    const QVariant v = Db::scalar(db, QStringLiteral("select mm_desc from memmo where mm_no=?"), {row});
    return v.isNull() ? QString() : v.toString();
}

namespace {

// The stored notes with an addition after them. An addition they end with already is the one a
// press whose commit answer was lost stored: pressed again, it is not added twice.
QString addedOnce(const QString &stored, const QString &added)
{
    // The comparison includes the line break, so only whole lines at the end count as already
    // stored. "b" added to "a\nb" changes nothing, but added to "ab" it gives "ab\nb". A blank
    // addition is dropped.
    if (added.trimmed().isEmpty() || stored == added || stored.endsWith(QLatin1Char('\n') + added)) return stored;
    return stored.isEmpty() ? added : stored + QLatin1Char('\n') + added;
}

}  // namespace

// readAs must be the text the box was filled with, since it decides between replacing and
// appending. The result is what the row now holds, and so the readAs for the next save.
QString WriteSaleNotes(const QString &db, const QString &row, const QString &text, const QString &readAs)
{
    // Read under lock and written in one transaction: a note another desk saved since this box
    // was read stays, and what this desk typed goes after it.
    return RunRepeatable(db, [&] {
        const QVariant v = Db::scalar(db, QStringLiteral("select mm_desc from memmo where mm_no=? for update"), {row});
        const QString stored = v.isNull() ? QString() : v.toString();
        QString whole = text;
        // When the stored note is still what the box was filled from, the text replaces it whole,
        // so deletions and edits take effect. Only a note changed in between is merged.
        if (stored != readAs) {
            // Read as "A", typed on to "A\nB" while another desk stored "A\nC": the addition is
            // "B" and the result "A\nC\nB". If the start was edited, no addition can be separated
            // and the whole text goes after the stored note.
            QString added = text.startsWith(readAs) ? text.mid(readAs.size()) : text;
            // addedOnce puts in its own line break and compares without one in the addition, so
            // leading breaks would leave empty lines and hide a repeat.
            while (added.startsWith(QLatin1Char('\n')))
                added.remove(0, 1);
            whole = addedOnce(stored, added);
        }
        if (Db::execute(db, QStringLiteral("update memmo set mm_desc=? where mm_no=?"), {whole, row}) == 0)
            throw QvError(err::NoCurrentRow, QStringLiteral("memmo row ") + row);
        return whole;
    });
}

// For a box whose stored note was never read: there is no readAs to compare with, so the typed
// text can only be added and never replaces what is stored.
QString WriteSaleNotesNotRead(const QString &db, const QString &row, const QString &typed)
{
    // Read under lock and written in one transaction: a note another desk adds at the same moment
    // waits for this one and is added after it, never over it.
    return RunRepeatable(db, [&] {
        const QVariant v = Db::scalar(db, QStringLiteral("select mm_desc from memmo where mm_no=? for update"), {row});
        const QString stored = v.isNull() ? QString() : v.toString();
        const QString whole = addedOnce(stored, typed);
        // A blank or repeated addition leaves the note as it is, and the row is not written.
        if (whole == stored) return stored;
        if (Db::execute(db, QStringLiteral("update memmo set mm_desc=? where mm_no=?"), {whole, row}) == 0)
            throw QvError(err::NoCurrentRow, QStringLiteral("memmo row ") + row);
        return whole;
    });
}

}  // namespace qv::sales
