// Every printed total stands under its column's heading: in every template of Report/, a figure of
// a footer that is the sum of one column the detail prints (directly or through its formulas)
// stands where that column's detail field stands, under the heading over it. A reader takes a
// figure for what the heading above it says.
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include "printing/ReportTemplate.h"

using namespace qv::printing;

namespace {

// An expression with the formulas it names written out in parentheses, its quoted texts emptied
// and its blanks taken out.
QString expanded(const ReportTemplate &t, const QString &expression, int depth = 0)
{
    static const QRegularExpression formula(QStringLiteral("@([A-Za-z_][A-Za-z0-9_]*)"));
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    QString out = expression;
    out.replace(quoted, QStringLiteral("''"));
    if (depth > 10) return out;
    QString result;
    qsizetype at = 0;
    for (auto it = formula.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        result += out.mid(at, m.capturedStart() - at);
        result += QLatin1Char('(') + expanded(t, t.formulas.value(m.captured(1)), depth + 1) + QLatin1Char(')');
        at = m.capturedEnd();
    }
    result += out.mid(at);
    return result.remove(QLatin1Char(' '));
}

// The column a figure totals: X of "sum(X)", also in parentheses or rounded; empty for anything else.
QString totalledColumn(const ReportTemplate &t, const QString &expression)
{
    QString e = expanded(t, expression);
    while (e.startsWith(QLatin1Char('(')) && e.endsWith(QLatin1Char(')'))) e = e.mid(1, e.size() - 2);
    static const QRegularExpression total(QStringLiteral("^(?:round\\()?\\(*sum\\(([A-Za-z_][A-Za-z0-9_]*)\\)\\)*(?:,\\d+\\))?$"));
    const auto m = total.match(e);
    return m.hasMatch() ? m.captured(1) : QString();
}

// The staging columns an expression reads (not its functions, formulas, parameters or one-row tables).
QSet<QString> columnsRead(const ReportTemplate &t, const QString &expression)
{
    static const QRegularExpression name(QStringLiteral("(?<![@$.\\w])([A-Za-z_][A-Za-z0-9_]*)\\b(?![(.])"));
    QSet<QString> out;
    for (auto it = name.globalMatch(expanded(t, expression)); it.hasNext();) out.insert(it.next().captured(1));
    return out;
}

bool isText(const ReportElement &e) { return e.type == ReportElement::Type::Text; }

// Where a figure's text stands across its box: its right end, left end or middle as it is aligned.
double standsAt(const ReportElement &e)
{
    if (e.align & Qt::AlignRight) return e.rect.right() - 0.5;
    if (e.align & Qt::AlignHCenter) return e.rect.center().x();
    return e.rect.left() + 0.5;
}

// The heading over a point across the page: the lowest text there of the nearest band above the
// detail (the page header, the groups' headers from the innermost, the report header).
const ReportElement *headingOver(const ReportTemplate &t, double x)
{
    std::vector<const ReportBand *> above{&t.pageHeader};
    for (auto g = t.groups.rbegin(); g != t.groups.rend(); ++g) above.push_back(&g->header);
    above.push_back(&t.reportHeader);
    for (const ReportBand *band : above) {
        const ReportElement *found = nullptr;
        for (const ReportElement &e : band->elements)
            if (isText(e) && e.rect.left() <= x && x <= e.rect.right() && (!found || e.rect.top() > found->rect.top())) found = &e;
        if (found) return found;
    }
    return nullptr;
}

}  // namespace

class TestColumns : public QObject {
    Q_OBJECT
private slots:
    void everyTotalStandsUnderItsHeading_data()
    {
        QTest::addColumn<QString>("name");
        const QStringList names = QDir(QStringLiteral(QV_SOURCE_DIR "/Report")).entryList({QStringLiteral("rpt*.json")});
        for (const QString &file : names) QTest::newRow(qPrintable(file.chopped(5))) << file;
    }
    void everyTotalStandsUnderItsHeading()
    {
        QFETCH(QString, name);
        const ReportTemplate t = LoadReportTemplate(QStringLiteral(QV_SOURCE_DIR "/Report/") + name);
        std::vector<const ReportBand *> footers{&t.pageFooter, &t.reportFooter};
        for (const ReportGroup &g : t.groups) footers.push_back(&g.footer);
        QStringList faults;
        for (const ReportBand *band : footers)
            for (const ReportElement &total : band->elements) {
                if (!isText(total) || !total.format.startsWith(QLatin1Char('#'))) continue;
                const QString column = totalledColumn(t, total.source);
                if (column.isEmpty()) continue;
                const double x = standsAt(total);
                bool printed = false, under = false;
                QStringList headings;
                for (const ReportElement &field : t.detail.elements) {
                    if (!isText(field) || !columnsRead(t, field.source).contains(column)) continue;
                    printed = true;
                    const ReportElement *heading = headingOver(t, field.rect.center().x());
                    QVERIFY2(heading, qPrintable(QStringLiteral("%1: no heading over %2").arg(name, column)));
                    headings << heading->source;
                    under = under
                            || (field.rect.left() - 1 <= x && x <= field.rect.right() + 1 && heading->rect.left() <= x
                                && x <= heading->rect.right());
                }
                // A total of a column the detail does not print (the VAT of lines that print none)
                // has no heading to stand under.
                if (printed && !under)
                    faults << QStringLiteral("%1: %2 stands at %3 mm under \"%4\", not under \"%5\", the heading of %6")
                                  .arg(band->name, total.source)
                                  .arg(x)
                                  .arg(headingOver(t, x) ? headingOver(t, x)->source : QStringLiteral("no heading"),
                                       headings.join(QStringLiteral("\", \"")), column);
            }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestColumns)
#include "tst_columns.moc"
