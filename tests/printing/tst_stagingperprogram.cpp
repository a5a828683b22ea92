// Every print stages its rows before the renderer reads them back. Two programs started from one
// program folder printed each other's bill lines when they shared one staging file there, and a
// second user of the folder could not print at all (the file was its first user's alone). Here
// real programs (this test started again as a worker) print bill after bill at the same time
// from one folder, and a worker of another user prints from a folder whose old staging file it
// may not read: every print reads back exactly its own lines, and a program's staging is gone
// when it ends.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>
#include "base/Errors.h"
#include "base/ReportData.h"
#include "printing/PrintFixture.h"
#include "printing/ReportRun.h"

using namespace qv;

namespace {

constexpr int kLinesPerBill = 3;

// A worker: `prints` bills of its own, each staged into pos as a sale stages its lines and read
// back as the renderer reads them. Prints "<staging file> <mixed> <failed>".
int worker(const QString &tag, const QString &programDir, int prints)
{
    int mixed = 0, failed = 0;
    for (int bill = 0; bill < prints; ++bill) {
        try {
            printing::Staging staging(programDir);
            staging.clear(QStringLiteral("pos"));
            for (int line = 1; line <= kLinesPerBill; ++line)
                staging.insert(QStringLiteral("pos"), {line, QStringLiteral("%1-%2").arg(tag).arg(bill),
                                                       QStringLiteral("line %1").arg(line), 1, 100.0, 0.0, 100.0, 0.0,
                                                       QStringLiteral("I"), QStringLiteral("ตัว"), 0.0});
            printing::ReportRequest req;
            req.templatePath = printing::ReportTemplatePath(programDir, QStringLiteral("rptPosF12"));
            const auto doc = printing::OpenReport(programDir, req);
            QSqlQuery q(staging.db());
            q.exec(QStringLiteral("select pos_code from pos"));
            int own = 0, rows = 0;
            while (q.next()) {
                ++rows;
                if (q.value(0).toString() == QStringLiteral("%1-%2").arg(tag).arg(bill)) ++own;
            }
            if (doc->rowCount() != kLinesPerBill || rows != kLinesPerBill || own != kLinesPerBill) ++mixed;
        } catch (const QvError &) {
            ++failed;
        }
    }
    QTextStream(stdout) << ReportData::path(programDir) << ' ' << mixed << ' ' << failed << Qt::endl;
    return 0;
}

struct Outcome {
    QString staging;
    int mixed = -1, failed = -1;
};

QProcess *startWorker(const QString &tag, const QString &programDir, int prints, const QStringList &asUser = {})
{
    auto *p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QV_STAGING_WORKER"), tag);
    env.insert(QStringLiteral("QV_STAGING_DIR"), programDir);
    env.insert(QStringLiteral("QV_STAGING_PRINTS"), QString::number(prints));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!asUser.isEmpty()) {
        env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
        env.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    }
    p->setProcessEnvironment(env);
    const QString self = QCoreApplication::applicationFilePath();
    if (asUser.isEmpty()) p->start(self, {});
    else p->start(asUser.first(), asUser.mid(1) + QStringList{self});
    return p;
}

Outcome finish(QProcess *p)
{
    Outcome o;
    p->waitForFinished(240000);
    const QStringList f = QString::fromUtf8(p->readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    if (f.size() == 3) o = {f[0], f[1].toInt(), f[2].toInt()};
    else qWarning() << "worker said" << f << p->readAllStandardError();
    delete p;
    return o;
}

}  // namespace

class TestStagingPerProgram : public QObject {
    Q_OBJECT
private slots:
    void twoProgramsOnOneFolder();
    void secondUserOfTheFolder();
};

void TestStagingPerProgram::twoProgramsOnOneFolder()
{
    test::ProgramFolder folder;
    constexpr int prints = 400;
    QProcess *a = startWorker(QStringLiteral("A"), folder.path(), prints);
    QProcess *b = startWorker(QStringLiteral("B"), folder.path(), prints);
    const Outcome first = finish(a), second = finish(b);
    QCOMPARE(first.failed, 0);
    QCOMPARE(second.failed, 0);
    QCOMPARE(first.mixed, 0);
    QCOMPARE(second.mixed, 0);
    // Each program had a staging file of its own, outside the program folder, gone with it.
    QVERIFY(first.staging != second.staging);
    for (const QString &staging : {first.staging, second.staging}) {
        QVERIFY2(!staging.startsWith(folder.path()), qPrintable(staging));
        QVERIFY2(!QFile::exists(staging), qPrintable(staging));
    }
}

void TestStagingPerProgram::secondUserOfTheFolder()
{
    if (geteuid() != 0 || QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("another user's program needs root and setpriv to be started");
    // The program folder of a workshop: readable by all, its old staging file its first user's.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString programDir = dir.path();
    QVERIFY(QDir(programDir).mkpath(QStringLiteral("Report")));
    const QDir src(QStringLiteral(QV_SOURCE_DIR "/Report"));
    for (const QString &f : src.entryList(QDir::Files))
        QVERIFY(QFile::copy(src.filePath(f), QDir(programDir).filePath(QStringLiteral("Report/") + f)));
    const auto readable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                          | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(programDir, readable));
    QVERIFY(QFile::setPermissions(programDir + QStringLiteral("/Report"), readable));
    for (const QString &f : QDir(programDir + QStringLiteral("/Report")).entryList(QDir::Files))
        QFile::setPermissions(programDir + QStringLiteral("/Report/") + f,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(programDir + QStringLiteral("/Report/Data.db"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QStringList nobody{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                             QStringLiteral("--clear-groups")};
    // A build inside a folder of the caller's alone (a clone in `mktemp -d`) cannot be started by
    // another user at all.
    if (QProcess::execute(nobody.first(), nobody.mid(1) + QStringList{QStringLiteral("test"), QStringLiteral("-x"),
                                                                      QCoreApplication::applicationFilePath()}) != 0)
        QSKIP("the build folder is not reachable by another user");
    const Outcome other = finish(startWorker(QStringLiteral("N"), programDir, 20, nobody));
    QCOMPARE(other.failed, 0);
    QCOMPARE(other.mixed, 0);
    QVERIFY(!other.staging.startsWith(programDir));
    QVERIFY(!QFile::exists(other.staging));
}

int main(int argc, char **argv)
{
    const QString tag = qEnvironmentVariable("QV_STAGING_WORKER");
    if (!tag.isEmpty()) {
        QGuiApplication app(argc, argv);
        return worker(tag, qEnvironmentVariable("QV_STAGING_DIR"), qEnvironmentVariableIntValue("QV_STAGING_PRINTS"));
    }
    QGuiApplication app(argc, argv);
    TestStagingPerProgram t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_stagingperprogram.moc"
