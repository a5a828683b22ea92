// A label that shows what a clerk typed into a record (an address with its line breaks, a long
// name) keeps its window's size: it shows the first lines that fit, the last one cut short with
// "…" when more follows, and the whole text in its tooltip.
#include <QtTest>
#include <QDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include "base/forms/StoredText.h"

using namespace qv;

namespace {
const QChar kEllipsis(0x2026);

// An address of `lines` lines, each a few hundred characters long.
QString longAddress(int lines)
{
    QStringList out;
    for (int l = 1; l <= lines; ++l)
        out << QStringLiteral("บรรทัด %1 ").arg(l) +
                   QStringLiteral("99/12 หมู่ 4 ถนนพหลโยธิน ตำบลคลองหนึ่ง อำเภอคลองหลวง จังหวัดปทุมธานี 12120 ").repeated(6);
    return out.join(QLatin1Char('\n'));
}
}  // namespace

class TestStoredText : public QObject {
    Q_OBJECT
private slots:
    // Line by line, before the label knows its width: the stored line breaks, however typed.
    void keepsTheFirstLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << QStringLiteral("12/3 ถนนสุขุมวิท\nกรุงเทพฯ 10110") << 3 << QStringLiteral("12/3 ถนนสุขุมวิท\nกรุงเทพฯ 10110");
        // The last line reads on through the lines that have no room of their own.
        QTest::newRow("more lines than room") << QStringLiteral("ก\nข\nค\nง") << 2 << QStringLiteral("ก\nข ค ง");
        QTest::newRow("one line of several") << QStringLiteral("ก\nข") << 1 << QStringLiteral("ก ข");
        QTest::newRow("a blank line read on") << QStringLiteral("ก\n\nข") << 2 << QStringLiteral("ก\nข");
        QTest::newRow("CR LF and CR breaks") << QStringLiteral("ก\r\nข\rค") << 3 << QStringLiteral("ก\nข\nค");
        QTest::newRow("breaks typed after the end") << QStringLiteral("ก\nข\n\n \n") << 2 << QStringLiteral("ก\nข");
        QTest::newRow("a blank line inside") << QStringLiteral("ก\n\nข") << 3 << QStringLiteral("ก\n\nข");
        QTest::newRow("empty") << QString() << 3 << QString();
    }
    void keepsTheFirstLines()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        QFETCH(QString, shown);
        QCOMPARE(CappedLines(text, QApplication::font(), 0, lines), shown);
    }

    // At a width: every line shown fits it, no more lines than allowed, and what shows is the
    // text's beginning, cut with "…" only where more follows.
    void wrapsAtTheWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        QTest::addColumn<bool>("cut");
        QTest::newRow("five long lines in three") << longAddress(5) << 300 << 3 << true;
        QTest::newRow("a long name in one") << QStringLiteral("บริษัท ก่อสร้างไทยพัฒนา จำกัด ").repeated(20) << 200 << 1 << true;
        QTest::newRow("a word wider than the label") << QStringLiteral("x").repeated(500) << 120 << 2 << true;
        QTest::newRow("a short address whole") << QStringLiteral("12/3 ถนนสุขุมวิท\nกรุงเทพฯ 10110") << 400 << 3 << false;
        QTest::newRow("a short address on one line") << QStringLiteral("12/3 ถนนสุขุมวิท\nกรุงเทพฯ 10110") << 400 << 1 << false;
    }
    void wrapsAtTheWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, lines);
        QFETCH(bool, cut);
        const QFont font = QApplication::font();
        const QString shown = CappedLines(text, font, width, lines);
        const QStringList shownLines = shown.split(QLatin1Char('\n'));
        QVERIFY(shownLines.size() <= lines);
        const QFontMetrics fm(font);
        for (const QString &l : shownLines) QVERIFY2(fm.horizontalAdvance(l) <= width, qPrintable(l));
        QCOMPARE(shown.endsWith(kEllipsis), cut);
        // Lines are broken where the text had a space or a break, or inside a word: what shows,
        // read without them, is where the text starts.
        QString read = shown;
        read.chop(cut ? 1 : 0);
        read.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        QString whole = text;
        whole.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        QVERIFY2(whole.startsWith(read), qPrintable(read));
        QVERIFY(read.size() > 0);
    }

    // A window with an address label: the first lines show at the label's width, the whole text
    // is the tooltip and what the window reads back, and the window keeps its size whatever the
    // address holds.
    void labelKeepsItsWindowsSize()
    {
        QDialog w;
        auto *grid = new QGridLayout(&w);
        grid->setSizeConstraint(QLayout::SetFixedSize);
        auto *caption = new QLabel(QStringLiteral("ที่อยู่ :"), &w);
        auto *address = new QLabel(&w);
        address->setObjectName(QStringLiteral("lblAddress"));
        address->setFrameShape(QFrame::Box);
        auto *box = new QLineEdit(&w);
        box->setFixedWidth(400);
        grid->addWidget(caption, 0, 0);
        grid->addWidget(address, 0, 1);
        grid->addWidget(box, 1, 1);
        CapLabel(address, 3);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QSize before = w.size();

        const QString whole = longAddress(5);
        ShowStoredText(address, whole);
        QApplication::processEvents();
        QCOMPARE(w.size(), before);
        const QStringList shown = address->text().split(QLatin1Char('\n'));
        QCOMPARE(shown.size(), 3);
        QVERIFY(shown.first().startsWith(QStringLiteral("บรรทัด 1 99/12")));
        QVERIFY(shown.last().endsWith(kEllipsis));
        const QFontMetrics fm(address->font());
        for (const QString &l : shown) QVERIFY(fm.horizontalAdvance(l) <= address->contentsRect().width());
        QCOMPARE(address->toolTip(), whole);
        QCOMPARE(StoredText(address), whole);

        // A short address shows whole, in the same room.
        const QString shortOne = QStringLiteral("12/3 ถนนสุขุมวิท\nกรุงเทพฯ 10110");
        ShowStoredText(address, shortOne);
        QApplication::processEvents();
        QCOMPARE(address->text(), shortOne);
        QCOMPARE(StoredText(address), shortOne);
        QCOMPARE(w.size(), before);
    }
};

QTEST_MAIN(TestStoredText)
#include "tst_storedtext.moc"
