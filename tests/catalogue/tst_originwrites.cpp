// Every statement of the program that adds a row to a table of the records a group of companies
// shares (parts, profiles, design options, design groups, work types) writes the row's origin: a
// row stored without one is known by its description, which a clerk edits, and a renamed copy then
// stops being the same record in the group. The program's sources are scanned; a statement that
// names no origin is reported with its file and line.
#include <QRegularExpression>
#include <QtTest>
#include "support/SharedTableColumns.h"
#include "support/SourceScan.h"

using qv::test::ScannedSource;
using qv::test::SourceFunction;
using qv::test::SourceLiteral;

class TestOriginWrites : public QObject {
    Q_OBJECT

    // The function of `s` the literal stands in, if any.
    static const SourceFunction *functionOf(const ScannedSource &s, const SourceLiteral &l)
    {
        for (const SourceFunction &f : s.functions)
            if (s.lineAt(f.start) <= l.line && l.line <= s.lineAt(f.end)) return &f;
        return nullptr;
    }

private slots:
    void everyNewRowWritesItsOrigin_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("origin");
        for (const qv::test::SharedTableColumns &t : qv::test::kSharedTables)
            QTest::newRow(t.table) << QString::fromLatin1(t.table) << QString::fromLatin1(t.origin);
    }
    void everyNewRowWritesItsOrigin()
    {
        QFETCH(QString, table);
        QFETCH(QString, origin);
        static const std::vector<ScannedSource> sources =
            qv::test::ScanSources(QStringLiteral(QV_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")});
        const QRegularExpression adds(QStringLiteral("\\b(insert|replace)(\\s+ignore)?\\s+into\\s+`?%1\\b").arg(table),
                                      QRegularExpression::CaseInsensitiveOption);
        int found = 0;
        QStringList without;
        for (const ScannedSource &s : sources)
            for (const SourceLiteral &l : s.literals) {
                if (!adds.match(l.text).hasMatch()) continue;
                ++found;
                // The statement's columns may be joined from several literals of its function.
                bool named = l.text.contains(origin);
                if (const SourceFunction *f = functionOf(s, l); f && !named)
                    for (const SourceLiteral &other : s.literals)
                        named = named || (other.line >= s.lineAt(f->start) && other.line <= s.lineAt(f->end) && other.text.contains(origin));
                if (!named) without << QStringLiteral("%1:%2").arg(s.file).arg(l.line);
            }
        QVERIFY2(found > 0, qPrintable(QStringLiteral("no statement adds to %1 under %2/src").arg(table, QStringLiteral(QV_SOURCE_DIR))));
        QVERIFY2(without.isEmpty(), qPrintable(QStringLiteral("rows added to %1 without %2:\n").arg(table, origin) + without.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestOriginWrites)
#include "tst_originwrites.moc"
