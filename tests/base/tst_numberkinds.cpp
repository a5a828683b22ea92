// The one reading of every kind of number a clerk types: what each kind takes is exactly what it
// gives back, in the unit the program keeps, and anything else is refused (never dropped, rounded
// or cut): the entries every number box of every window is tried with.
#include <QtTest>
#include "base/Errors.h"
#include "base/NamedMessage.h"
#include "base/NumberKind.h"

using namespace qv;

// A declaration is a kind, then optionally /n for the decimals kept, :low-high for the range and ?
// for a blank that means zero. So "money/0:0-100" is whole baht from 0 to 100, and "length/0?" is
// whole centimetres where an empty box reads 0.
class TestNumberKinds : public QObject {
    Q_OBJECT
private slots:
    // declaration, login's length multiplier, typed text, taken, value read (cm for lengths)
    void reading_data()
    {
        QTest::addColumn<QString>("declaration");
        // The multiplier is the number of typed units in one kept unit: at 10 the clerk types
        // millimetres, and 1605 reads as 160.5 cm.
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<double>("value");
        struct Case { const char *name, *decl; int mult; const char *typed; bool taken; double value; };
        // Many rows stand on either side of a limit, such as 32767 and 32768 for a count. For
        // lengths the limit and the decimals hold for the kept centimetres: 1605.5 mm is 160.55 cm
        // and is taken, while 1605.55 mm would need a third decimal, 160.555, and is refused. With
        // /0, 3510 mm is 351 cm, but 3505 mm is 350.5 cm and is refused. A refused row carries 0
        // as its value, which is not compared.
        const Case cases[] = {
            {"count whole", "count", 1, "2", true, 2},
            {"count refuses a point", "count", 1, "2.5", false, 0},
            {"count refuses a point even when whole", "count", 1, "2.0", false, 0},
            {"count refuses a point without decimals", "count", 1, "2.", false, 0},
            {"money refuses a point without decimals", "money", 1, "150.", false, 0},
            {"count refuses a minus", "count", 1, "-3", false, 0},
            {"count refuses an arithmetic", "count", 1, "1+-3", false, 0},
            {"count refuses zero", "count", 1, "0", false, 0},
            {"count at its largest", "count", 1, "32767", true, 32767},
            {"count one past its largest", "count", 1, "32768", false, 0},
            {"count refuses blank", "count", 1, "", false, 0},
            {"count refuses Thai digits", "count", 1, "๓", false, 0},
            {"count refuses an exponent", "count", 1, "1e9", false, 0},
            {"comma of thousands", "money", 1, "4,999.50", true, 4999.5},
            {"comma of millions", "money", 1, "12,345,678.90", true, 12345678.9},
            {"comma that is no grouping", "money", 1, "1,5", false, 0},
            {"commas that are no grouping", "whole", 1, "1,2,3", false, 0},
            {"comma after the point", "money", 1, "1.234,5", false, 0},
            {"money third decimal", "money", 1, "1.005", false, 0},
            {"money blanks around", "money", 1, " 7 ", true, 7},
            {"money refuses a minus", "money", 1, "-5", false, 0},
            {"money blank meaning zero", "money?", 1, "", true, 0},
            {"percent at 100", "percent", 1, "100", true, 100},
            {"percent past 100", "percent", 1, "150", false, 0},
            {"percent with decimals", "percent", 1, "12.5", true, 12.5},
            {"stock refuses a point", "stock", 1, "12.5", false, 0},
            {"stock takes zero", "stock", 1, "0", true, 0},
            {"length in cm", "length", 1, "160.5", true, 160.5},
            {"length in mm read as cm", "length", 10, "1605", true, 160.5},
            {"length in mm with one decimal", "length", 10, "1605.5", true, 160.55},
            {"length in mm refuses two decimals", "length", 10, "1605.55", false, 0},
            {"length past its range (a ceiling 1234567 wide)", "length", 1, "1234567", false, 0},
            {"length in mm at its largest", "length", 10, "999999.9", true, 99999.99},
            {"length in mm one past its largest", "length", 10, "1000000", false, 0},
            {"key of its own range", "key:1-99", 1, "99", true, 99},
            {"key past its range", "key:1-99", 1, "100", false, 0},
            {"signed range", "money:-1000-1000", 1, "-250.50", true, -250.5},
            {"port", "port", 1, "65535", true, 65535},
            {"port past its range", "port", 1, "109339", false, 0},
            {"text takes no number", "text", 1, "5", false, 0},
            // A box whose item keeps fewer decimals than the kind says so: finer is refused.
            {"tenths of a cm kept, mm typed whole", "length/1", 10, "905", true, 90.5},
            {"tenths of a cm kept, half a mm typed", "length/1", 10, "905.5", false, 0},
            {"tenths of a cm kept, cm typed to the tenth", "length/1", 1, "90.5", true, 90.5},
            {"tenths of a cm kept, cm typed to the hundredth", "length/1", 1, "90.55", false, 0},
            {"whole cm kept, mm typed in tens", "length/0", 10, "3510", true, 351},
            {"whole cm kept, mm typed between tens", "length/0", 10, "3505", false, 0},
            {"whole cm kept, cm typed with a half", "length/0", 1, "350.5", false, 0},
            {"whole cm kept, blank", "length/0?", 10, "", true, 0},
            {"whole baht kept", "money/0", 1, "10.5", false, 0},
            {"whole baht kept, its range", "money/0:0-100", 1, "100", true, 100},
        };
        // The texts go through fromUtf8 because a row holds a Thai digit, which must reach the
        // reader as one character and be refused as such.
        for (const Case &c : cases)
            QTest::newRow(c.name) << QString::fromUtf8(c.decl) << c.mult << QString::fromUtf8(c.typed) << c.taken << c.value;
    }
    void reading()
    {
        QFETCH(QString, declaration);
        QFETCH(int, multiplier);
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        QFETCH(double, value);
        const auto spec = ParseNumberDeclaration(declaration, multiplier);
        // A failed QVERIFY leaves the function, so the spec is not dereferenced when the
        // declaration did not read.
        QVERIFY(spec.has_value());
        const auto read = ReadTyped(*spec, typed);
        QCOMPARE(read.has_value(), taken);
        // QCOMPARE on doubles allows a tiny relative difference, so 1605.5 divided by 10 need not
        // match 160.55 to the last bit. An expected 0 leaves no such room.
        if (taken) QCOMPARE(read->value, value);
    }

    // A declaration with one wrong part is refused whole; the part that reads is not used alone.
    // Here a range must have both ends, low before high, and the decimals must be a number not
    // below 0. The kind "text" takes neither range nor decimals, since it reads no number.
    void declarationsThatDoNotRead_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::newRow("unknown kind") << QStringLiteral("quantity");
        QTest::newRow("empty") << QString();
        QTest::newRow("range upside down") << QStringLiteral("key:99-1");
        QTest::newRow("range without a dash") << QStringLiteral("key:99");
        QTest::newRow("text with a range") << QStringLiteral("text:1-2");
        QTest::newRow("decimals kept that are no number") << QStringLiteral("length/x");
        QTest::newRow("decimals kept below none") << QStringLiteral("length/-1");
        QTest::newRow("text keeping decimals") << QStringLiteral("text/1");
    }
    void declarationsThatDoNotRead()
    {
        QFETCH(QString, declaration);
        QVERIFY(!ParseNumberDeclaration(declaration).has_value());
    }

    // The refusal names the box and what it takes, under message 100.
    void refusalNamesTheBoxAndTheRange()
    {
        const auto spec = ParseNumberDeclaration(QStringLiteral("percent"));
        try {
            ReadTypedOrThrow(*spec, QStringLiteral("150"), QStringLiteral("ส่วนลด"));
            // Reached when nothing was thrown, so a value let through fails the test and does not
            // skip the checks in the handler.
            QFAIL("150 % was taken");
        } catch (const NamedError &e) {
            QCOMPARE(e.number(), int(err::InvalidValue));
            // The name joins the caption of the box, the range, the most decimals allowed and the
            // unit, so a change to any of these wordings shows here.
            QCOMPARE(e.name(), QStringLiteral("ส่วนลด: 0 ถึง 100 ทศนิยมไม่เกิน 2 ตำแหน่ง %"));
        }
        const auto count = ParseNumberDeclaration(QStringLiteral("count"));
        // The limit is shown with a thousands comma, though the range itself is the plain 1 to
        // 32767.
        QCOMPARE(KindExpects(*count), QStringLiteral("จำนวนเต็ม 1 ถึง 32,767"));
        // A millimetre box of whole centimetres takes tens, and says so.
        QCOMPARE(KindExpects(*ParseNumberDeclaration(QStringLiteral("length/0"), 10)), QStringLiteral("จำนวนเต็ม 0 ถึง 999,990 ทีละ 10"));
        // One kept decimal of a centimetre is one whole millimetre. The same declaration therefore
        // asks for a whole number up to 999,999 at multiplier 10, and for one decimal up to
        // 99,999.9 at multiplier 1.
        QCOMPARE(KindExpects(*ParseNumberDeclaration(QStringLiteral("length/1"), 10)), QStringLiteral("จำนวนเต็ม 0 ถึง 999,999"));
        QCOMPARE(KindExpects(*ParseNumberDeclaration(QStringLiteral("length/1"), 1)),
                 QStringLiteral("0 ถึง 99,999.9 ทศนิยมไม่เกิน 1 ตำแหน่ง"));
    }

    // A full list is reported through the same NamedError as a refused number: the name gives the
    // list and its limit of 99, and the error number picks the message.
    void fullListNamesTheListAndItsLimit()
    {
        try {
            ThrowListFull(QStringLiteral("ชนิดกระจก"), 99);
        } catch (const NamedError &e) {
            QCOMPARE(e.number(), int(err::ListFull));
            QCOMPARE(e.name(), QStringLiteral("ชนิดกระจก: สูงสุด 99 รายการ"));
            // The two numbers must lead to different texts, or a full list would read to the clerk
            // like a mistyped value.
            QVERIFY(errorText(err::ListFull).message != errorText(err::InvalidValue).message);
        }
    }
};

// Qt runs each slot once, or once for each row when a slot of the same name ending in _data fills
// a table.
QTEST_GUILESS_MAIN(TestNumberKinds)
#include "tst_numberkinds.moc"
