// Every write runs inside RunTransaction: it runs again after a deadlock, waits a bounded time for
// another desk's lock, and a read-modify-write of it reads under lock. This scans the sources and
// fails naming each statement that changes data (Db::execute, Db::executeAccount, and ExecuteAll,
// which sends a store's writes together) reached outside one, with the way a window or an entry
// point reaches it.
//
// A statement is inside when it stands in the arguments of RunTransaction, RunRepeatable (the same,
// run again after an unanswered commit), RunStore (which runs its work in RunTransaction with the
// press's token), PressClaimedRows (a press of claimed rows through RunStore), the plan of the
// columns a store adds first (WideColumnsFirst, made under the draw lock its store holds), in a
// save's TargetWork write (which the target turn runs inside its transaction), or in a local
// lambda called only from those. A function whose statement stands outside is a helper that runs
// inside its caller's transaction: every call of it must be inside in turn, or in another such
// helper. A window (src/<area>/forms) never runs inside a caller's transaction, and neither does a
// function nothing calls: a helper reached from one of them without a transaction in between is
// reported. Public functions (a capital first letter) are followed over the whole tree, the
// others within their own file.
//
// The stated exceptions below write outside a transaction on purpose, each for its reason.
//
// And every transaction is a registered store (support/RegisteredStores.h): a press's store with
// its token by its call, or a function of the registry that says how a run again after an
// unanswered commit knows itself. So every write of the books goes through that one door. A merge
// or a harmless store runs in RunRepeatable, so an unanswered commit is run again instead of told
// "cannot connect"; a token's or a claim's store never does.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <map>
#include <set>
#include "support/RegisteredStores.h"
#include "support/SourceScan.h"

namespace {

struct Exception {
    const char *file;      // under src/
    const char *function;  // empty: the whole file
    const char *reason;
};

const Exception kExceptions[] = {
    {"base/Database.cpp", "", "the data layer itself: RunTransaction and the recordset's update are built here"},
    {"admin/Administration.cpp", "",
     "the administration tool creates databases and logins, grants and upgrades schemas: statements that "
     "end any transaction (CREATE, GRANT, ALTER) and run with no clerk at a desk"},
    {"catalogue/WideColumns.cpp", "AddColumns",
     "ALTER TABLE commits whatever transaction is open; the save's turn drops the columns again when its "
     "transaction fails"},
    {"catalogue/WideColumns.cpp", "UndoColumns", "ALTER TABLE, undoing AddColumns after a failed turn"},
    {"base/NextKey.cpp", "readNewTexts",
     "fills the index of the keys stored texts name, derived from those texts alone: insert ignore of the "
     "same rows by any desk, and no clerk's record"},
    {"base/NextKey.cpp", "largestGiven",
     "keeps the largest key of a database made before keys were kept, the first time it is asked: "
     "greatest() never lowers it, so two desks keeping it at once agree"},
};

using Function = qv::test::SourceFunction;
using qv::test::scan::matching;

using Spans = std::vector<std::pair<qsizetype, qsizetype>>;

// The parts of a body that run inside a transaction.
Spans coveredSpans(const QString &body)
{
    static const QRegularExpression calls(QStringLiteral(R"(\b(RunTransaction|RunRepeatable|RunStore|PressClaimedRows|WideColumnsFirst\s+\w+)\s*\()"));
    static const QRegularExpression writeLambda(QStringLiteral(R"(\.write\s*=\s*\[)"));
    static const QRegularExpression localLambda(QStringLiteral(R"(\b(?:auto|const\s+auto)\s*&?\s*([A-Za-z_]\w*)\s*=\s*\[)"));
    Spans spans;
    for (auto it = calls.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        spans.push_back({open, matching(body, open, QLatin1Char('('), QLatin1Char(')'))});
    }
    for (auto it = writeLambda.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        const qsizetype brace = body.indexOf(QLatin1Char('{'), m.capturedEnd());
        spans.push_back({m.capturedStart(), matching(body, brace, QLatin1Char('{'), QLatin1Char('}'))});
    }
    const auto inside = [&](qsizetype at) {
        return std::any_of(spans.begin(), spans.end(), [&](const auto &s) { return s.first <= at && at <= s.second; });
    };
    // A local lambda used only inside counts as inside.
    for (auto it = localLambda.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(1);
        const qsizetype brace = body.indexOf(QLatin1Char('{'), m.capturedEnd());
        const qsizetype end = matching(body, brace, QLatin1Char('{'), QLatin1Char('}'));
        const QRegularExpression use(QStringLiteral(R"((?<![\w.>])%1\b)").arg(name));
        bool used = false, allInside = true;
        for (auto u = use.globalMatch(body, end); u.hasNext();) {
            used = true;
            const qsizetype at = u.next().capturedStart();
            allInside = allInside && inside(at);
        }
        if (used && allInside)
            spans.push_back({m.capturedStart(), end});
    }
    return spans;
}

std::vector<qsizetype> outside(const QString &body, const QRegularExpression &what)
{
    static std::map<QString, Spans> known;
    auto found = known.find(body);
    if (found == known.end())
        found = known.emplace(body, coveredSpans(body)).first;
    const Spans &spans = found->second;
    std::vector<qsizetype> out;
    for (auto it = what.globalMatch(body); it.hasNext();) {
        const qsizetype at = it.next().capturedStart();
        if (at == 0)
            continue;
        if (std::none_of(spans.begin(), spans.end(), [&](const auto &s) { return s.first <= at && at <= s.second; }))
            out.push_back(at);
    }
    return out;
}

bool excepted(const QString &file, const QString &function)
{
    for (const Exception &e : kExceptions)
        if (file == QLatin1String(e.file) && (!*e.function || function == QLatin1String(e.function)))
            return true;
    return false;
}

}  // namespace

class TestWritesInTransaction : public QObject {
    Q_OBJECT
    std::map<QString, qv::test::ScannedSource> sources;
    std::vector<const Function *> functions;

    int lineOf(const Function &f, qsizetype at) const
    {
        return int(sources.at(f.file).code.left(f.start + at).count(QLatin1Char('\n'))) + 1;
    }
    QString bodyOf(const Function &f) const { return sources.at(f.file).code.mid(f.start, f.end - f.start); }
    static bool isPublic(const QString &name) { return !name.isEmpty() && name[0].isUpper(); }
    bool reaches(const Function &caller, const Function &callee) const
    {
        return isPublic(callee.name) || caller.file == callee.file;
    }

private slots:
    void initTestCase()
    {
        for (qv::test::ScannedSource &s : qv::test::ScanSources(QStringLiteral(QV_SOURCE_DIR "/src"), {QStringLiteral("*.cpp")}))
            sources.emplace(s.file, std::move(s));
        for (const auto &[file, s] : sources)
            for (const Function &f : s.functions)
                functions.push_back(&f);
        QVERIFY2(functions.size() > 1000, "the sources under " QV_SOURCE_DIR "/src were not found");
    }

    void everyWriteRunsInsideRunTransaction()
    {
        static const QRegularExpression write(QStringLiteral(R"(\b(Db::execute(?:Account)?|ExecuteAll)\s*\()"));
        static const QRegularExpression anyCall(QStringLiteral(R"((?<![\w.>:])(?:\w+::)*([A-Za-z_]\w*)\s*\()"));
        // Each function's calls outside a transaction, read once: (name, where in the body).
        std::map<const Function *, std::vector<std::pair<QString, int>>> callsOutside;
        // Functions that write outside a transaction of their own, and why (the statement or the
        // helper they call).
        std::map<const Function *, QString> bound;
        for (const Function *f : functions) {
            if (excepted(f->file, f->name))
                continue;
            const QString body = bodyOf(*f);
            for (qsizetype at : outside(body, anyCall))
                callsOutside[f].push_back({anyCall.match(body, at).captured(1), int(at)});
            if (const auto hits = outside(body, write); !hits.empty())
                bound[f] = QStringLiteral("%1 at %2:%3").arg(write.match(body, hits.front()).captured(1), f->file)
                               .arg(lineOf(*f, hits.front()));
        }
        QVERIFY2(!bound.empty(), "no write statement found: the scan reads nothing");
        std::multimap<QString, const Function *> byName;
        for (const Function *f : functions)
            byName.insert({f->name, f});
        // Callers reached outside a transaction, until nothing changes.
        std::map<const Function *, std::vector<const Function *>> callers;
        for (bool grew = true; grew;) {
            grew = false;
            for (const auto &[g, calls] : callsOutside) {
                for (const auto &[name, line] : calls) {
                    const auto [from, to] = byName.equal_range(name);
                    for (auto it = from; it != to; ++it) {
                        const Function *f = it->second;
                        if (f == g || !bound.count(f) || !reaches(*g, *f))
                            continue;
                        auto &list = callers[f];
                        if (std::find(list.begin(), list.end(), g) == list.end())
                            list.push_back(g);
                        if (!bound.count(g)) {
                            bound[g] = QStringLiteral("%1 at %2:%3").arg(name, g->file).arg(lineOf(*g, line));
                            grew = true;
                        }
                    }
                }
            }
        }
        // A window, or a function nothing calls, runs inside no caller's transaction.
        const auto calledAnywhere = [&](const Function *f) {
            const QRegularExpression use(QStringLiteral(R"((?<![\w.>])%1\s*\()").arg(QRegularExpression::escape(f->name)));
            int uses = 0, definitions = 0;
            for (const auto &[file, s] : sources) {
                if (!isPublic(f->name) && file != f->file)
                    continue;
                uses += int(s.code.count(use));
                for (const Function &d : s.functions)
                    definitions += d.name == f->name ? 1 : 0;
            }
            return uses > definitions;
        };
        std::set<const Function *> roots;
        for (const auto &[f, why] : bound)
            if (f->file.contains(QLatin1String("/forms/")) || (!callers.count(f) && !calledAnywhere(f)))
                roots.insert(f);
        // Down from the roots: every bound function they reach is reached outside a transaction.
        std::map<const Function *, const Function *> reachedFrom;
        std::vector<const Function *> work(roots.begin(), roots.end());
        for (const Function *r : roots)
            reachedFrom[r] = r;
        while (!work.empty()) {
            const Function *g = work.back();
            work.pop_back();
            for (const auto &[f, list] : callers)
                if (std::find(list.begin(), list.end(), g) != list.end() && !reachedFrom.count(f)) {
                    reachedFrom[f] = reachedFrom[g];
                    work.push_back(f);
                }
        }
        QStringList found;
        for (const auto &[f, why] : bound)
            if ((why.startsWith(QLatin1String("Db::")) || why.startsWith(QLatin1String("ExecuteAll "))) && reachedFrom.count(f))
                found << QStringLiteral("%1 (%2) reached from %3 in %4").arg(why, f->name, reachedFrom[f]->name,
                                                                           reachedFrom[f]->file);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("writes outside RunTransaction:\n") + found.join(QLatin1Char('\n'))));
    }

    // Every transaction stands in a registered store, and the way each store says it knows itself
    // is there in its code: a token store writes its token, no other claims versions (claimed rows
    // are a press with a token), and a store whose run again is harmless makes no new row (a row
    // inserted again is a second record).
    void everyTransactionIsARegisteredStore()
    {
        using qv::test::StoreWay;
        static const QRegularExpression transaction(QStringLiteral(R"(\b(RunTransaction|RunRepeatable)\s*\()"));
        static const QRegularExpression plain(QStringLiteral(R"(\bRunTransaction\s*\()"));
        static const QRegularExpression repeatable(QStringLiteral(R"(\bRunRepeatable\s*\()"));
        static const QRegularExpression token(QStringLiteral(R"(\bRecordStoreToken\s*\()"));
        static const QRegularExpression claim(QStringLiteral(R"(\b(ClaimRecordVersions?|LockRecordRows|MoveRecordVersions|WriteSameRecordEdits)\s*\()"));
        static const QRegularExpression insert(QStringLiteral(R"(\binsert\s+into\b)"), QRegularExpression::CaseInsensitiveOption);
        QStringList found;
        std::set<const qv::test::RegisteredStore *> met;
        for (const Function *f : functions) {
            if (f->file == QLatin1String("base/Database.cpp"))
                continue;  // RunTransaction itself
            const QString body = bodyOf(*f);
            const QRegularExpressionMatch m = transaction.match(body);
            if (!m.hasMatch())
                continue;
            const QString where = QStringLiteral("%1:%2 %3").arg(f->file).arg(lineOf(*f, m.capturedStart())).arg(f->name);
            const qv::test::RegisteredStore *store = nullptr;
            for (const qv::test::RegisteredStore &r : qv::test::kRegisteredStores)
                if (f->file == QLatin1String(r.file) && f->name == QLatin1String(r.function))
                    store = &r;
            if (!store) {
                found << where + QStringLiteral(": a transaction of no registered store");
                continue;
            }
            met.insert(store);
            const QString written = sources.at(f->file).lines.mid(lineOf(*f, 0) - 1, lineOf(*f, f->end - f->start) - lineOf(*f, 0) + 1)
                                        .join(QLatin1Char('\n'));
            if (store->way == StoreWay::Token && !token.match(body).hasMatch())
                found << where + QStringLiteral(": registered with a token, and writes none");
            if (store->way != StoreWay::Token && claim.match(body).hasMatch())
                found << where + QStringLiteral(": claims versions in a transaction of its own: a commit never answered tells the "
                                                "clerk \"cannot connect\", and pressed again meets its own save as another desk's "
                                                "(a press of claimed rows: PressClaimedRows)");
            // A store whose run again is safe runs again after a commit never answered instead of
            // telling the clerk it could not connect; one that makes a record or claims a version
            // must not (a second record, or its own version met as another desk's save).
            const bool repeats = store->way == StoreWay::Merge || store->way == StoreWay::Harmless;
            if (repeats && plain.match(body).hasMatch())
                found << where + QStringLiteral(": a run again is harmless, and a commit never answered tells the clerk "
                                                "\"cannot connect\" (RunTransaction, not RunRepeatable)");
            if (!repeats && repeatable.match(body).hasMatch())
                found << where + QStringLiteral(": runs again after a commit never answered (RunRepeatable): a token's store "
                                                "run again makes a second record, a claim's meets its own version");
            if (store->way == StoreWay::Harmless && insert.match(written).hasMatch())
                found << where + QStringLiteral(": a new row stored again is no harmless repeat (%1)").arg(QLatin1String(store->reason));
            if (QString::fromUtf8(store->reason).trimmed().isEmpty() || QString::fromUtf8(store->reason).contains(QLatin1String("not yet")))
                found << where + QStringLiteral(": a store that does not say how it knows itself");
        }
        for (const qv::test::RegisteredStore &r : qv::test::kRegisteredStores)
            if (!met.count(&r))
                found << QStringLiteral("%1 %2: registered, and runs no transaction").arg(QLatin1String(r.file), QLatin1String(r.function));
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("writes outside a registered store:\n") + found.join(QLatin1Char('\n'))));
    }

    // Each stated exception still names a write of the tree, so the list says what it excuses.
    void everyExceptionNamesAWrite()
    {
        static const QRegularExpression write(QStringLiteral(R"(\b(?:Db::execute(Account)?|ExecuteAll)\s*\(|QSqlQuery|\.exec\s*\(|\bNoteKeyGiven\s*\()"));
        for (const Exception &e : kExceptions) {
            const auto s = sources.find(QString::fromLatin1(e.file));
            QVERIFY2(s != sources.end(), e.file);
            bool writes = false;
            for (const Function &f : s->second.functions)
                if (!*e.function || f.name == QLatin1String(e.function))
                    writes = writes || write.match(bodyOf(f)).hasMatch();
            QVERIFY2(writes, qPrintable(QStringLiteral("%1 %2 writes nothing: %3").arg(e.file, e.function, e.reason)));
        }
    }
};

QTEST_GUILESS_MAIN(TestWritesInTransaction)
#include "tst_writesintransaction.moc"
