/*
 * Gates the maintenance console and supplies its text and its work. The correction builds one
 * bound statement and a target list from the settings and hands both to the shared database
 * replay, turning the replay's counts into label text for the caller. The stepping function walks
 * a target list itself and reports progress through the same callback type. Each call works from
 * the login and settings passed in, and no state is kept here between calls.
 */
#include "catalogue/MaintenanceConsole.h"
#include "base/Errors.h"
#include "base/Maintainer.h"
#include "base/ThaiDate.h"
#include "base/Version.h"

namespace qv {

bool MaintenanceConsoleOffered(const LoginValues &login, const Settings &settings)
{
    // Without the emptiness test, an unset special database would equal a login that has no
    // database name.
    return !login.DataDbName.isEmpty() && login.DataDbName == settings.specialCompanyDb()
           && IsMaintainerLogin(login.LoginName, login.OemGroup, MaintainerLogin(settings));
}

QString ConsoleAnnouncement()
{
    return QStringLiteral("แจ้งปรับปรุงโปรแกรม Quorvane รุ่นใหม่%1 พร้อมให้ดาวน์โหลดแล้ว "
                          "กรุณาดาวน์โหลดจากหน้าดาวน์โหลดของผู้ให้บริการ แล้วติดตั้งทับรุ่นเดิม")
        .arg(VersionText());
}

QString ConsoleNoticeText(const QDate &date, bool buddhist, const QString &text)
{
    return ShortDateText(date, buddhist) + QLatin1Char(' ') + text;
}

catalogue::Statement ConsoleCorrection(const Settings &settings)
{
    bool ok = false;
    // Text such as " 378 " passes after trimming, while an empty value or "12a" leaves ok false
    // and is refused below.
    const qint64 partNo = settings.value(kConsolePartNoKey, kConsolePartNoDefault).trimmed().toLongLong(&ok);
    if (!ok)
        throw QvError(err::InvalidValue, QStringLiteral("%1 is not a whole number").arg(kConsolePartNoKey));
    return {QStringLiteral("update partprice set pt_unsb=? where pt_no=?"),
            {settings.value(kConsolePartUnitKey, kConsolePartUnitDefault), partNo}};
}

QStringList ConsoleCorrectionDatabases(const Settings &settings)
{
    // The group's list as the maintainer replay reads it, for the configured dealer group.
    LoginValues group;
    group.LoginName = MaintainerLogin(settings);
    group.OemGroup = settings.value(kConsoleGroupKey, kConsoleGroupDefault);
    // The configured name stands in as both login and maintainer, so past an empty name this tests
    // the group. The empty list returned here leaves the correction with no database to run in.
    if (group.LoginName.isEmpty() || !IsMaintainerLogin(group.LoginName, group.OemGroup, group.LoginName))
        return {};
    return catalogue::TargetDatabases(group, group.LoginName);
}

catalogue::ReplayResult RunConsoleCorrection(const Settings &settings, const ConsoleProgress &progress)
{
    // Built before the target list is read, so a bad part number throws before any database is
    // involved.
    const catalogue::Statement statement = ConsoleCorrection(settings);
    const QStringList targets = ConsoleCorrectionDatabases(settings);
    catalogue::ReplayOptions options;
    options.progressWord = QStringLiteral("กำลังดำเนินการ (");
    options.withRetry = true;
    options.title = catalogue::ReplayOptions::Title::NumberFirst;
    options.showSavedMessage = false;
    // A correction is no record the clerk typed: its progress says where it stopped.
    options.tellStanding = false;
    // Captures targets and progress by reference, so the callback must not outlive this call.
    options.progress = [&](int value, int maximum, const QString &) {
        if (!progress)
            return;
        QString label;
        // The value counts databases from 1 and the list from 0; a value of 0 leaves the label
        // empty.
        if (value > 0 && value <= targets.size()) {
            // Database 3 of 7 shows 42 percent; the product is widened first so that it cannot
            // overflow an int.
            const int percent = maximum > 0 ? int(qint64(value) * 100 / maximum) : 100;
            label = QStringLiteral("กำลังดำเนินการ ('") + targets.at(value - 1) + QStringLiteral("')......")
                    + QString::number(percent) + QStringLiteral(" %");
        }
        progress(value, maximum, label);
    };
    return catalogue::RunOnTargetDatabases(targets, catalogue::StatementWork({statement}), options);
}

QStringList StepConsoleDatabases(const LoginValues &login, const Settings &settings, const ConsoleProgress &progress)
{
    const QStringList targets = catalogue::TargetDatabases(login, MaintainerLogin(settings));
    const int maximum = int(targets.size());
    if (progress)
        progress(0, maximum, QString());
    int value = 0;
    for (const QString &db : targets) {
        ++value;
        if (progress)
            progress(value, maximum,
                     catalogue::ProgressLabel(QStringLiteral("กำลังดำเนินการ ("), db, value, maximum));
    }
    return targets;
}

}  // namespace qv
