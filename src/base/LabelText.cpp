/*
 * Reads captions from a company's language table, active rows only and in lg_no order.
 * LanguageColumn turns a language number into the column that LoadSharedLabelTexts selects, while
 * LoadLabels takes all three language columns at once and needs no such choice.
 */
#include "base/LabelText.h"
#include "base/Database.h"

namespace qv {

QString LanguageColumn(const QString &languageCode)
{
    // Blanks around the number are dropped, so " 2 " gives lg_2, but "02" or "4" gives the empty
    // name.
    const QString c = languageCode.trimmed();
    if (c == QLatin1String("1") || c == QLatin1String("2") || c == QLatin1String("3"))
        return QStringLiteral("lg_") + c;
    return QString();
}

QStringList LoadSharedLabelTexts(const QString &companyDb, const QString &languageCode)
{
    const QString col = LanguageColumn(languageCode);
    QStringList texts;
    // Without a column there is nothing to select: the database is not asked at all.
    if (col.isEmpty())
        return texts;
    Recordset rs;
    // A column name cannot be bound as a value, so it is put into the statement's text, through
    // checkedIdentifier.
    OpenRecordset(companyDb, rs,
                  QStringLiteral("select %1 from language where lg_key='all' and lg_active='1' order by lg_no")
                      .arg(Db::checkedIdentifier(col)));
    for (; !rs.eof(); rs.moveNext())
        texts << rs.textOr(col);
    rs.close();
    return texts;
}

std::vector<LabelRow> LoadLabels(const QString &companyDb, const QString &formKey)
{
    Recordset rs;
    if (formKey == QLatin1String("lgu"))
        OpenRecordset(companyDb, rs,
                      QStringLiteral("select lg_no,lg_1,lg_2,lg_3 from language where lg_key in ('mdi','mnu','all') "
                                     "and lg_active='1' order by lg_no"));
    else
        OpenRecordset(companyDb, rs,
                      QStringLiteral("select lg_no,lg_1,lg_2,lg_3 from language where lg_key=? and lg_active='1' "
                                     "order by lg_no"),
                      {formKey});
    std::vector<LabelRow> rows;
    for (; !rs.eof(); rs.moveNext()) {
        LabelRow r;
        r.no = int(rs.integer(QStringLiteral("lg_no")));
        r.text[0] = rs.textOr(QStringLiteral("lg_1"));
        r.text[1] = rs.textOr(QStringLiteral("lg_2"));
        r.text[2] = rs.textOr(QStringLiteral("lg_3"));
        rows.push_back(r);
    }
    rs.close();
    return rows;
}

}  // namespace qv
