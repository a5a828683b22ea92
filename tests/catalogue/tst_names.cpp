// The naming module as one table: every family's column name from its ids, and the ids it
// refuses (message 100) before anything reaches the server.
#include <QtTest>
#include <functional>
#include <map>

#include "base/Database.h"
#include "base/Errors.h"
#include "base/NumberKind.h"
#include "catalogue/CatalogueNames.h"
#include "catalogue/WideColumns.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::catalogue;
using qv::test::TestDb;

namespace {

// family -> builder from up to two text arguments
QString build(const QString &family, const QString &a, const QString &b)
{
    // Built once, on the first call. Every builder has the same two-text signature, so one table
    // row shape serves all families; those that need one id ignore the second. The frame families
    // turn the second text into a number with toLongLong(), which yields 0 for text that is not a
    // number.
    static const std::map<QString, std::function<QString(const QString &, const QString &)>> builders{
        {"dis", [](auto &c, auto &) { return names::discountColumn(c); }},
        {"p", [](auto &c, auto &t) { return names::priceColumn(c, t); }},
        {"s", [](auto &c, auto &t) { return names::stockColumn(c, t); }},
        {"c", [](auto &c, auto &t) { return names::costColumn(c, t); }},
        {"pspec", [](auto &s, auto &) { return names::priceColumnForSpec(s); }},
        {"sspec", [](auto &s, auto &) { return names::stockColumnForSpec(s); }},
        {"cspec", [](auto &s, auto &) { return names::costColumnForSpec(s); }},
        {"wxx", [](auto &t, auto &) { return names::weightColumn(t); }},
        {"disg", [](auto &k, auto &g) { return names::frameDiscountColumn(k, g.toLongLong()); }},
        {"pg", [](auto &k, auto &g) { return names::framePriceColumn(k, g.toLongLong()); }},
        {"sg", [](auto &k, auto &g) { return names::frameStockColumn(k, g.toLongLong()); }},
        {"cg", [](auto &k, auto &g) { return names::frameCostColumn(k, g.toLongLong()); }},
        {"pt", [](auto &c, auto &) { return names::partPriceColumn(c); }},
        {"pti", [](auto &c, auto &) { return names::partCostColumn(c); }},
        {"ptm", [](auto &c, auto &) { return names::partMainStockColumn(c); }},
        {"pts", [](auto &c, auto &) { return names::partSubStockColumn(c); }},
        {"gt", [](auto &p, auto &) { return names::processPriceColumn(p); }},
        {"partcolour", [](auto &c, auto &) { return names::partPriceColumn(names::partColourOf(c)); }},
        {"colourid", [](auto &n, auto &) { return names::colourIdFromNumber(n.toLongLong()); }},
        {"nextprocess", [](auto &p, auto &) { return names::nextProcessCode(p); }},
    };
    // at() throws std::out_of_range for a family that is not in the map. names() catches QvError
    // only, so a misspelt family cannot pass for a refused id.
    return builders.at(family)(a, b);
}

}  // namespace

// Three of the tests check names without a database: names() runs the table through build(),
// processCodesStopAtTwoDigits() takes the end of the process list, and familiesInAddOrder()
// compares whole column definitions. refusedIdsSendNothing() alone opens a TestDb, to show that
// the Add functions check their ids before sending anything.
class TestNames : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with names() by the _data suffix and runs names() once per row. The
    // column names and types here must match the QFETCH lines there.
    void names_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("expected");  // empty: refused with message 100

        // The ids are taken as QString, so the literals at the calls are read as UTF-8 and the
        // Thai digits arrive intact. The tag, family and expected name go through as Latin-1, so
        // keep those ASCII.
        auto row = [](const char *tag, const char *f, const QString &a, const QString &b, const char *e) {
            QTest::newRow(tag) << QString::fromLatin1(f) << a << b << QString::fromLatin1(e);
        };
        row("dis 03", "dis", "03", "", "dis03");
        row("p 03 12", "p", "03", "12", "p0312");
        row("s 03 12", "s", "03", "12", "s0312");
        row("c 03 12", "c", "03", "12", "c0312");
        row("p letters in thickness", "p", "01", "aB", "p01aB");
        row("p spec", "pspec", "0312", "", "p0312");
        // A frame spec carries its kind letter in lower case, and the family prefix goes in front:
        // s + f7 gives sf7. With kind c the letters double, c + c12 giving cc12, the same name the
        // "cc 12" row gets from kind C and group 12.
        row("s frame spec", "sspec", "f7", "", "sf7");
        row("c composite spec", "cspec", "c12", "", "cc12");
        row("wxx 12", "wxx", "12", "", "wxx12");
        row("disf 7", "disg", "F", "7", "disf7");
        // Group numbers are written without padding, so 7 gives disf7 and not disf07; colour
        // numbers, by contrast, are padded to two digits.
        row("pf 12 no zeros", "pg", "F", "12", "pf12");
        row("sc 12", "sg", "C", "12", "sc12");
        row("cc 12", "cg", "C", "12", "cc12");
        row("pt no colour", "pt", "00", "", "pt00");
        row("pti 05", "pti", "05", "", "pti05");
        row("ptm 05", "ptm", "05", "", "ptm05");
        row("pts 99", "pts", "99", "", "pts99");
        row("gt_ 04", "gt", "04", "", "gt_04");
        // partColourOf turns AN into the part colour 00 before the column is named. Without that
        // step AN is refused, as the "colour letters" row shows, and the mapping is
        // case-sensitive: an is refused.
        row("part colour of AN", "partcolour", "AN", "", "pt00");
        row("part colour of 03", "partcolour", "03", "", "pt03");
        row("part colour of an", "partcolour", "an", "", "");
        row("gt_ 100", "gt", "100", "", "gt_100");
        row("colour id 1", "colourid", "1", "", "01");
        row("colour id 6", "colourid", "6", "", "06");
        // An empty code stands for an empty list, so numbering starts at 01.
        row("next process first", "nextprocess", "", "", "01");
        row("next process 05", "nextprocess", "05", "", "06");
        row("next process 98", "nextprocess", "98", "", "99");

        // Refused ids.
        row("colour one digit", "dis", "3", "", "");
        row("colour three digits", "dis", "003", "", "");
        row("colour letters", "pt", "AN", "", "");
        row("colour with quote", "pt", "0'", "", "");
        row("colour injection", "dis", "01 decimal(4,1); drop table aluinfo; --", "", "");
        // Only ASCII digits count. A check built on QChar::isDigit() would accept these, since
        // Unicode classes them as decimal digits.
        row("colour Thai digits", "dis", "๐๑", "", "");
        row("thickness one char", "p", "03", "1", "");
        row("thickness with space", "p", "03", "1 ", "");
        row("thickness underscore", "wxx", "1_", "", "");
        row("thickness dash", "s", "03", "-1", "");
        row("spec too long", "pspec", "03121", "", "");
        // Accepting f07 beside f7 would give one group two column names.
        row("spec frame leading zero", "pspec", "f07", "", "");
        row("spec unknown letter", "pspec", "x7", "", "");
        row("group zero", "pg", "F", "0", "");
        row("group negative", "disg", "C", "-3", "");
        // Asking for a single column of kind A is an error, whereas groupColumns() answers the
        // same kind with an empty list; familiesInAddOrder() covers that side.
        row("group kind A has no columns", "pg", "A", "7", "");
        row("group kind lower case", "pg", "f", "7", "");
        row("process one digit", "gt", "4", "", "");
        // Three digits pass only without a leading zero: 100 gives gt_100, but 012 is refused.
        row("process leading zero 3 digits", "gt", "012", "", "");
        row("process letters", "gt", "0a", "", "");
        row("colour number 0", "colourid", "0", "", "");
        row("colour number 100", "colourid", "100", "", "");
        row("next process after bad code", "nextprocess", "x1", "", "");
        // In a Qt regular expression $ also matches just before a final newline, so a pattern
        // ended that way would let these four ids through with the newline in the name.
        row("colour trailing newline", "dis", "03\n", "", "");
        row("thickness trailing newline", "wxx", "12\n", "", "");
        row("process trailing newline", "gt", "04\n", "", "");
        row("spec frame trailing newline", "pspec", "f7\n", "", "");
    }

    void names()
    {
        QFETCH(QString, family);
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, expected);
        // An empty expected name marks a refusal. Both outcomes are checked: a builder that
        // returns a name fails the row, and so does a QvError with a number other than
        // InvalidValue.
        if (expected.isEmpty()) {
            try {
                const QString got = build(family, a, b);
                QFAIL(qPrintable(QStringLiteral("built ") + got));
            } catch (const QvError &e) {
                QCOMPARE(e.number(), err::InvalidValue);
            }
        } else {
            QCOMPARE(build(family, a, b), expected);
            // The builders and the identifier guard must agree: a valid name that the guard turned
            // down could not be used in a statement.
            QVERIFY(Db::isSafeIdentifier(expected));
        }
    }

    // A process code is two digits wherever it is kept: after "99" the list is full, with its own
    // message naming it, never a code "100" the designer cannot find again.
    void processCodesStopAtTwoDigits()
    {
        // A full list has its own number, ListFull, so it can be told apart from a malformed code
        // such as x1, which gives InvalidValue.
        try {
            const QString got = names::nextProcessCode(QStringLiteral("99"));
            QFAIL(qPrintable(QStringLiteral("built ") + got));
        } catch (const QvError &e) {
            QCOMPARE(e.number(), err::ListFull);
        }
    }

    // The lists are compared whole, so a changed order, table or type fails as surely as a changed
    // name.
    void familiesInAddOrder()
    {
        const auto colour = names::colourColumns(QStringLiteral("03"));
        QStringList got;
        for (const auto &c : colour)
            got << c.table + QLatin1Char('.') + c.name + QLatin1Char(' ') + c.type;
        QCOMPARE(got, QStringList({"aluinfo.dis03 decimal(4,1) null default 0", "partprice.pt03 decimal(9,2) null default 0",
                                   "partprice.pti03 decimal(9,2) null default 0", "partprice.ptm03 decimal(4,0) null default 0",
                                   "partprice.pts03 decimal(6,1) null default 0"}));
        got.clear();
        for (const auto &c : names::thicknessColumns(QStringLiteral("03"), QStringLiteral("12")))
            got << c.table + QLatin1Char('.') + c.name + QLatin1Char(' ') + c.type;
        QCOMPARE(got, QStringList({"aluinfo.p0312 decimal(7,2) null default 0", "alustockm.s0312 decimal(3,0) null default 0",
                                   "alucost.c0312 decimal(7,2) null default 0"}));
        got.clear();
        // Only table and name are compared for the group columns; a change of their types would
        // not show here.
        for (const auto &c : names::groupColumns(QStringLiteral("F"), 12))
            got << c.table + QLatin1Char('.') + c.name;
        QCOMPARE(got, QStringList({"aluinfo.disf12", "aluinfo.pf12", "alustockm.sf12", "alucost.cf12"}));
        QVERIFY(names::groupColumns(QStringLiteral("A"), 3).empty());
        QVERIFY(names::groupColumns(QStringLiteral("P"), 3).empty());
        const WideColumn gt = names::processColumnDef(QStringLiteral("07"));
        QCOMPARE(gt.table + QLatin1Char('.') + gt.name + QLatin1Char(' ') + gt.type, QStringLiteral("glsthick.gt_07 decimal(6,2)"));
    }

    // A refused id never reaches the server: no statement is counted and nothing changes.
    void refusedIdsSendNothing()
    {
        // Set up before the count is read, so that statements sent while creating the database do
        // not enter the comparison.
        TestDb db;
        const qint64 before = Db::roundTrips();
        // True only for a QvError numbered InvalidValue. A call that succeeds or fails with
        // another QvError gives false, so a server error does not count as a refusal.
        const auto refused = [&](const std::function<void()> &f) {
            try {
                f();
            } catch (const QvError &e) {
                return e.number() == err::InvalidValue;
            }
            return false;
        };
        QVERIFY(refused([&] { AddColourColumns(db.company(), QStringLiteral("1;"), {QStringLiteral("03")}); }));
        // The colour and the first list entry are valid and only the last is bad. The whole list
        // must therefore be checked before the first statement goes out, or the count would move.
        QVERIFY(refused([&] { AddColourColumns(db.company(), QStringLiteral("04"), {QStringLiteral("03"), QStringLiteral("x")}); }));
        QVERIFY(refused([&] { AddThicknessColumns(db.company(), QStringLiteral("04"), QStringLiteral("' ")); }));
        QVERIFY(refused([&] { AddGroupColumns(db.company(), QStringLiteral("F"), 0); }));
        QVERIFY(refused([&] { AddGroupColumns(db.company(), QStringLiteral("X"), 4); }));
        QVERIFY(refused([&] { AddProcessColumn(db.company(), QStringLiteral("7")); }));
        // One comparison covers all six calls above, so any of them that sent a statement before
        // refusing fails here.
        QCOMPARE(Db::roundTrips(), before);
        // The last guard before any identifier enters a statement.
        QVERIFY(!Db::isSafeIdentifier(QStringLiteral("dis03\n")));
    }
};

QTEST_GUILESS_MAIN(TestNames)
#include "tst_names.moc"
