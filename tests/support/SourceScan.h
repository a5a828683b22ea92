#pragma once
// The program's own sources read as code, for the tests that scan them (writes inside a
// transaction, stores with a token, windows without SQL): comments dropped and string and
// character contents blanked once, the string literals kept aside with their lines, calls found by
// name, and each function body at namespace level with its name, so that a hit can be told apart
// from the same word in a comment or a message.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace qv::test {

struct SourceLiteral {
    int line = 0;  // where it starts
    QString text;  // its contents, escapes taken as the character they escape
};

struct SourceFunction {
    QString file;  // as the scan names its file
    QString name;  // without its class
    qsizetype start = 0, end = 0;  // its body, braces included, in the file's code
};

struct ScannedSource {
    QString file;
    QString code;        // comments dropped (their line breaks kept), literals blanked to "" and ''
    QString uncommented; // comments dropped as in code, literals as written (statements read as SQL)
    QStringList lines;   // as written
    // Adjacent literals joined ("a" "b", QStringLiteral("a") + QStringLiteral("b")): a statement is
    // often written over several.
    std::vector<SourceLiteral> literals;
    std::vector<SourceFunction> functions;

    QStringList codeLines() const { return code.split(QLatin1Char('\n')); }
    int lineAt(qsizetype at) const { return int(code.left(at).count(QLatin1Char('\n'))) + 1; }
    QString body(const SourceFunction &f) const { return code.mid(f.start, f.end - f.start); }
    // Where a call of `name` (a plain or qualified name followed by its parenthesis) stands.
    std::vector<qsizetype> callsOf(const QString &name) const
    {
        const QRegularExpression call(QStringLiteral(R"((?<![\w.>])(?:\w+::)*%1\s*\()").arg(QRegularExpression::escape(name)));
        std::vector<qsizetype> at;
        for (auto it = call.globalMatch(code); it.hasNext();)
            at.push_back(it.next().capturedStart());
        return at;
    }
    // The function whose body holds the position; null when it stands at namespace level.
    const SourceFunction *enclosing(qsizetype at) const
    {
        for (const SourceFunction &f : functions)
            if (f.start <= at && at < f.end) return &f;
        return nullptr;
    }
};

namespace scan {

inline bool identifierChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

inline void lex(const QString &src, ScannedSource &out)
{
    static const QRegularExpression glue(QStringLiteral(R"(^(\s|\+|\(|\)|QStringLiteral|QLatin1String|QString|u8|u|L)*$)"));
    QString &code = out.code;
    code.reserve(src.size());
    QString &uncommented = out.uncommented;
    uncommented.reserve(src.size());
    int line = 1;
    qsizetype lastLiteralEnd = -1;  // in src, after the last literal
    const auto literal = [&](qsizetype start, qsizetype end, const QString &text, int at) {
        if (lastLiteralEnd >= 0 && !out.literals.empty() && glue.match(src.mid(lastLiteralEnd, start - lastLiteralEnd)).hasMatch())
            out.literals.back().text += text;
        else
            out.literals.push_back({at, text});
        lastLiteralEnd = end;
    };
    const qsizetype n = src.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = src[i];
        if (c == QLatin1Char('\n')) {
            code += c;
            uncommented += c;
            ++line;
            ++i;
        } else if (src.mid(i, 2) == QLatin1String("//")) {
            while (i < n && src[i] != QLatin1Char('\n'))
                ++i;
        } else if (src.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = src.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            const int breaks = int(src.mid(i, stop - i).count(QLatin1Char('\n')));
            code += QString(breaks, QLatin1Char('\n'));
            uncommented += QString(breaks, QLatin1Char('\n'));
            line += breaks;
            i = stop;
        } else if (c == QLatin1Char('R') && src.mid(i + 1, 1) == QLatin1String("\"") && (i == 0 || !identifierChar(src[i - 1]))) {
            const qsizetype open = src.indexOf(QLatin1Char('('), i);
            const QString close = QLatin1Char(')') + src.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype end = src.indexOf(close, open);
            const qsizetype stop = end < 0 ? n : end + close.size();
            const int breaks = int(src.mid(i, stop - i).count(QLatin1Char('\n')));
            literal(i, stop, src.mid(open + 1, (end < 0 ? n : end) - open - 1), line);
            code += QStringLiteral("\"\"") + QString(breaks, QLatin1Char('\n'));
            uncommented += src.mid(i, stop - i);
            line += breaks;
            i = stop;
        } else if (c == QLatin1Char('"') || (c == QLatin1Char('\'') && !(i > 0 && src[i - 1].isLetterOrNumber()))) {
            // A string or a character literal; a digit separator (1'000) is left as code.
            const qsizetype start = i;
            QString text;
            ++i;
            while (i < n && src[i] != c && src[i] != QLatin1Char('\n')) {
                if (src[i] == QLatin1Char('\\') && i + 1 < n) {
                    text += src[i + 1];
                    i += 2;
                } else {
                    text += src[i++];
                }
            }
            if (i < n && src[i] == c) ++i;
            code += QString(2, c);
            uncommented += src.mid(start, i - start);
            if (c == QLatin1Char('"')) literal(start, i, text, line);
        } else {
            code += c;
            uncommented += c;
            ++i;
        }
    }
}

inline qsizetype matching(const QString &code, qsizetype open, QChar opening, QChar closing)
{
    int depth = 0;
    for (qsizetype k = open; k < code.size(); ++k) {
        if (code[k] == opening)
            ++depth;
        else if (code[k] == closing && --depth == 0)
            return k;
    }
    return code.size();
}

// The function bodies at namespace level (methods included), with their names.
inline std::vector<SourceFunction> functionsOf(const QString &file, const QString &code)
{
    static const QRegularExpression nameBefore(QStringLiteral(R"(([A-Za-z_~][\w:~]*)\s*\()"));
    static const QRegularExpression isNamespace(QStringLiteral(R"(\bnamespace\b[^;(]*$|extern\s*""\s*$)"));
    static const QRegularExpression isType(QStringLiteral(R"(\b(class|struct|enum|union)\b[^()]*$)"));
    std::vector<SourceFunction> out;
    struct Open {
        char kind;  // f function, n namespace, c type, b any other block
        qsizetype at;
        QString name;
    };
    std::vector<Open> stack;
    qsizetype last = 0;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (ch == QLatin1Char('{')) {
            const QString header = code.mid(last, i - last);
            const bool inFunction = std::any_of(stack.begin(), stack.end(), [](const Open &o) { return o.kind == 'f'; });
            char kind = 'b';
            QString name;
            if (inFunction)
                kind = 'b';
            else if (isNamespace.match(header).hasMatch())
                kind = 'n';
            else if (isType.match(header).hasMatch())
                kind = 'c';
            else if (header.contains(QLatin1Char('(')) && !header.trimmed().endsWith(QLatin1Char('='))) {
                kind = 'f';
                const QRegularExpressionMatch m = nameBefore.match(header);
                name = m.hasMatch() ? m.captured(1).split(QStringLiteral("::")).last() : QStringLiteral("?");
            }
            stack.push_back({kind, i, name});
            last = i + 1;
        } else if (ch == QLatin1Char('}')) {
            if (!stack.empty()) {
                const Open o = stack.back();
                stack.pop_back();
                if (o.kind == 'f') out.push_back({file, o.name, o.at, i + 1});
            }
            last = i + 1;
        } else if (ch == QLatin1Char(';')) {
            last = i + 1;
        }
    }
    return out;
}

}  // namespace scan

// One source text read as code, named `file`.
inline ScannedSource ScanSource(const QString &file, const QString &text)
{
    ScannedSource s;
    s.file = file;
    s.lines = text.split(QLatin1Char('\n'));
    scan::lex(text, s);
    s.functions = scan::functionsOf(file, s.code);
    return s;
}

// Every file under `dir` whose name fits one of the patterns, read as code and named by its path
// under `dir`, in a stable order.
inline std::vector<ScannedSource> ScanSources(const QString &dir, const QStringList &patterns)
{
    QStringList paths;
    QDirIterator it(dir, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    paths.sort();
    std::vector<ScannedSource> out;
    for (const QString &path : paths) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) continue;
        out.push_back(ScanSource(QDir(dir).relativeFilePath(path), QString::fromUtf8(f.readAll())));
    }
    return out;
}

}  // namespace qv::test
