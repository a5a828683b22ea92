#pragma once
// The program's own sources read as code, for the tests that scan them (writes inside a
// transaction, stores with a token, windows without SQL): comments dropped and string and
// character contents blanked once, the string literals kept aside with their lines, calls found by
// name, and each function body at namespace level with its name, so that a hit can be told apart
// from the same word in a comment or a message.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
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

// A statement of a source that writes over rows of a table: where, which table, and how it was found.
struct TableWrite {
    QString file;
    int line = 0;
    QString table;
    QString how;  // the statement's words, or what builds it
};

namespace scan {

// A statement's text as the server reads a name: lower case, without quoting backticks, spaces as one.
inline QString sqlWords(const QString &text)
{
    QString t = text.toLower();
    t.remove(QLatin1Char('`'));
    return t.simplified();
}

// The table named by a name as written in a statement (db.table, table alias).
inline QString tableOfName(const QString &name)
{
    const QString n = name.section(QLatin1Char('.'), -1);
    return n;
}

}  // namespace scan

// Every statement of `s` that writes over rows of one of `tables`, however it reaches the server:
// any text (a literal, a constant, literals joined) handed to Db::execute, Db::scalar,
// OpenRecordset, a QSqlQuery or any helper, that updates a table (one or several: "update a x, b y
// set"), replaces rows ("replace into"), inserts over them ("insert ignore", "on duplicate key
// update"); a recordset opened for update on a select of the table (its set field and update
// write it); and a statement built at run time ("update " + names) in a source that names the
// table as a literal of its own, or hands it to a builder of updates (RowUpdates and its kin).
inline std::vector<TableWrite> WritesOfTables(const ScannedSource &s, const QStringList &tables)
{
    static const QRegularExpression update(QStringLiteral(R"(\bupdate\s+(?:low_priority\s+)?(?:ignore\s+)?(.+?)\s+set\b)"));
    static const QRegularExpression into(QStringLiteral(R"(\b(replace(?:\s+low_priority|\s+delayed)?|insert(?:\s+low_priority|\s+delayed|\s+high_priority)?\s+ignore)\s+(?:into\s+)?([\w.$]+))"));
    static const QRegularExpression upsert(QStringLiteral(R"(\binsert\s+(?:\w+\s+)*?(?:into\s+)?([\w.$]+).*\bon\s+duplicate\s+key\s+update\b)"));
    static const QRegularExpression selectFrom(QStringLiteral(R"(\bselect\b.*?\bfrom\s+([\w.$]+(?:\s*(?:\w+\s*)?,\s*[\w.$]+)*))"));
    // A write whose table is put in at run time: the verb, then no name (end, %1, a join).
    static const QRegularExpression builtWrite(QStringLiteral(R"(^\s*(update|replace(\s+into)?|insert(\s+ignore)?(\s+into)?)\s*(%\d|$))"));
    static const QRegularExpression word(QStringLiteral(R"([\w.$]+)"));
    std::vector<TableWrite> out;
    const QSet<QString> wanted(tables.cbegin(), tables.cend());
    const auto note = [&](int line, const QString &name, const QString &how) {
        const QString t = scan::tableOfName(name);
        if (wanted.contains(t))
            out.push_back({s.file, line, t, how});
    };
    const bool forUpdate = !s.callsOf(QStringLiteral("OpenRecordsetForUpdate")).empty();
    bool builds = false;
    for (const SourceLiteral &l : s.literals) {
        const QString sql = scan::sqlWords(l.text);
        for (auto it = update.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            for (auto w = word.globalMatch(m.captured(1)); w.hasNext();)
                note(l.line, w.next().captured(0), m.captured(0));
        }
        for (auto it = into.globalMatch(sql); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            note(l.line, m.captured(2), m.captured(0));
        }
        if (const QRegularExpressionMatch m = upsert.match(sql); m.hasMatch())
            note(l.line, m.captured(1), QStringLiteral("insert ... on duplicate key update"));
        if (forUpdate)
            if (const QRegularExpressionMatch m = selectFrom.match(sql); m.hasMatch())
                for (auto w = word.globalMatch(m.captured(1)); w.hasNext();)
                    note(l.line, w.next().captured(0), QStringLiteral("OpenRecordsetForUpdate: ") + m.captured(0));
        builds = builds || builtWrite.match(sql).hasMatch();
    }
    // The table handed to a builder of updates, in the call itself.
    for (const QString &t : tables) {
        const QRegularExpression handed(
            QStringLiteral(R"((?<![\w.>])(?:\w+::)*(RowUpdates|UpdateStatements|batches|apply|save|updateStatement|FigureAdjustments|)"
                           R"(WriteSameRecordEdits|ReplayEdits)\s*\([^;]*?"%1(\s+\w+)?")")
                .arg(QRegularExpression::escape(t)),
            QRegularExpression::CaseInsensitiveOption);
        for (auto it = handed.globalMatch(s.uncommented); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            note(int(s.uncommented.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1, t, m.captured(1) + QStringLiteral("(\"") + t + QStringLiteral("\")"));
        }
    }
    if (builds)
        for (const SourceLiteral &l : s.literals) {
            // The name alone, or with its alias ("partprice p").
            const QStringList words = l.text.simplified().toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!words.isEmpty() && words.size() <= 2 && wanted.contains(words.first()))
                note(l.line, words.first(), QStringLiteral("a statement built at run time names it"));
        }
    return out;
}

// A window's way round the one press door (base/Press.h): an internal header of the press
// machinery included, a type or helper of that machinery named (a press kept apart from Press<>,
// a store run or turns pressed without it), or a token or a press's learning wired by hand (a
// store's token pieces, a learn after message 138, a hook of its own in place of
// HoldPress(window, press)). What a store is handed (PressRows, PressTurns) a window names only as
// the parameter of the store it runs, never as a press it keeps.
struct DoorBreach {
    QString file;
    int line = 0;
    QString how;
};

inline std::vector<DoorBreach> PressDoorBreaches(const ScannedSource &s)
{
    static const QRegularExpression include(
        QStringLiteral(R"re(^\s*#\s*include\s*"(base/(?:WriteToken|ClaimedPress|GroupPress|PendingPress)\.h|)re"
                       R"re(base/forms/(?:PressWindow|SavePress)\.h|catalogue/(?:SaveLedger|WideColumns)\.h|designs/EntryPress\.h)")re"),
        QRegularExpression::MultilineOption);
    static const QStringList byHand{
        QStringLiteral("LearnWhenClosed"),     QStringLiteral("TellGroupPressWhenClosed"), QStringLiteral("LearnStoredPress"),
        QStringLiteral("LearnPendingPress"),   QStringLiteral("RunStore"),                 QStringLiteral("RunStoreOnce"),
        QStringLiteral("NewStoreToken"),       QStringLiteral("RecordStoreToken"),         QStringLiteral("AskStoredWithinWait"),
        QStringLiteral("StoredByToken"),       QStringLiteral("PressClaimedRows"),         QStringLiteral("SaveVersionedEdits"),
        QStringLiteral("RunPressTurns"),       QStringLiteral("StoreColumnsThenWrite"),    QStringLiteral("AddColumnsThenWrite"),
        QStringLiteral("WhenClosed")};
    // The press layer's own names: a window that names one holds or runs a press beside the door.
    static const QRegularExpression inner(QStringLiteral(
        R"((?<![\w.>])(?:\w+::)*(GroupPress|PendingPress|ClaimedPress|RunStore|RunStoreOnce|PressClaimedRows|RunPressTurns|)"
        R"(StoreColumnsThenWrite|AddColumnsThenWrite)\b)"));
    // The store's side of a press kept by the window (a member or a variable of its own).
    static const QRegularExpression keptSide(QStringLiteral(R"(\b(PressRows|PressTurns)\s*(?:<[^;(){}]*>\s*)?\w+\s*(?:[;={]|\[))"));
    // The hook given a function of the window's own instead of its press.
    static const QRegularExpression handHook(QStringLiteral(R"((?<![\w.>])(?:\w+::)*HoldPress\s*\(\s*[^,()]+,\s*\[)"));
    // A press learned by the window in a company it names itself (the press knows where it ran).
    static const QRegularExpression handLearn(QStringLiteral(R"(\.\s*(learn|settled)\s*\(\s*[^)\s])"));
    std::vector<DoorBreach> out;
    for (auto it = include.globalMatch(s.uncommented); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.push_back({s.file, int(s.uncommented.left(m.capturedStart()).count(QLatin1Char('\n'))) + 1,
                       QStringLiteral("includes ") + m.captured(1)});
    }
    QSet<qsizetype> named;
    for (auto it = inner.globalMatch(s.code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        named.insert(m.capturedStart(1));
        out.push_back({s.file, s.lineAt(m.capturedStart(1)), QStringLiteral("names the press layer's ") + m.captured(1)});
    }
    for (auto it = keptSide.globalMatch(s.code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.push_back({s.file, s.lineAt(m.capturedStart()), QStringLiteral("keeps a ") + m.captured(1) + QStringLiteral(" of its own")});
    }
    for (const QString &name : byHand)
        for (const qsizetype at : s.callsOf(name))
            if (!named.contains(s.code.indexOf(name, at)))
                out.push_back({s.file, s.lineAt(at), name + QStringLiteral(" by hand")});
    for (auto it = handHook.globalMatch(s.code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.push_back({s.file, s.lineAt(m.capturedStart()), QStringLiteral("HoldPress given a function of its own")});
    }
    for (auto it = handLearn.globalMatch(s.code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.push_back({s.file, s.lineAt(m.capturedStart()), QStringLiteral("a press's ") + m.captured(1) + QStringLiteral(" by hand")});
    }
    return out;
}

// The press layer's own sources (base/WriteToken, ClaimedPress, GroupPress, PendingPress, Press*):
// the only ones that open a store's transaction and make, write and ask its token.
inline bool IsPressSource(const QString &file)
{
    static const QRegularExpression press(QStringLiteral(R"(^base/(?:WriteToken|ClaimedPress|GroupPress|PendingPress|Press)[^/]*$)"));
    return press.match(file).hasMatch();
}

// A store's way round the handle its press gives it: a transaction opened by itself around its
// writes (RunTransaction, or a "start transaction" sent as a statement), or a token's piece wired
// by hand (made, written in its transaction, or asked after). A store that is harmless run again
// uses RunRepeatable, which the registry of stores answers for (support/RegisteredStores.h).
inline std::vector<DoorBreach> OwnTransactions(const ScannedSource &s)
{
    std::vector<DoorBreach> out;
    if (IsPressSource(s.file)) return out;
    static const QRegularExpression named(QStringLiteral(
        R"((?<![\w.>])(?:\w+::)*(RunTransaction|NewStoreToken|RecordStoreToken|AskStoredWithinWait|StoredByToken)\b)"));
    static const QRegularExpression begin(QStringLiteral(R"(\b(?:start\s+transaction|begin\s+work)\b)"),
                                          QRegularExpression::CaseInsensitiveOption);
    for (auto it = named.globalMatch(s.code); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out.push_back({s.file, s.lineAt(m.capturedStart(1)),
                       m.captured(1) == QLatin1String("RunTransaction") ? QStringLiteral("opens a transaction of its own (RunTransaction)")
                                                                        : QStringLiteral("a token's piece by hand (") + m.captured(1) + QLatin1Char(')')});
    }
    for (const SourceLiteral &l : s.literals)
        if (begin.match(l.text).hasMatch())
            out.push_back({s.file, l.line, QStringLiteral("sends a statement that opens a transaction: ") + l.text.simplified()});
    return out;
}

// A source of the windows' side: under a forms folder, or a window (frm*) wherever it stands.
inline bool IsWindowSource(const QString &file)
{
    return file.startsWith(QLatin1String("forms/")) || file.contains(QLatin1String("/forms/")) ||
           file.section(QLatin1Char('/'), -1).startsWith(QLatin1String("frm"));
}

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
