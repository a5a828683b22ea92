// Qt's own dialogs as a Thai clerk sees them: the standard buttons and the file dialog read Thai
// once the program folder's translation is installed, and file dialogs open in the user's
// Pictures or Documents folder.
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include "base/StandardDialogs.h"

using namespace qv;

// One temporary folder serves the whole run and is deleted with the test object. It acts both as
// the desktop's configuration folder and as the parent of the Pictures and Documents folders, so
// the user's real folders play no part in the start folder checks.
class TestStandardDialogs : public QObject {
    Q_OBJECT
    QTemporaryDir home;

    // Points the desktop's Pictures and Documents folders into the temporary folder.
    void userDirs(bool withPictures)
    {
        // On a Linux desktop QStandardPaths reads user-dirs.dirs from the folder this variable
        // names. The variable stays set for the rest of the process.
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        QFile f(home.filePath(QStringLiteral("user-dirs.dirs")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("XDG_PICTURES_DIR=\"" + home.filePath(QStringLiteral("Pictures")).toUtf8() + "\"\n");
        f.write("XDG_DOCUMENTS_DIR=\"" + home.filePath(QStringLiteral("Documents")).toUtf8() + "\"\n");
        // Closing flushes the buffered lines, so that a lookup by path finds the whole file.
        f.close();
        QVERIFY(QDir(home.path()).mkpath(QStringLiteral("Documents")));
        QDir pictures(home.filePath(QStringLiteral("Pictures")));
        // Both entries are written either way; only the folder on disk differs. With false, the
        // configuration still names a Pictures folder that does not exist. A QVERIFY that fails
        // here leaves this helper only, and the calling test goes on.
        if (withPictures)
            QVERIFY(pictures.mkpath(QStringLiteral(".")));
        else
            pictures.removeRecursively();
    }

private slots:
    // Qt Test runs this before the other tests and skips them if it fails. The dialogs take their
    // texts when they are built, so the translation has to be installed first.
    void initTestCase()
    {
        // The test programs are built beside the program, so its translations folder is theirs.
        QVERIFY2(InstallQtThai(QCoreApplication::applicationDirPath()), "translations/qv_th.qm is missing");
    }

    void messageBoxButtonsReadThai_data()
    {
        // The button travels as a plain int, which QFETCH must name with the same type; the test
        // casts it back to a StandardButton.
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("OK") << int(QMessageBox::Ok) << QStringLiteral("ตกลง");
        QTest::newRow("Cancel") << int(QMessageBox::Cancel) << QStringLiteral("ยกเลิก");
        QTest::newRow("Yes") << int(QMessageBox::Yes) << QStringLiteral("ใช่");
        QTest::newRow("No") << int(QMessageBox::No) << QStringLiteral("ไม่ใช่");
        QTest::newRow("Retry") << int(QMessageBox::Retry) << QStringLiteral("ลองใหม่");
        QTest::newRow("Close") << int(QMessageBox::Close) << QStringLiteral("ปิด");
        QTest::newRow("Save") << int(QMessageBox::Save) << QStringLiteral("บันทึก");
    }
    void messageBoxButtonsReadThai()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        // The box is never shown: building it with the one button already gives that button its
        // text.
        QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("x"),
                        QMessageBox::StandardButton(button));
        QCOMPARE(box.button(QMessageBox::StandardButton(button))->text(), text);
    }

    void fileDialogReadsThai()
    {
        QFileDialog dialog(nullptr, QStringLiteral("เลือกรูปภาพ"), QDir::tempPath(), QStringLiteral("Pictures (*.jpg)"));
        // Only Qt's widget dialog has the child labels and button box looked up below by their
        // object names; a native dialog would have none.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("fileNameLabel"))->text(), QStringLiteral("ชื่อไฟล์:"));
        QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("fileTypeLabel"))->text(), QStringLiteral("ชนิดไฟล์:"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("เปิด"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("ยกเลิก"));
    }

    void pictureDialogsStartInPictures()
    {
        QVERIFY(home.isValid());
        userDirs(true);
        // Under the same folders the filter alone decides: the picture filter leads to Pictures,
        // the report filter to Documents.
        QCOMPARE(FileDialogStartFolder(QStringLiteral("Pictures (*.bmp *.jpg)")), home.filePath(QStringLiteral("Pictures")));
        QCOMPARE(FileDialogStartFolder(QStringLiteral("Report (*.rpt)")), home.filePath(QStringLiteral("Documents")));
        // A desktop without a Pictures folder: the documents instead.
        userDirs(false);
        QCOMPARE(FileDialogStartFolder(QStringLiteral("Pictures (*.bmp *.jpg)")), home.filePath(QStringLiteral("Documents")));
    }
};

QTEST_MAIN(TestStandardDialogs)
#include "tst_standarddialogs.moc"
