// The design catalogue's number grids as a clerk types into them: the pricing defaults of the
// designs and the order of the groups. An emptied number cell is no 0: Enter answers it with
// message 100 and keeps the editor on it, and the save refuses it and stores nothing.
#include <QtTest>
#include <QLineEdit>
#include <QPushButton>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/GridView.h"
#include "base/forms/ShowModal.h"
#include "designs/forms/CatalogueDialogs.h"
#include "designs/forms/frmMaker.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/ServerCounts.h"
#include "support/TestDb.h"

using namespace qv;
using qv::test::child;

namespace {
const QString kInvalid = QStringLiteral("กรุณาระบุข้อมูล/ตัวเลขให้ถูกต้อง !");
const QString kOrderSaved = errorText(125).message;
}

class TstCatalogueEditWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

    QVariant value(const QString &sql, const QVariantList &binds = {}) { return Db::scalar(db_->company(), sql, binds); }

    // Types an order into row `row` of the order grid as the clerk does, ending with Enter.
    static void typeOrder(frmGroupSort &w, int row, const QString &typed)
    {
        auto *view = child<GridView>(w, QStringLiteral("mfgSort"));
        auto *input = child<QLineEdit>(w, QStringLiteral("txtSort"));
        view->setCurrentCell(row, 0);
        if (!view->activeEditor()) QVERIFY(view->beginEdit());
        QTest::keyClick(input, Qt::Key_Backspace);  // the whole text was selected
        QTest::keyClicks(input, typed);
        QTest::keyClick(input, Qt::Key_Return);
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        App::instance().login.DataDbName = db_->company();
        App::instance().login.LoginName = QStringLiteral("clerk");
        SetModalRunner([](QDialog *) { return int(QDialog::Rejected); });
    }
    void cleanupTestCase() { SetModalRunner({}); db_.reset(); }

    // A design's labour emptied, or past what its column holds (decimal(14,4)): left by Enter or
    // by the save button, refused with message 100 (a number too big naming the design and the
    // column), never stored as 0 nor sent to the server to refuse at the save.
    void emptiedDesignAmountIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enterFirst");
        QTest::newRow("emptied, Enter, then save") << QString() << true;
        QTest::newRow("emptied, save at once") << QString() << false;
        QTest::newRow("past the column, Enter, then save") << QStringLiteral("10000000000") << true;
        QTest::newRow("past the column, save at once") << QStringLiteral("10000000000") << false;
    }
    void emptiedDesignAmountIsRefused()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enterFirst);
        test::ScriptedPrompt prompt;
        frmMaker w;
        QVERIFY(w.load());
        w.show();
        const QString design = w.grid().text(1, 0);
        QVERIFY(!design.isEmpty());
        // Refused at the cell by its column's kind, naming the column and what it takes.
        const QString named = QStringLiteral("(ค่าแรงติดตั้ง(ตรม.): 0 ถึง 999,999,999.99 ทศนิยมไม่เกิน 2 ตำแหน่ง) ") + kInvalid;
        const double stored = value(QStringLiteral("select mk_4 from maker where mk_cod=?"), {design}).toDouble();
        const QString shown = w.grid().text(1, 4);
        auto *view = child<GridView>(w, QStringLiteral("mfgMaker"));
        auto *input = child<QLineEdit>(w, QStringLiteral("txtInput"));
        view->setCurrentCell(1, 4);
        QVERIFY(input->isVisible());
        if (typed.isEmpty())
            QTest::keyClick(input, Qt::Key_Backspace);  // the whole text was selected
        else
            QTest::keyClicks(input, typed);
        QCOMPARE(input->text(), typed);
        // The cell follows the typing only while its column's kind reads it: never the refused value.
        if (typed.isEmpty())
            QCOMPARE(w.grid().text(1, 4), typed);
        else
            QVERIFY(w.grid().text(1, 4) != typed);
        if (enterFirst) {
            QTest::keyClick(input, Qt::Key_Return);
            QCOMPARE(prompt.lastText(), named);
            QCOMPARE(view->row(), 1);
            QCOMPARE(view->col(), 4);
            QVERIFY(input->isVisible());
        }
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), named);
        QCOMPARE(w.grid().text(1, 4), shown);
        QCOMPARE(w.changes().size(), 0);
        QCOMPARE(value(QStringLiteral("select mk_4 from maker where mk_cod=?"), {design}).toDouble(), stored);
    }

    // A group's order emptied: Enter keeps the editor on it; a number typed there then goes on.
    void emptiedOrderIsRefusedOnEnter()
    {
        test::ScriptedPrompt prompt;
        frmGroupSort w;
        w.load(QStringLiteral("L"));
        w.show();
        const QString no = w.grid().text(1, 2);
        const int stored = value(QStringLiteral("select ig_sort from imggroup where ig_no=?"), {no}).toInt();
        auto *view = child<GridView>(w, QStringLiteral("mfgSort"));
        auto *input = child<QLineEdit>(w, QStringLiteral("txtSort"));
        view->setCurrentCell(1, 0);
        QVERIFY(input->isVisible());
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClick(input, Qt::Key_Return);
        const QString named = QStringLiteral("(จัดเรียง: จำนวนเต็ม 0 ถึง 2,147,483,647) ") + kInvalid;
        QCOMPARE(prompt.shown.size(), 1);
        QCOMPARE(prompt.lastText(), named);
        QCOMPARE(view->col(), 0);
        QVERIFY(input->isVisible());
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), named);
        QCOMPARE(value(QStringLiteral("select ig_sort from imggroup where ig_no=?"), {no}).toInt(), stored);
        view->setCurrentCell(1, 0);
        if (!view->activeEditor()) QVERIFY(view->beginEdit());  // the cell is current still
        QTest::keyClicks(input, QStringLiteral("7"));
        QTest::keyClick(input, Qt::Key_Return);
        QCOMPARE(view->col(), 1);  // accepted: the cursor moves to the name
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(value(QStringLiteral("select ig_sort from imggroup where ig_no=?"), {no}).toInt(), 7);
    }

    // An order is read once, where it is typed, and the save stores the number read: a grouped
    // figure is that figure, any whole number the column holds is stored, and what the order's
    // kind refuses is refused there, naming the column and what it takes.
    void typedOrders_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");  // empty: refused
        QTest::newRow("grouped 1,200") << "1,200" << "1200";
        QTest::newRow("ten digits") << "1000000000" << "1000000000";
        QTest::newRow("the largest") << "2147483647" << "2147483647";
        QTest::newRow("a decimal point") << "1.5" << "";
        QTest::newRow("a minus") << "-1" << "";
        QTest::newRow("one past the range") << "2147483648" << "";
    }
    void typedOrders()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        test::ScriptedPrompt prompt;
        frmGroupSort w;
        w.load(QStringLiteral("L"));
        w.show();
        const QString no = w.grid().text(1, 2);
        const QString before = value(QStringLiteral("select ig_sort from imggroup where ig_no=?"), {no}).toString();
        typeOrder(w, 1, typed);
        QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
        if (stored.isEmpty()) {
            QCOMPARE(prompt.lastText(), QStringLiteral("(จัดเรียง: จำนวนเต็ม 0 ถึง 2,147,483,647) ") + kInvalid);
            QCOMPARE(value(QStringLiteral("select ig_sort from imggroup where ig_no=?"), {no}).toString(), before);
        } else {
            QCOMPARE(prompt.lastText(), kOrderSaved);
            QCOMPARE(value(QStringLiteral("select ig_sort from imggroup where ig_no=?"), {no}).toString(), stored);
        }
    }

    // The order's save costs the server the same statements for two rows as for sixty: the claim
    // of their versions and one update of them all.
    void orderSaveCostDoesNotGrowWithRows()
    {
        const int first = value(QStringLiteral("select coalesce(max(ig_no),0)+1 from imggroup")).toInt();
        for (int i = 0; i < 60; ++i)
            Db::execute(db_->company(), QStringLiteral("insert into imggroup (ig_no, ig_key, ig_desc, ig_sort) values (?,?,?,?)"),
                        {first + i, QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("กลุ่มเรียง %1").arg(i),
                         5000 + i});
        QMap<int, test::Exchanges> cost;
        for (const int rows : {2, 60}) {
            test::ScriptedPrompt prompt;
            frmGroupSort w;
            w.load(QStringLiteral("L"));
            w.show();
            QMap<QString, int> typed;  // row number -> the order typed
            for (int r = 1, n = 0; r < w.grid().rows() && n < rows; ++r) {
                if (w.grid().text(r, 0).toInt() < 5000) continue;
                typed.insert(w.grid().text(r, 2), 9000 + rows + n);
                typeOrder(w, r, QString::number(9000 + rows + n++));
            }
            QCOMPARE(typed.size(), rows);
            cost[rows] = test::ExchangesOf(db_->company(), [&] {
                QTest::mouseClick(child<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
            });
            QCOMPARE(prompt.lastText(), kOrderSaved);
            for (auto it = typed.cbegin(); it != typed.cend(); ++it)
                QCOMPARE(value(QStringLiteral("select ig_sort from imggroup where ig_no=?"), {it.key()}).toInt(), it.value());
            QCOMPARE(value(QStringLiteral("select count(*) from imggroup where ig_sort between ? and ?"), {9000 + rows, 9000 + 2 * rows - 1})
                         .toInt(),
                     rows);
        }
        QVERIFY2(cost[2] == cost[60], qPrintable(cost[2].text() + " / " + cost[60].text()));
    }
};

QTEST_MAIN(TstCatalogueEditWindows)
#include "tst_catalogueeditwindows.moc"
