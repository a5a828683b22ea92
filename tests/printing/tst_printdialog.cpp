// The print dialog a clerk meets from the preview window's print button reads Thai once the
// program folder's translation is installed: its title, buttons, boxes and the output options
// shown by "ตัวเลือก >>", offscreen by the dialog's own control names.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QtTest>
#include "base/StandardDialogs.h"
#include "base/forms/ShowModal.h"
#include "printing/PrintFixture.h"
#include "printing/ReportRun.h"
#include "printing/forms/frmPreview.h"
#include "support/Controls.h"

using namespace qv;
using namespace qv::printing;
using test::child;

namespace {
// Every caption the dialog shows: window title, buttons, labels, box titles and tabs.
QStringList visibleCaptions(QWidget &d)
{
    QStringList out{d.windowTitle()};
    for (QWidget *w : d.findChildren<QWidget *>()) {
        if (!w->isVisibleTo(&d))
            continue;
        if (auto *b = qobject_cast<QAbstractButton *>(w)) out << b->text();
        else if (auto *l = qobject_cast<QLabel *>(w)) out << l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w)) out << g->title();
        else if (auto *t = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < t->count(); ++i) out << t->tabText(i);
    }
    out.removeAll(QString());
    return out;
}
}  // namespace

class TestPrintDialog : public QObject {
    Q_OBJECT
    test::ProgramFolder pf_;
    // What the print dialog showed when the preview's print button opened it, collapsed and with
    // its options shown; the dialog itself until the runner closes it.
    QStringList collapsed_, expanded_;
    QHash<QString, QString> byName_;

private slots:
    void initTestCase()
    {
        // The test programs are built beside the program, so its translations folder is theirs.
        QVERIFY2(InstallQtThai(QCoreApplication::applicationDirPath()), "translations/qv_th.qm is missing");
        pf_.writeFile(QStringLiteral("Report/t.json"),
                      R"({"page":{"size":"A4","margins":[10,10,10,10]},
                          "bands":{"reportHeader":{"height":10,"elements":[{"text":"ใบเสนอราคา","x":0,"y":0,"w":100,"h":8}]}}})");
        ReportRequest req;
        req.templatePath = pf_.file(QStringLiteral("Report/t.json"));
        auto doc = OpenReport(pf_.path(), req);
        frmPreview preview(*doc, req);
        preview.show();
        bool opened = false;
        const ModalRunner previous = SetModalRunner([&](QDialog *d) {
            if (auto *print = qobject_cast<QPrintDialog *>(d)) {
                opened = true;
                print->show();
                collapsed_ = visibleCaptions(*print);
                byName_.insert(QStringLiteral("title"), print->windowTitle());
                QAbstractButton *options = nullptr;
                auto *box = print->findChild<QDialogButtonBox *>();
                for (QAbstractButton *b : box ? box->buttons() : QList<QAbstractButton *>()) {
                    const QDialogButtonBox::StandardButton which = box->standardButton(b);
                    byName_.insert(which == QDialogButtonBox::Ok       ? QStringLiteral("print")
                                   : which == QDialogButtonBox::Cancel ? QStringLiteral("cancel")
                                                                       : QStringLiteral("options"),
                                   b->text());
                    if (which == QDialogButtonBox::NoButton) options = b;
                }
                // The clerk's "ตัวเลือก >>": the copies, the range and the output options.
                if (options) QTest::mouseClick(options, Qt::LeftButton);
                expanded_ = visibleCaptions(*print);
                for (QWidget *w : print->findChildren<QWidget *>()) {
                    if (auto *b = qobject_cast<QAbstractButton *>(w)) byName_.insert(w->objectName(), b->text());
                    else if (auto *g = qobject_cast<QGroupBox *>(w)) byName_.insert(w->objectName(), g->title());
                }
            }
            d->reject();
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(child<QPushButton>(preview, QStringLiteral("cmdPrint")), Qt::LeftButton);
        SetModalRunner(previous);
        QVERIFY(opened);
    }

    // The captions a clerk reads first, by the dialog's control names.
    void printDialogCaptionsReadThai_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("title") << "title" << "พิมพ์";
        QTest::newRow("print") << "print" << "พิมพ์";
        QTest::newRow("cancel") << "cancel" << "ยกเลิก";
        QTest::newRow("options") << "options" << "ตัวเลือก >>";
        QTest::newRow("printer") << "printerGroup" << "เครื่องพิมพ์";
        QTest::newRow("properties") << "properties" << "คุณสมบัติ";
        QTest::newRow("range") << "gbPrintRange" << "ช่วงที่พิมพ์";
        QTest::newRow("all pages") << "printAll" << "พิมพ์ทั้งหมด";
        QTest::newRow("collate") << "collate" << "เรียงเป็นชุด";
    }
    void printDialogCaptionsReadThai()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        QVERIFY2(byName_.contains(control), qPrintable(control));
        QCOMPARE(byName_.value(control), text);
    }

    // Nothing the dialog shows is left in English: a caption holds no Latin word but the names of
    // things (PDF, paper sizes).
    void noCaptionLeftInEnglish()
    {
        static const QRegularExpression english(QStringLiteral("\\b(?!PDF\\b)[A-Za-z]{2,}"));
        QVERIFY(!collapsed_.isEmpty());
        QVERIFY(expanded_.size() > collapsed_.size());
        for (const QString &caption : collapsed_ + expanded_)
            QVERIFY2(!english.match(caption).hasMatch(), qPrintable(caption));
    }
};

QTEST_MAIN(TestPrintDialog)
#include "tst_printdialog.moc"
