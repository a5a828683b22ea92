/*
 * Turns rows of jobitem, xoption and partprice into plain values for display, and ticked options
 * into the strings an item stores. Each loader opens its own Recordset, and the only thing kept
 * between calls is the constant rule table. The options that LoadDesignDetail returns are the ones
 * ChooseOptions pairs with the ticks, by position. For hardware, HardwareRuleFor maps the key to
 * one table row, and LoadHardware runs that row's queries through partList.
 */
#include "items/ItemDesigns.h"

#include <QDir>
#include <cmath>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/PictureHelpers.h"
#include "base/RecordVersion.h"
#include "designs/DesignStore.h"

namespace qv::items {

QImage DesignFallbackPicture(const QString &programDir)
{
    return QImage(QDir(programDir).filePath(QStringLiteral("images/invalid.jpg")));
}

std::vector<DesignEntry> LoadDesigns(const QString &db, const QString &workTypeKey, const QString &programDir)
{
    std::vector<DesignEntry> out;
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select ji_jobid,ji_jobcode,ji_name,ji_image from jobitem where ji_jobtype=? order by ji_no"),
                  {workTypeKey});
    QImage fallback;
    // A separate flag, because the image cannot tell: if invalid.jpg cannot be read, fallback
    // stays null, and testing it would read the disk again for every design without a picture.
    bool fallbackRead = false;
    for (; !rs.eof(); rs.moveNext()) {
        DesignEntry d;
        d.id = rs.textOr(QStringLiteral("ji_jobid"));
        d.code = rs.textOr(QStringLiteral("ji_jobcode"));
        d.name = rs.textOr(QStringLiteral("ji_name"));
        d.picture = DecodePicture(rs.bytes(QStringLiteral("ji_image")));
        if (d.picture.isNull()) {
            if (!fallbackRead) {
                fallback = DesignFallbackPicture(programDir);
                fallbackRead = true;
            }
            d.picture = fallback;
        }
        out.push_back(std::move(d));
    }
    return out;
}

QString DesignEntry::label() const { return designs::DesignLabel(code, name); }

DesignDetail LoadDesignDetail(const QString &db, const QString &designId, const QString &listedAs)
{
    DesignDetail out;
    Recordset rs;
    // Opened by id, with the label the user saw passed along so that the error for a deleted
    // design can name it.
    OpenPickedRecord(db, rs, QStringLiteral("select ji_comment,ji_option from jobitem where ji_jobid=?"), {designId},
                     designs::DesignNamed(listedAs, designId));
    out.comment = rs.textOr(QStringLiteral("ji_comment"));
    const QString stored = rs.textOr(QStringLiteral("ji_option"));
    // A design without options keeps the defaults: no options, an empty noOptionText and the item
    // option list "0".
    if (stored.isEmpty())
        return out;
    Recordset opt;
    for (const QString &element : stored.split(QLatin1Char(','))) {
        bool ok = false;
        const double v = element.trimmed().toDouble(&ok);
        // The bound keeps int(n) below from overflowing. An empty element, as in "1,,2", is no
        // number either, so it throws rather than being skipped.
        if (!ok || !std::isfinite(v) || std::fabs(v) > 2147483647.0)
            throw QvError(err::TypeMismatch, QStringLiteral("option ") + element);
        // The fraction is dropped before the lookup: "2.7" reads option 2.
        const qint64 n = qint64(std::trunc(v));
        OpenRecordset(db, opt, QStringLiteral("select xp_desc from xoption where xp_no=?"), {n});
        // Option 0 is the wording for "nothing ticked", so it goes to noOptionText and not among
        // the options to tick. The element is kept untrimmed, as stored; if there are several
        // zeros, the last one stays.
        if (n == 0) {
            if (!opt.eof())
                out.noOptionText = opt.textOr(QStringLiteral("xp_desc"));
            out.itemOptionList = element;
        } else if (!opt.eof()) {
            out.options.push_back({int(n), opt.textOr(QStringLiteral("xp_desc"))});
        }
    }
    return out;
}

OptionChoice ChooseOptions(const std::vector<DesignOption> &options, const std::vector<bool> &ticked,
                           const QString &noOptionText)
{
    QStringList texts, numbers;
    // Ticks belong to options by position. The shorter vector ends the loop, so an option without
    // a tick entry counts as not ticked.
    for (size_t i = 0; i < options.size() && i < ticked.size(); ++i) {
        if (!ticked[i])
            continue;
        texts << options[i].text;
        numbers << QString::number(options[i].number);
    }
    if (numbers.isEmpty())
        return {noOptionText, QStringLiteral("0")};
    // Both strings are built in the same pass, so the n-th text belongs to the n-th number:
    // options 3, 7 and 9 with the first and last ticked give "3,9".
    return {texts.join(QLatin1Char(',')), numbers.join(QLatin1Char(','))};
}

namespace {

const QString HandleTitle = QStringLiteral("ตัวเลือกมือจับ");
const QString RollerTitle = QStringLiteral("ตัวเลือกลูกล้อ");

const std::vector<HardwareRule> &hardwareTable()
{
    using A = HardwareRule::AddOn;
    // HardwareRuleFor picks rows by index, so the order here is fixed: rule number n sits at index
    // n - 1. Rules 1 to 3 take parts with pt_unit<>0, negative ones included, while rules 4 and 5
    // take only pt_unit>0.
    static const std::vector<HardwareRule> table = {
        {1, HandleTitle,
         QStringLiteral("select pt_no,pt_field,pt_desc from partprice where pt_rubber=21 and pt_unit<>0 order by pt_no"),
         RollerTitle, QString(), true, A::Disabled},
        {2, QStringLiteral("ตัวเลือกระบบ Auro Door"),
         QStringLiteral("select pt_no,pt_field,pt_desc from partprice where pt_group=44 and pt_unit<>0 order by pt_no"),
         RollerTitle, QString(), true, A::Disabled},
        {3, HandleTitle,
         QStringLiteral("select pt_no,pt_field,pt_desc from partprice where pt_rubber=21 and pt_unit<>0 order by pt_no"),
         QStringLiteral("ตัวเลือกโช๊ค"),
         QStringLiteral("select pt_no,pt_field,pt_desc from partprice where pt_rubber=6 and pt_unit<>0 order by pt_no"),
         true, A::Enabled},
        {4, HandleTitle,
         QStringLiteral("select pt_no,pt_field,pt_desc from partprice where pt_rubber=19 and pt_unit>0 order by pt_no"),
         RollerTitle,
         QStringLiteral("select pt_no,pt_field,pt_desc from partprice where (pt_rubber=13 or pt_rubber=14) and pt_unit>0 "
                        "order by pt_rubber,pt_no"),
         true, A::EnabledWhenRows},
        {5, HandleTitle,
         QStringLiteral("select pt_no,pt_field,pt_desc from partprice where pt_rubber=20 and pt_unit>0 order by pt_no"),
         RollerTitle, QString(), true, A::Disabled},
        {6, HandleTitle, QString(), RollerTitle, QString(), false, A::Disabled},
    };
    return table;
}

ListPair partList(const QString &db, const QString &title, const QString &sql, bool &hadRows)
{
    // The title is a row of its own with the id "xxxx", so a list has an entry for "no part
    // chosen" even without a query or without parts.
    ListPair out{{title, NoPartId}};
    // Reported apart from the list, whose size is at least 1 because of the title row. Cleared
    // before the early return so that a rule without a query reports no rows.
    hadRows = false;
    if (sql.isEmpty())
        return out;
    Recordset rs;
    OpenRecordset(db, rs, sql);
    for (; !rs.eof(); rs.moveNext()) {
        out.push_back({rs.textOr(QStringLiteral("pt_desc")), rs.textOr(QStringLiteral("pt_field"))});
        hadRows = true;
    }
    return out;
}

}  // namespace

const HardwareRule &HardwareRuleFor(const QString &key)
{
    const QString group = key.left(3);
    // A key of three characters or fewer gives an empty type, which matches none of the codes
    // below; only the group can then choose a rule.
    const QString type = key.mid(3, 1);
    const auto is = [](const QString &v, std::initializer_list<const char *> set) {
        for (const char *s : set)
            if (v == QLatin1String(s))
                return true;
        return false;
    };
    const auto &t = hardwareTable();
    // The order of the tests decides when group and type point to different rules: "sl2g" gets
    // rule 1 by its type g before the group sl2 is looked at, and "dsfd" gets rule 2, not 3.
    if (is(group, {"opn", "hug", "shw"}) || is(type, {"g", "h", "o"}))
        return t[0];
    if (type == QLatin1String("d"))
        return t[1];
    if (group == QLatin1String("dsf") || type == QLatin1String("w"))
        return t[2];
    if (is(group, {"sl2", "sl3"}) || type == QLatin1String("s"))
        return t[3];
    if (group == QLatin1String("phu") || type == QLatin1String("c"))
        return t[4];
    // Rule 6 takes every other key: titles only, both lists disabled.
    return t[5];
}

HardwareLists LoadHardware(const QString &db, const QString &workTypeKey)
{
    const HardwareRule &rule = HardwareRuleFor(workTypeKey);
    HardwareLists out;
    out.rule = rule.number;
    bool handleRows = false, addOnRows = false;
    out.handle = partList(db, rule.handleTitle, rule.handleSql, handleRows);
    out.addOn = partList(db, rule.addOnTitle, rule.addOnSql, addOnRows);
    out.handleEnabled = rule.handleEnabled;
    // Only rule 4 depends on the data: its add-on list is enabled when the query returned at least
    // one part. The handle list follows the rule alone, even if its query found nothing.
    out.addOnEnabled = rule.addOn == HardwareRule::AddOn::Enabled ||
                       (rule.addOn == HardwareRule::AddOn::EnabledWhenRows && addOnRows);
    return out;
}

}  // namespace qv::items
