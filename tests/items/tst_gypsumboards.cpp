// The board list of gypsum and composite work: the boards of a kind, the size text, the refused
// entries, and the save: keys and numbers drawn at save, all rows or none, a retry after a
// failure storing each row once, and the new board offered by the gypsum designer.
#include <QtTest>
#include <QLineEdit>
#include <QPushButton>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/SharedState.h"
#include "base/forms/ShowModal.h"
#include "items/GypsumBoards.h"
#include "items/GypsumItem.h"
#include "items/forms/frmPartGypsum.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"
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
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << "120" << "240" << "120*240";
        QTest::newRow("shortest form") << "0120" << "120.50" << "120*120.5";
    }
    void sizeText()
    {
        QFETCH(QString, width);
        QFETCH(QString, length);
        QFETCH(QString, text);
        QCOMPARE(BoardSizeText(width, length), text);
    }

    void refusedEntries_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("index");
        QTest::newRow("no description") << QStringList{"", "120", "240"} << 104 << -1;
        QTest::newRow("width 0.5") << QStringList{"แผ่น", "0.5", "240"} << 100 << 0;
        QTest::newRow("width empty") << QStringList{"แผ่น", "", "240"} << 100 << 0;
        QTest::newRow("length a point") << QStringList{"แผ่น", "120", "."} << 100 << 1;
    }
    void refusedEntries()
    {
        QFETCH(QStringList, typed);
        QFETCH(int, message);
        QFETCH(int, index);
        GridModel g;
        LayoutBoardGrid(g);
        const Refusal r = AddBoard(g, typed[0], typed[1], typed[2]);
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

    // The save fails on its second row: nothing is stored and the rows stay new; the retry stores
    // each row once. An empty list is refused with 118.
    void failedSaveStoresNoneThenRetry()
    {
        GridModel g;
        int listed = FillBoardGrid(g, LoadBoards(db_->company(), "GC"));
        QCOMPARE(listed, 1);
        QVERIFY(!AddBoard(g, "แผ่น A", "60", "120"));
        QVERIFY(!AddBoard(g, "แผ่น B", "122", "244"));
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
        QVERIFY(!AddBoard(g, "แผ่น", "120", "240"));
        QCOMPARE(SaveBoards(db.company(), g, listed, "F"), 1);
        QCOMPARE(Db::scalar(db.company(), QStringLiteral("select pt_field from partprice where pt_no=3")).toString(),
                 QStringLiteral("0002"));
    }
};

QTEST_MAIN(TestGypsumBoards)
#include "tst_gypsumboards.moc"
