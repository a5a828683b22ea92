// The program's real boxes, as a clerk answers them with one reflex Enter: a question that drops
// work or stored records keeps them, a question that goes on goes on; a failure's Retry/Cancel box
// carries the information icon.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include "base/forms/WidgetPrompt.h"

using namespace qv;

namespace {

// Runs ask while the box it shows is looked at and answered with one Enter.
struct Answered {
    bool result = false;
    bool seen = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton preset = QMessageBox::NoButton;  // the button Enter presses
};

Answered enterOn(const std::function<bool()> &ask)
{
    Answered a;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&a, &timer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer.stop();
        a.seen = true;
        a.icon = box->icon();
        a.preset = box->standardButton(box->defaultButton());
        QTest::keyClick(box, Qt::Key_Return);
    });
    timer.start();
    a.result = ask();
    return a;
}

}  // namespace

class TestPromptBoxes : public QObject {
    Q_OBJECT

private slots:
    void reflexEnterKeepsTheWork_data()
    {
        QTest::addColumn<bool>("drops");
        QTest::addColumn<bool>("answer");
        QTest::newRow("unsaved job dropped") << true << false;
        QTest::newRow("save confirmed") << false << true;
    }
    void reflexEnterKeepsTheWork()
    {
        QFETCH(bool, drops);
        QFETCH(bool, answer);
        WidgetPrompt prompt;
        const QString text = QStringLiteral("งานปัจจุบันยังไม่ได้บันทึก ต้องการละทิ้งการแก้ไขหรือไม่ ?");
        const Answered a = enterOn([&] {
            return drops ? prompt.askToDrop(text, QStringLiteral("ยกเลิก")) : prompt.question(text, QStringLiteral("บันทึก"));
        });
        QVERIFY(a.seen);
        QCOMPARE(a.preset, answer ? QMessageBox::Yes : QMessageBox::No);
        QCOMPARE(a.result, answer);
    }

    void failureBoxCarriesInformationIcon()
    {
        WidgetPrompt prompt;
        const Answered a = enterOn([&] { return prompt.retryCancel(QStringLiteral("ไม่สามารถเชื่อมต่อฐานข้อมูล"), QStringLiteral("00002")); });
        QVERIFY(a.seen);
        QCOMPARE(a.icon, QMessageBox::Information);
        QVERIFY(a.result);  // Retry is the box's default
    }
};

QTEST_MAIN(TestPromptBoxes)
#include "tst_promptboxes.moc"
