#pragma once
// What Qt's own dialogs show a Thai clerk: Qt ships no Thai for its message-box buttons, file
// dialog and print dialog, so the program folder carries ours (translations/qv_th.qm, compiled
// from translations/qv_th.ts at build time); and the folder a file dialog opens in.
#include <QString>

namespace qv {

// Loads translations/qv_th.qm of the program folder into the application (once; later calls do
// nothing). False when the file is missing or unreadable: Qt's English texts stay.
bool InstallQtThai(const QString &programDir);

// The folder a file dialog starts in: the user's Pictures folder for a filter of pictures,
// otherwise (or when there is none) the Documents folder, else the home folder.
QString FileDialogStartFolder(const QString &filter);

}  // namespace qv
