// The board list of gypsum and composite work: the boards of a kind, the size text, the refused
// entries, and the save: keys and numbers drawn at save, all rows or none, a retry after a
// failure storing each row once, and the new board offered by the gypsum designer.
#include <QtTest>
#include <QLineEdit>
#include <QPushButton>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/NamedMessage.h"
#include "base/forms/ShowModal.h"
#include "items/GypsumBoards.h"
#include "items/GypsumItem.h"
#include "items/forms/frmPartGypsum.h"
#include "base/forms/GridView.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
#include "support/ServerCounts.h"
#include "support/TestDb.h"

using namespace qv;
using namespace qv::items;
using qv::test::child;

class TestGypsumBoards : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db_;

    QStringList stored(const QString &where)
    {
        QStringList out;
        Recordset rs;
        OpenRecordset(db_->company(), rs,
                      QStringLiteral("select pt_no,pt_field,pt_desc,pt_partno,pt_use,pt_group,pt_unit,pt_unct,pt_uncl,"
                                     "pt_unsb,pt_incvat from partprice where ") + where + QStringLiteral(" order by pt_no"));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.value(i).toString();
            out << row.join('|');
        }
        return out;
    }

    // Types a board into the list as the clerk does: description, width, length, then "เพิ่มรายการ".
    static void typeBoard(frmPartGypsum &w, const QString &desc, const QString &width, const QString &length)
    {
        child<QLineEdit>(w, "txtGypsum")->setText(desc);  // Thai, which key clicks cannot type
        const QList<std::pair<const char *, QString>> boxes{{"txtSize_0", width}, {"txtSize_1", length}};
        for (const auto &[name, text] : boxes) {
            auto *box = child<QLineEdit>(w, name);
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, text);
        }
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
    }

private slots:
    void initTestCase()
    {
        test::TestDb::requireServer();
        db_ = std::make_unique<test::TestDb>(true);
        App::instance().login.DataDbName = db_->company();
    }
    void cleanupTestCase() { db_.reset(); }

    void sizeText_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("length");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 120.0 << 240.0 << "120*240";
        QTest::newRow("shortest form") << 120.0 << 120.50 << "120*120.5";
    }
    void sizeText()
    {
        QFETCH(double, width);
        QFETCH(double, length);
        QFETCH(QString, text);
        QCOMPARE(BoardSizeText(width, length), text);
    }

    void refusedEntries_data()
    {
        QTest::addColumn<QString>("desc");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("index");
        QTest::newRow("no description") << "" << 0.5 << 240.0 << 104 << -1;
        QTest::newRow("width 0.5") << "แผ่น" << 0.5 << 240.0 << 100 << 0;
        QTest::newRow("length past the count") << "แผ่น" << 120.0 << 32767.01 << 100 << 1;
    }
    void refusedEntries()
    {
        QFETCH(QString, desc);
        QFETCH(double, width);
        QFETCH(double, length);
        QFETCH(int, message);
        QFETCH(int, index);
        GridModel g;
        LayoutBoardGrid(g);
        const Refusal r = AddBoard(g, desc, width, length);
        QCOMPARE(r.message, message);
        QCOMPARE(r.index, index);
        QVERIFY(g.text(1, 1).isEmpty());
    }

    // The window on the demo: lists the GF boards; adds "ยิปซั่มกันชื้น 9 มม." 120 x 240 and stores
    // it with the next key and number, then the gypsum designer offers it.
    void addAndSaveFromTheWindow()
    {
        test::ScriptedPrompt prompt;
        frmPartGypsum w(db_->company(), "F");
        QVERIFY(w.load());
        QCOMPARE(w.listedBoardRows(), 1);
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);  // nothing new: nothing done
        QVERIFY(prompt.shown.isEmpty());
        const qint64 lastNo = Db::scalar(db_->company(), "select max(pt_no) from partprice").toLongLong();
        const qint64 lastKey = Db::scalar(db_->company(), "select max(cast(pt_field as unsigned)) from partprice").toLongLong();
        child<QLineEdit>(w, "txtGypsum")->setText("ยิปซั่มกันชื้น 9 มม.");
        child<QLineEdit>(w, "txtSize_0")->setText("120");
        child<QLineEdit>(w, "txtSize_1")->setText("240");
        QTest::mouseClick(child<QPushButton>(w, "cmdAdd"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QVERIFY(prompt.shown.isEmpty());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        const QString key = QStringLiteral("%1").arg(lastKey + 1, 4, 10, QLatin1Char('0'));
        QCOMPARE(stored("pt_desc='ยิปซั่มกันชื้น 9 มม.'"),
                 QStringList{QStringLiteral("%1|%2|ยิปซั่มกันชื้น 9 มม.|GF120*240|F|0|1|แผ่น|1|แผ่น|0").arg(lastNo + 1).arg(key)});
        const GypsumLists l = LoadGypsumLists(db_->company(), *GypsumKindOf("etcgyp"), "etcgyp");
        QCOMPARE(l.boards.back().name, QStringLiteral("ยิปซั่มกันชื้น 9 มม. (120*240 ซม.)"));
        QCOMPARE(l.boards.back().id, key);
    }

    // A size box reads what the clerk typed once, by what a board can be, and the number it read
    // is what the part number carries: a grouped figure is that figure, and a refusal names the
    // box and the range a board takes.
    void typedSizes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("outcome");  // the part number stored, or the message shown
        const QString range = QStringLiteral("กว้าง: 1 ถึง 32,767 ทศนิยมไม่เกิน 2 ตำแหน่ง");
        const QString refused = NamedErrorText(err::InvalidValue, range).message;
        QTest::newRow("grouped 1,200") << "1,200" << "GF1200*240";
        QTest::newRow("a decimal point") << "120.5" << "GF120.5*240";
        QTest::newRow("the largest") << "32767" << "GF32767*240";
        QTest::newRow("a minus") << "-120" << refused;
        QTest::newRow("whole part 0") << "0.5" << refused;
        QTest::newRow("one past the range") << "32768" << refused;
    }
    void typedSizes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, outcome);
        test::ScriptedPrompt prompt;
        frmPartGypsum w(db_->company(), "F");
        QVERIFY(w.load());
        w.show();
        const QString desc = QStringLiteral("แผ่นพิมพ์ ") + typed;
        typeBoard(w, desc, typed, "240");
        if (!outcome.startsWith("GF")) {
            QCOMPARE(prompt.lastText(), outcome);
            QCOMPARE(w.listedBoardRows() + 1, child<GridView>(w, "mfgGypsum")->grid()->rows());  // nothing added
            return;
        }
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
        QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(Db::scalar(db_->company(), "select pt_partno from partprice where pt_desc=?", {desc}).toString(), outcome);
    }

    // The save costs the server the same statements for two boards as for sixty: one insert of
    // them all and the keys noted once, whatever their number; every board stored as typed.
    void saveCostDoesNotGrowWithBoards()
    {
        QMap<int, test::Exchanges> cost;
        for (const int boards : {2, 60}) {
            test::ScriptedPrompt prompt;
            frmPartGypsum w(db_->company(), "F");
            QVERIFY(w.load());
            w.show();
            const int listed = w.listedBoardRows();
            for (int i = 1; i <= boards; ++i)
                typeBoard(w, QStringLiteral("แผ่นชุด %1-%2").arg(boards).arg(i), QString::number(100 + i), "244");
            const qint64 lastNo = Db::scalar(db_->company(), "select max(pt_no) from partprice").toLongLong();
            cost[boards] = test::ExchangesOf(db_->company(), [&] {
                QTest::mouseClick(child<QPushButton>(w, "OKButton"), Qt::LeftButton);
            });
            QVERIFY2(prompt.shown.isEmpty(), qPrintable(prompt.lastText()));
            const GridLook *grid = child<GridView>(w, "mfgGypsum")->grid();
            Recordset rs;
            OpenRecordset(db_->company(), rs, "select pt_no,pt_field,pt_partno,pt_use,pt_unct from partprice where pt_desc like ? order by pt_no",
                          {QStringLiteral("แผ่นชุด %1-%").arg(boards)});
            QCOMPARE(rs.recordCount(), qint64(boards));
            for (int i = 1; !rs.eof(); ++i, rs.moveNext()) {
                QCOMPARE(rs.integer("pt_no"), lastNo + i);
                QCOMPARE(rs.textOr("pt_field"), grid->text(listed + i, 0));
                QCOMPARE(rs.textOr("pt_partno"), QStringLiteral("GF%1*244").arg(100 + i));
                QCOMPARE(rs.textOr("pt_use"), QStringLiteral("F"));
                QCOMPARE(rs.textOr("pt_unct"), QStringLiteral("แผ่น"));
            }
        }
        QVERIFY2(cost[2] == cost[60], qPrintable(cost[2].text() + " / " + cost[60].text()));
    }

    // The save fails on its second row: nothing is stored and the rows stay new; the retry stores
    // each row once. An empty list is refused with 118.
    void failedSaveStoresNoneThenRetry()
    {
        GridModel g;
        int listed = FillBoardGrid(g, LoadBoards(db_->company(), "GC"));
        QCOMPARE(listed, 1);
        QVERIFY(!AddBoard(g, "แผ่น A", 60, 120));
        QVERIFY(!AddBoard(g, "แผ่น B", 122, 244));
        Db::execute(db_->company(),
                    "CREATE TRIGGER refuse_b BEFORE INSERT ON partprice FOR EACH ROW "
                    "IF NEW.pt_desc = 'แผ่น B' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF;");
        bool failed = false;
        try {
            SaveBoards(db_->company(), g, listed, "C");
        } catch (const QvError &) {
            failed = true;
        }
        QVERIFY(failed);
        QCOMPARE(listed, 1);
        QVERIFY(g.text(2, 0).isEmpty());
        QVERIFY(stored("pt_desc like 'แผ่น _'").isEmpty());
        Db::execute(db_->company(), "DROP TRIGGER refuse_b");
        QCOMPARE(SaveBoards(db_->company(), g, listed, "C"), 2);
        QCOMPARE(listed, 3);
        const QStringList rows = stored("pt_desc like 'แผ่น _'");
        QCOMPARE(rows.size(), 2);
        QVERIFY(rows[0].contains("|แผ่น A|GC60*120|C|"));
        QCOMPARE(rows[0].section('|', 1, 1), g.text(2, 0));
        QCOMPARE(rows[1].section('|', 1, 1).toInt(), g.text(2, 0).toInt() + 1);
        QCOMPARE(SaveBoards(db_->company(), g, listed, "C"), 0);  // saved rows are not stored again

        test::ScriptedPrompt prompt;
        frmPartGypsum empty(db_->company(), "X");
        QVERIFY(empty.load());
        QTest::mouseClick(child<QPushButton>(empty, "OKButton"), Qt::LeftButton);
        QCOMPARE(prompt.lastText(), QStringLiteral("กรุณาเพิ่มรายการข้อมูลอย่างน้อย 1 รายการ ก่อนทำการบันทึก"));
    }

    // Past part key 9999 a board takes the lowest key no part holds (a full list: tst_keyranges).
    void pastKey9999TheLowestFreeKey()
    {
        test::TestDb db(false);
        db.runSql(db.company(), "INSERT INTO partprice (pt_no, pt_field, pt_desc) VALUES (1, '9999', 'last'), (2, '0001', 'first');");
        GridModel g;
        int listed = 0;
        LayoutBoardGrid(g);
        QVERIFY(!AddBoard(g, "แผ่น", 120, 240));
        QCOMPARE(SaveBoards(db.company(), g, listed, "F"), 1);
        QCOMPARE(Db::scalar(db.company(), QStringLiteral("select pt_field from partprice where pt_no=3")).toString(),
                 QStringLiteral("0002"));
    }
};

QTEST_MAIN(TestGypsumBoards)
#include "tst_gypsumboards.moc"
