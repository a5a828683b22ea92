/*
 * Loads the program's own Thai texts for Qt's dialogs, and picks a folder that exists for a file
 * dialog to open in.
 */
#include "base/StandardDialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTranslator>

namespace qv {

bool InstallQtThai(const QString &programDir)
{
    // Set only once loading and installing have both succeeded, so a failed call leaves it null
    // and a later call tries again.
    static QTranslator *installed = nullptr;
    if (installed)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qv_th"), QDir(programDir).filePath(QStringLiteral("translations")))
        || !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    installed = t;
    return true;
}

QString FileDialogStartFolder(const QString &filter)
{
    // One picture pattern anywhere in the filter is enough: "*.JPEG" matches, "*.gifx" does not
    // because of the closing \b.
    static const QRegularExpression pictures(QStringLiteral("\\*\\.(bmp|jpe?g|png|gif)\\b"),
                                             QRegularExpression::CaseInsensitiveOption);
    QList<QStandardPaths::StandardLocation> order{QStandardPaths::DocumentsLocation};
    if (pictures.match(filter).hasMatch())
        order.prepend(QStandardPaths::PicturesLocation);
    for (QStandardPaths::StandardLocation where : order) {
        const QString folder = QStandardPaths::writableLocation(where);
        // A desktop without such a folder points the location at home itself or nowhere.
        if (!folder.isEmpty() && folder != QDir::homePath() && QDir(folder).exists())
            return folder;
    }
    return QDir::homePath();
}

}  // namespace qv
