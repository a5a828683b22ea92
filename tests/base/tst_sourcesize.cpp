// The program's sources stay readable: no source file runs over 1,000 lines and no function over
// 150, so that each run and each step has a home a developer can read whole, and no line of a
// window's .ui form runs over 400 characters, so that a form's change reads as a change of its
// widgets. The files are found from the tree (every .cpp, .h and .ui under src/), the functions by
// reading each file: a body opened where no function is open, after a parameter list, is a
// function; its lines run from the line it starts on to its closing brace. A failure names each
// file and function with its length, or each long line of a form.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace {

constexpr int MaxFileLines = 1000;
constexpr int MaxFunctionLines = 150;
constexpr int MaxFormLineChars = 400;

QString sourceRoot() { return QStringLiteral(QV_SOURCE_DIR "/src"); }

QStringList filesUnderSrc(const QStringList &patterns)
{
    QStringList files;
    QDirIterator it(sourceRoot(), patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

QStringList watchedFiles() { return filesUnderSrc({QStringLiteral("*.cpp"), QStringLiteral("*.h")}); }

QStringList watchedForms() { return filesUnderSrc({QStringLiteral("*.ui")}); }

// The source with comments, string and character literals and preprocessor lines blanked, line
// breaks kept, so that braces count as code only.
QString codeOnly(const QString &src)
{
    QString out = src;
    const qsizetype n = src.size();
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k)
            if (out[k] != QLatin1Char('\n'))
                out[k] = QLatin1Char(' ');
    };
    bool lineStart = true;
    for (qsizetype i = 0; i < n;) {
        const QChar c = src[i];
        if (c == QLatin1Char('\n')) {
            lineStart = true;
            ++i;
            continue;
        }
        if (lineStart && c == QLatin1Char('#')) {
            qsizetype j = i;
            while (j < n && !(src[j] == QLatin1Char('\n') && src[j - 1] != QLatin1Char('\\')))
                ++j;
            blank(i, j);
            i = j;
            continue;
        }
        if (!c.isSpace())
            lineStart = false;
        if (src.mid(i, 2) == QLatin1String("//")) {
            qsizetype j = i;
            while (j < n && src[j] != QLatin1Char('\n'))
                ++j;
            blank(i, j);
            i = j;
        } else if (src.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = src.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype j = end < 0 ? n : end + 2;
            blank(i, j);
            i = j;
        } else if (c == QLatin1Char('R') && src.mid(i, 3) == QLatin1String("R\"(")) {
            const qsizetype end = src.indexOf(QLatin1String(")\""), i + 3);
            const qsizetype j = end < 0 ? n : end + 2;
            blank(i, j);
            i = j;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A digit separator (1'000) is no character literal.
            if (c == QLatin1Char('\'') && i > 0 && src[i - 1].isLetterOrNumber() && i + 1 < n && src[i + 1].isDigit()) {
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && src[j] != c && src[j] != QLatin1Char('\n'))
                j += src[j] == QLatin1Char('\\') ? 2 : 1;
            blank(i, j + 1);
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

struct Function {
    QString name;
    int firstLine = 0;
    int lines = 0;
};

// Every function body of the file: a brace opened outside any function whose head (the code since
// the last ';', '{' or '}') holds a parameter list and is no class, namespace or initialiser.
std::vector<Function> functionsOf(const QString &src)
{
    static const QRegularExpression typeHead(QStringLiteral(R"(\b(namespace|class|struct|union|enum)\b)"));
    static const QRegularExpression nameBeforeParen(QStringLiteral(R"(([A-Za-z_~][A-Za-z0-9_:<>~]*(?:operator\s*\S+)?)\s*\()"));
    const QString code = codeOnly(src);
    enum Kind { Scope, FunctionBody, Other };
    struct Open {
        Kind kind;
        int line;
        QString name;
    };
    std::vector<Open> stack;
    std::vector<Function> found;
    qsizetype headStart = 0;
    int line = 1;
    auto insideFunction = [&] {
        for (const Open &o : stack)
            if (o.kind != Scope)
                return true;
        return false;
    };
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == QLatin1Char('\n')) {
            ++line;
        } else if (c == QLatin1Char('{')) {
            if (insideFunction()) {
                stack.push_back({Other, line, QString()});
            } else {
                const QString head = code.mid(headStart, i - headStart).simplified();
                const qsizetype paren = head.indexOf(QLatin1Char('('));
                const bool typeOrScope = typeHead.match(paren < 0 ? head : head.left(paren)).hasMatch();
                if (paren >= 0 && !typeOrScope && !head.endsWith(QLatin1Char('='))) {
                    // The name is the last one before the first parameter list's parenthesis.
                    QString name;
                    auto it = nameBeforeParen.globalMatch(head.left(paren + 1));
                    while (it.hasNext())
                        name = it.next().captured(1);
                    stack.push_back({FunctionBody, line, name});
                } else {
                    stack.push_back({paren < 0 && (typeOrScope || head.startsWith(QLatin1String("extern")))
                                         ? Scope : Other, line, QString()});
                }
            }
            headStart = i + 1;
        } else if (c == QLatin1Char('}')) {
            if (!stack.empty()) {
                const Open o = stack.back();
                stack.pop_back();
                if (o.kind == FunctionBody)
                    found.push_back({o.name, o.line, line - o.line + 1});
            }
            headStart = i + 1;
        } else if (c == QLatin1Char(';')) {
            if (!insideFunction())
                headStart = i + 1;
        }
    }
    return found;
}

}  // namespace

class TestSourceSize : public QObject {
    Q_OBJECT

private slots:
    // The reader itself: a function's lines, what is no function, and a long one found.
    void readerFindsFunctions()
    {
        const QString src = QStringLiteral(
            "namespace a {\n"
            "struct S { int f() const { return 1; } };\n"   // inside a struct: a function too
            "const char *t = \"{ not a brace\"; // {\n"
            "int g(int x)\n"
            "{\n"
            "    if (x) {\n"
            "        return [] { return 2; }();\n"
            "    }\n"
            "    return 0;\n"
            "}\n"
            "int table[] = {1, 2};\n"
            "}\n");
        const auto fns = functionsOf(src);
        QCOMPARE(int(fns.size()), 2);
        QCOMPARE(fns[0].name, QStringLiteral("f"));
        QCOMPARE(fns[1].name, QStringLiteral("g"));
        QCOMPARE(fns[1].firstLine, 5);
        QCOMPARE(fns[1].lines, 6);
    }

    void filesAndFunctionsStayShort_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList files = watchedFiles();
        QVERIFY2(files.size() > 20, qPrintable(QStringLiteral("only %1 sources found under %2").arg(files.size()).arg(sourceRoot())));
        for (const QString &f : files)
            QTest::newRow(qPrintable(QDir(sourceRoot()).relativeFilePath(f))) << f;
    }
    void filesAndFunctionsStayShort()
    {
        QFETCH(QString, path);
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        const QString src = QString::fromUtf8(f.readAll());
        QStringList faults;
        const int lines = int(src.count(QLatin1Char('\n'))) + (src.endsWith(QLatin1Char('\n')) ? 0 : 1);
        if (lines > MaxFileLines)
            faults << QStringLiteral("%1 lines (at most %2)").arg(lines).arg(MaxFileLines);
        for (const Function &fn : functionsOf(src))
            if (fn.lines > MaxFunctionLines)
                faults << QStringLiteral("%1 at line %2: %3 lines (at most %4)")
                              .arg(fn.name).arg(fn.firstLine).arg(fn.lines).arg(MaxFunctionLines);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void formLinesStayShort_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList forms = watchedForms();
        QVERIFY2(forms.size() > 20, qPrintable(QStringLiteral("only %1 forms found under %2").arg(forms.size()).arg(sourceRoot())));
        for (const QString &f : forms)
            QTest::newRow(qPrintable(QDir(sourceRoot()).relativeFilePath(f))) << f;
    }
    // A form is XML laid out one element a line, as Qt Designer writes it.
    void formLinesStayShort()
    {
        QFETCH(QString, path);
        QFile f(path);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(path));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        QStringList faults;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (lines[i].size() > MaxFormLineChars)
                faults << QStringLiteral("line %1: %2 characters (at most %3)").arg(i + 1).arg(lines[i].size()).arg(MaxFormLineChars);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }
};

QTEST_APPLESS_MAIN(TestSourceSize)
#include "tst_sourcesize.moc"
