// The report staging folder of a program that crashed holds the customers and prices it staged:
// the next program started removes it from the temporary folder, and leaves alone the folders of
// programs still running and anything else there.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestStagingLeftovers : public QObject {
    Q_OBJECT

    static bool makeFolder(const QString &path)
    {
        if (!QDir().mkpath(path)) return false;
        QFile f(QDir(path).filePath(QStringLiteral("Data.db")));
        return f.open(QIODevice::WriteOnly) && f.write("staged rows") > 0;
    }

private slots:
    void startRemovesTheFoldersOfEndedPrograms()
    {
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        // A process that has ended (its id free), and one that still runs.
        QProcess ended;
        ended.start(QStringLiteral("sleep"), {QStringLiteral("0.2")});
        QVERIFY(ended.waitForStarted());
        const qint64 endedPid = ended.processId();
        QVERIFY(ended.waitForFinished());
        QProcess running;
        running.start(QStringLiteral("sleep"), {QStringLiteral("120")});
        QVERIFY(running.waitForStarted());

        QStringList gone, kept;
        gone << tmp.filePath(QStringLiteral("quorvane-%1-aB3dE9").arg(endedPid));
        gone << tmp.filePath(QStringLiteral("quorvane-999999998-Zz0Yy1"));
        kept << tmp.filePath(QStringLiteral("quorvane-%1-Qw3rTy").arg(running.processId()));
        kept << tmp.filePath(QStringLiteral("quorvane-notes"));
        for (const QString &p : gone + kept) QVERIFY2(makeFolder(p), qPrintable(p));

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), tmp.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationDirPath() + QStringLiteral("/quorvane"));
        QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
        bool removed = false;
        for (int i = 0; i < 200 && !removed; ++i) {
            QTest::qWait(100);
            removed = std::none_of(gone.begin(), gone.end(), [](const QString &p) { return QFileInfo::exists(p); });
        }
        program.kill();
        program.waitForFinished();
        running.kill();
        running.waitForFinished();
        QVERIFY2(removed, "the folders of ended programs stayed");
        for (const QString &p : kept) QVERIFY2(QFileInfo::exists(QDir(p).filePath(QStringLiteral("Data.db"))), qPrintable(p));
    }
};

QTEST_MAIN(TestStagingLeftovers)
#include "tst_stagingleftovers.moc"
