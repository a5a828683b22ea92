// Windows hold no SQL: a window reads its controls, calls its area's logic and shows the result, so
// every statement lives where it is tested without a widget. This scans the window sources
// (src/<area>/forms) and fails naming each file and line that opens a recordset, runs a statement
// or transaction, or carries SQL text. Comments are not code and are passed over (support/SourceScan.h
// reads the sources as code).
#include <QDir>
#include <set>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include "support/SourceScan.h"

namespace {

struct Hit {
    int line = 0;
    QString text;  // the source line
};

// Data access a window must leave to its area's logic.
const QRegularExpression &accessCall()
{
    static const QRegularExpression re(QStringLiteral(
        R"(\b(OpenRecordset|OpenAccountRecordset|RunTransaction|RunRepeatable|Recordset|Transaction|)"
        R"(QSqlQuery|QSqlDatabase|QSqlRecord|QSqlError)\b|\bDb::(execute|executeAccount|scalar|lastInsertId|connection)\b)"));
    return re;
}

// SQL text in a literal: a statement's shape, or the start of one split over several literals.
const QRegularExpression &sqlText()
{
    static const QRegularExpression re(
        QStringLiteral(R"(\bselect\b.*\bfrom\b|\b(insert|replace)\s+into\b|\bupdate\s+[\w`.]+\s+set\b|\bdelete\s+from\b|)"
                       R"(\b(create|drop|alter|truncate)\s+(table|database|index|view)\b|)"
                       R"(^\s*select\s+(distinct\s+)?[\w`.*()]+\s*(,|$))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// Lines of a source that hold data access or start SQL text, once each, in order.
std::vector<Hit> scan(const QString &src)
{
    const qv::test::ScannedSource source = qv::test::ScanSource(QString(), src);
    const QStringList code = source.codeLines();
    std::set<int> lines;
    for (int i = 0; i < code.size(); ++i)
        if (accessCall().match(code[i]).hasMatch())
            lines.insert(i + 1);
    for (const qv::test::SourceLiteral &l : source.literals)
        if (sqlText().match(l.text).hasMatch())
            lines.insert(l.line);
    std::vector<Hit> hits;
    for (int line : lines)
        hits.push_back({line, source.lines.value(line - 1).trimmed()});
    return hits;
}

}  // namespace

class TestNoSqlInWindows : public QObject {
    Q_OBJECT
private slots:
    // The scan itself: what it must find, and window text it must let pass.
    void scanFindsSql_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("line");  // 0: nothing to find
        auto row = [](const char *name, const char *src, int line) {
            QTest::newRow(name) << QString::fromUtf8(src) << line;
        };
        row("recordset open", "void f() {\n    Recordset rs;\n}\n", 2);
        row("account recordset", "x;\nOpenAccountRecordset(rs, q, {a});\n", 2);
        row("scalar", "const QVariant v = Db::scalar(db, q);\n", 1);
        row("execute", "\n\nDb::execute(db, q, {1});\n", 3);
        row("transaction", "{\n  Transaction t(db);\n}\n", 2);
        row("qt sql", "QSqlQuery q(db);\n", 1);
        row("select over literals",
            "a;\nf(QStringLiteral(\"select a,b,\"\n  \"c from t where k=?\"), {k});\n", 2);
        row("select joined with plus",
            "q = QStringLiteral(\"select a\") +\n    QStringLiteral(\" from t\");\n", 1);
        row("select start alone", "q = QStringLiteral(\"select ji_comment\");\n", 1);
        row("update", "s = \"UPDATE db2go SET d2_status='0'\";\n", 1);
        row("delete", "s = QLatin1String(\"delete from jobitem where ji_no=?\");\n", 1);
        row("insert", "s = u\"insert into t (a) values (?)\"_qs;\n", 1);
        row("raw string", "s = QStringLiteral(R\"(\nselect a from t)\");\n", 1);
        row("account name only", "fill(ListCredit(Db::accountDbName(), login));\n", 0);
        row("words of a caption", "m(QStringLiteral(\"ส่ง Notify Update เรียบร้อย\"));\nQMenu menu(QStringLiteral(\"Delete\"));\n", 0);
        row("english caption", "b->setText(QStringLiteral(\"Select all rows\"));\n", 0);
        row("comment", "// select a from t\n/* Db::scalar(db, q)\n   delete from t */\nint x = 1;\n", 0);
        row("character literals", "if (c == '\"') x = '\\'';\nint n = 1'000;\n", 0);
        row("selection variable", "action(\"mnuPopSave\")->setEnabled(select);\n", 0);
    }
    void scanFindsSql()
    {
        QFETCH(QString, source);
        QFETCH(int, line);
        const std::vector<Hit> hits = scan(source);
        if (line == 0) {
            QVERIFY2(hits.empty(), qPrintable(hits.empty() ? QString() : hits.front().text));
        } else {
            QCOMPARE(int(hits.size()), 1);
            QCOMPARE(hits.front().line, line);
        }
    }

    void windowsHoldNoSql()
    {
        const QDir src(QStringLiteral(QV_SOURCE_DIR "/src"));
        QStringList found;
        int files = 0;
        for (const QString &area : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QDir forms(src.filePath(area + QStringLiteral("/forms")));
            for (const QString &name : forms.entryList({QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                                                       QDir::Name)) {
                QFile f(forms.filePath(name));
                QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
                ++files;
                for (const Hit &h : scan(QString::fromUtf8(f.readAll())))
                    found << QStringLiteral("src/%1/forms/%2:%3: %4").arg(area, name).arg(h.line).arg(h.text);
            }
        }
        QVERIFY2(files > 0, "no window sources found under " QV_SOURCE_DIR "/src");
        for (const QString &f : std::as_const(found))
            qWarning().noquote() << f;
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 lines of SQL in windows (listed above): move them into "
                                                            "the area's logic").arg(found.size())));
    }
};

QTEST_GUILESS_MAIN(TestNoSqlInWindows)
#include "tst_nosqlinwindows.moc"
