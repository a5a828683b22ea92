#pragma once
// A picture as a clerk chooses one in the picture window: a small file of one colour, written
// into a folder of the test's, then answered to the file box the choose button opens.
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QtTest>
#include "designs/forms/CatalogueDialogs.h"
#include "support/Controls.h"
#include "support/ScriptedPrompt.h"

namespace qv::test {

// The file's path; a file that cannot be written ends the test at once (nothing after would hold).
inline QString PictureFile(const QString &dir, const QString &name, Qt::GlobalColor colour)
{
    const QString file = QDir(dir).filePath(name + QStringLiteral(".bmp"));
    QImage image(12, 9, QImage::Format_RGB32);
    image.fill(colour);
    if (!image.save(file)) qFatal("the picture file %s was not written", qPrintable(file));
    return file;
}

inline void ChoosePicture(frmChgImage &w, ScriptedPrompt &prompt, const QString &file)
{
    prompt.fileAnswers.enqueue(file);
    QTest::mouseClick(child<QPushButton>(w, QStringLiteral("cmdImgSelect")), Qt::LeftButton);
}

}  // namespace qv::test
