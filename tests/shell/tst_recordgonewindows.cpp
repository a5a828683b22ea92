// Every window that holds the clerk's work of one stored record, the record deleted at another
// desk while it is open (support/GoneRecords.h): the save names the record gone (3001), then asks
// one question, No preset, whether to keep the work as a new record. Yes stores the typed change
// once as a new record and never brings the gone one back; No stores nothing and the change stays
// on screen.
#include <QtTest>
#include "base/NamedMessage.h"
#include "base/RecordVersion.h"
#include "support/GoneRecords.h"
#include "support/ScriptedPrompt.h"
#include "support/TestDb.h"

using namespace qv;

class TestRecordGoneWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<test::TestDb> db;
    QString co;

private slots:
    void initTestCase()
    {
        db = std::make_unique<test::TestDb>(true);
        co = db->company();
        App::instance().login.DataDbName = co;
        App::instance().login.LanguageCode = QStringLiteral("1");
    }

    void savedAfterItsRecordWasDeleted_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("keep");
        for (const QString &window : test::GoneRecordWindows()) {
            QTest::addRow("%s, kept as new", qPrintable(window)) << window << true;
            QTest::addRow("%s, not kept", qPrintable(window)) << window << false;
        }
    }
    void savedAfterItsRecordWasDeleted()
    {
        QFETCH(QString, window);
        QFETCH(bool, keep);
        test::ScriptedPrompt prompt;
        const test::GoneDesk d = test::GoneWhileTyped(window, co, *db);
        prompt.shown.clear();
        prompt.answers.enqueue(keep);
        d.save();
        const ErrorText gone = NamedErrorText(err::RecordNotFound, d.gone + QStringLiteral(" ถูกลบไปแล้ว ข้อมูลที่แก้ไขยังไม่ได้บันทึก"));
        const auto told = std::find_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                       [&](const test::ScriptedPrompt::Shown &b) { return b.text == gone.message; });
        QVERIFY2(told != prompt.shown.cend(), qPrintable(prompt.shown.value(0).text));
        QVERIFY2(std::next(told) != prompt.shown.cend(), "no question followed the message");
        QCOMPARE(std::next(told)->kind, QStringLiteral("question"));
        QCOMPARE(std::next(told)->preset, Prompt::Answer::No);
        const int questions = int(std::count_if(prompt.shown.cbegin(), prompt.shown.cend(),
                                                [](const test::ScriptedPrompt::Shown &b) { return b.kind == QLatin1String("question"); }));
        QCOMPARE(questions, 1);
        QStringList boxes;
        for (const test::ScriptedPrompt::Shown &b : prompt.shown) boxes << b.text;
        QVERIFY2(Db::scalar(d.db, d.keptAsNew).toInt() == (keep ? 1 : 0), qPrintable(boxes.join(QStringLiteral(" | "))));
        QCOMPARE(Db::scalar(d.db, d.standing).toInt(), keep ? 1 : 0);
        if (keep) {
            if (d.tellsSaved) QCOMPARE(prompt.lastText(), errorText(err::Saved).message);
        } else {
            QCOMPARE(prompt.lastText(), std::next(told)->text);
            QCOMPARE(d.onScreen(), d.typed);
        }
    }
};

QTEST_MAIN(TestRecordGoneWindows)
#include "tst_recordgonewindows.moc"
