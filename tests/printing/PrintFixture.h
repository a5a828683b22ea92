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

// Every money figure a PDF shows ("1,234.56"), in reading order.
inline QStringList pdfMoney(const QString &pdf)
{
    static const QRegularExpression money(QStringLiteral(R"(\d{1,3}(?:,\d{3})*\.\d\d)"));
    QStringList out;
    auto it = money.globalMatch(pdfPages(pdf).join(QString()));
    while (it.hasNext())
        out << it.next().captured(0);
    return out;
}

// The pictures a PDF draws, in drawing order, as pdfimages reads them back: each with the PDF
// object that holds it (a picture embedded once and drawn on many rows is one object).
struct PdfPicture {
    int page = 0;
    int object = 0;
    QImage image;
};
inline QList<PdfPicture> pdfPictures(const QString &pdf)
{
    QList<PdfPicture> out;
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    list.waitForFinished(60000);
    const QStringList lines = QString::fromUtf8(list.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    const QString prefix = pdf + QStringLiteral("-picture");
    QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-png"), pdf, prefix});
    for (int i = 0; i < lines.size(); ++i) {
        // page num type width height color comp bpc enc interp object ID ...
        const QStringList f = lines[i].simplified().split(QLatin1Char(' '));
        if (f.size() < 11) continue;
        out << PdfPicture{f[0].toInt(), f[10].toInt(), QImage(prefix + QStringLiteral("-%1.png").arg(i, 3, 10, QLatin1Char('0')))};
    }
    return out;
}

// A word of a PDF as pdftotext -bbox places it: its page (from 1), its box in points and its text.
struct PdfWord {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
    double middle() const { return (xMin + xMax) / 2; }
};
inline QList<PdfWord> pdfWords(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(1).isEmpty()) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        words << PdfWord{page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble(), text};
    }
    return words;
}

// The heading a figure stands under on the PDF's last page: of `headings`, the one whose middle
// is nearest the middle of `figure` where it stands on the line of `rowWord`. Empty when the
// page has no such figure.
inline QString headingOver(const QString &pdf, const QStringList &headings, const QString &rowWord, const QString &figure)
{
    const QList<PdfWord> words = pdfWords(pdf);
    const int last = words.isEmpty() ? 0 : words.last().page;
    QList<PdfWord> rows, heads;
    for (const PdfWord &w : words)
        if (w.page == last && w.text == rowWord) rows << w;
        else if (w.page == last && headings.contains(w.text)) heads << w;
    for (const PdfWord &row : rows)
        for (const PdfWord &w : words) {
            if (w.page != last || w.text != figure || qAbs(w.yMin - row.yMin) > 2) continue;
            QString nearest;
            double distance = 1e9;
            for (const PdfWord &h : heads)
                if (qAbs(h.middle() - w.middle()) < distance) {
                    distance = qAbs(h.middle() - w.middle());
                    nearest = h.text;
                }
            return nearest;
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
