#pragma once
// The maintenance console: offered only to the maintainer login working in the configured
// special company database. It broadcasts a dated notice through the chat notification, runs
// one fixed correction of the parts catalogue (the unit label of one part row) over the company
// databases of the configured dealer group, and steps through the maintainer's group databases
// with a progress display without running anything.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include "base/SharedState.h"
#include "catalogue/TargetDatabases.h"

namespace qv {

// [General] keys of the correction, with the values the design fixed.
inline const QString kConsoleGroupKey = QStringLiteral("ConsoleGroupCode");
inline const QString kConsoleGroupDefault = QStringLiteral("Verelund");
inline const QString kConsolePartNoKey = QStringLiteral("ConsolePartNo");
inline const QString kConsolePartNoDefault = QStringLiteral("378");
inline const QString kConsolePartUnitKey = QStringLiteral("ConsolePartUnit");
inline const QString kConsolePartUnitDefault = QStringLiteral("ซม.");

// True for the maintainer login (setting MaintainerLogin, with a real group) working in the
// special company database (setting SpecialCompanyDb).
bool MaintenanceConsoleOffered(const LoginValues &login, const Settings &settings);

// The text that fills the notice box when the console opens.
QString ConsoleAnnouncement();
// The posted notice: the date as the desktop writes a short date, one blank, the typed text.
QString ConsoleNoticeText(const QDate &date, bool buddhist, const QString &text);

// The correction: "update partprice set pt_unsb=? where pt_no=?" with the configured unit and
// part number. Throws QvError(100) when the configured part number is not a whole number.
catalogue::Statement ConsoleCorrection(const Settings &settings);

// The databases the correction runs in: each company database of the configured group once, in
// name order.
QStringList ConsoleCorrectionDatabases(const Settings &settings);

// Progress of a run: the bar's value and maximum and the label text.
using ConsoleProgress = std::function<void(int value, int maximum, const QString &label)>;

// Runs the correction over ConsoleCorrectionDatabases. The label reads
// "กำลังดำเนินการ ('" + database + "')......" + percent + " %". A failure in a database shows the
// Retry/Cancel box titled by its company number; Retry runs it there again, Cancel stops (the
// databases before keep the correction). A failure reading the list is thrown.
catalogue::ReplayResult RunConsoleCorrection(const Settings &settings, const ConsoleProgress &progress);

// The "ดำเนินการ" button: the maintainer's group databases (the login's own database for any
// other login), stepped through with the label "กำลังดำเนินการ (" + company number + ")......"
// + percent + " %". Nothing is executed. Returns the list stepped through.
QStringList StepConsoleDatabases(const LoginValues &login, const Settings &settings, const ConsoleProgress &progress);

}  // namespace qv
