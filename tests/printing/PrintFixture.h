#pragma once
// Helpers of the printing tests: a program folder of its own (Report/ with the shipped pictures
// and templates), a viewer that renders what PreviewReport shows to PDF, and the PDF read back
// with poppler's pdftotext / pdfimages.
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include "printing/ReportRenderer.h"
#include "printing/ReportRun.h"

namespace qv::test {

// A program folder with the source tree's Report/ copied in.
class ProgramFolder {
public:
    ProgramFolder()
    {
        QDir(dir_.path()).mkpath(QStringLiteral("Report"));
        const QDir src(QStringLiteral(QV_SOURCE_DIR "/Report"));
        for (const QString &f : src.entryList(QDir::Files))
            QFile::copy(src.filePath(f), QDir(dir_.path()).filePath(QStringLiteral("Report/") + f));
    }
    QString path() const { return dir_.path(); }
    QString file(const QString &rel) const { return QDir(dir_.path()).filePath(rel); }
    void writeFile(const QString &rel, const QByteArray &bytes) const
    {
        QFile f(file(rel));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

private:
    QTemporaryDir dir_;
};

// The bytes of a small one-colour picture ("PNG" or "JPG").
inline QByteArray pictureBytes(const QColor &c, const char *format = "PNG")
{
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(c);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return b;
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Rows of a staging table, each as its values in column order.
inline QList<QVariantList> stagedRows(const QString &programDir, const QString &table, const QString &order = QStringLiteral("rowid"))
{
    printing::Staging s(programDir);
    QSqlQuery q(s.db());
    q.exec(QStringLiteral("select * from %1 order by %2").arg(table, order));
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < q.record().count(); ++i) r << q.value(i);
        rows << r;
    }
    return rows;
}

// pdftotext of every page (layout kept), split at form feeds. In drawing order instead, the lines
// of each text stay together where texts stand side by side (cells across a label sheet), which
// the layout would interleave line by line.
inline QStringList pdfPages(const QString &pdf, bool inDrawingOrder = false)
{
    QProcess p;
    const QString mode = inDrawingOrder ? QStringLiteral("-raw") : QStringLiteral("-layout");
    p.start(QStringLiteral("pdftotext"), {mode, pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The column of a page laid out by pdftotext where the character at `index` of a line stands
// (Thai vowels and tone marks above or below a letter take no column of their own).
inline int layoutColumn(const QString &line, qsizetype index)
{
    int column = 0;
    for (qsizetype i = 0; i < index && i < line.size(); ++i)
        if (line.at(i).category() != QChar::Mark_NonSpacing) ++column;
    return column;
}

// The heading a figure stands under on a page laid out by pdftotext (-layout): of `headings`, all
// on one line, the one whose middle is nearest the figure's middle on the first line that holds
// `rowWord` and the figure. Empty when no line holds the headings or the figure.
inline QString headingOver(const QStringList &lines, const QStringList &headings, const QString &rowWord, const QString &figure)
{
    const auto middle = [](const QString &line, qsizetype at, const QString &text) {
        return (layoutColumn(line, at) + layoutColumn(line, at + text.size())) / 2.0;
    };
    QString headingLine;
    for (const QString &l : lines) {
        bool all = true;
        for (const QString &h : headings) all = all && l.contains(h);
        if (all) {
            headingLine = l;
            break;
        }
    }
    if (headingLine.isEmpty()) return QString();
    for (const QString &l : lines) {
        static const QRegularExpression figures(QStringLiteral("[-0-9][0-9,.]*"));
        if (!l.contains(rowWord)) continue;
        for (auto it = figures.globalMatch(l); it.hasNext();) {
            const auto m = it.next();
            if (m.captured() != figure) continue;
            const double at = middle(l, m.capturedStart(), figure);
            QString nearest;
            double distance = 1e9;
            for (const QString &h : headings) {
                const double d = qAbs(middle(headingLine, headingLine.indexOf(h), h) - at);
                if (d < distance) {
                    distance = d;
                    nearest = h;
                }
            }
            return nearest;
        }
    }
    return QString();
}

// Number of images the PDF holds (pdfimages -list, one line per image placement that is its own
// object: placements of one image object share the object number).
inline int pdfImageObjects(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    p.waitForFinished(60000);
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QSet<QString> objects;
    for (int i = 2; i < lines.size(); ++i) {
        const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
        if (f.size() > 11) objects.insert(f[10]);  // the "object" column
    }
    return int(objects.size());
}

// The viewer of the tests: renders each shown report to a PDF and keeps the request.
class PdfViewer : public printing::ReportViewer {
public:
    explicit PdfViewer(QString folder) : folder_(std::move(folder))
    {
        printing::ReportDocument::setFitChecking(true);
        install(this);
    }
    ~PdfViewer() override { install(nullptr); }
    void show(printing::ReportDocument &doc, const printing::ReportRequest &request) override
    {
        requests << request;
        const QString path = QDir(folder_).filePath(QStringLiteral("shown%1.pdf").arg(requests.size()));
        doc.writePdf(path);
        pdfs << path;
        for (const printing::FitFinding &f : doc.fitFindings()) findings << f.toString();
    }
    QList<printing::ReportRequest> requests;
    QStringList pdfs;
    QStringList findings;   // what did not fit on any page shown (ReportDocument::fitFindings)

private:
    QString folder_;
};

}  // namespace qv::test
