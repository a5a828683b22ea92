#pragma once
// The report run every print of the program ends in: stage rows in the staging store (Staging),
// then PreviewReport with the template's name, its numbered parameters and formula texts. The
// preview itself is a service, like the prompt service: the windows install the preview window,
// tests install a viewer that writes PDFs, and without either nothing is shown.
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include "printing/ReportRenderer.h"

namespace qv::printing {

struct ReportRequest {
    QString templatePath;               // ReportTemplatePath(programDir, name), or a stored path
    QStringList parameters;             // report parameters 1..n
    QMap<QString, QString> formulas;    // formula texts by name, e.g. {"xTax", "7"}
    bool zoom100 = true;                // the viewer opens at 100 % (else it keeps its own zoom)
};

// programDir/Report/<name>.json
QString ReportTemplatePath(const QString &programDir, const QString &name);

// Loads the template and the staged rows; throws QvError(err::ReportEngine) for a missing or
// malformed template or a staging table it cannot read.
std::unique_ptr<ReportDocument> OpenReport(const QString &programDir, const ReportRequest &request);

class ReportViewer {
public:
    virtual ~ReportViewer() = default;
    // Shows the document until the user closes it (modal).
    virtual void show(ReportDocument &document, const ReportRequest &request) = 0;

    static ReportViewer *current();       // nullptr: nothing is shown
    static void install(ReportViewer *viewer);  // not owned
};

// Opens the report and hands it to the installed viewer; returns when the viewer has closed.
// A template fault throws before anything is shown (the staged rows stay).
void PreviewReport(const QString &programDir, const ReportRequest &request);

// The staging store of one print: positional inserts with bound values, pictures as bytes.
class Staging {
public:
    // Makes sure this program's staging file (base/ReportData.h) exists with its tables; throws
    // QvError(ConnectionFailed).
    explicit Staging(const QString &programDir);
    QSqlDatabase db() const { return db_; }
    void clear(const QString &table);                             // every row deleted
    void insert(const QString &table, const QVariantList &values);  // all columns, table order
    // The picture column of the row whose num is given gets the bytes (empty bytes: NULL).
    void storePicture(const QString &table, const QString &column, int num, const QByteArray &bytes);
    // "update <table> set c1=?,c2=? where num=?"; throws NoCurrentRow (3021) when no row matched.
    void updateRow(const QString &table, int num, const QMap<QString, QVariant> &values);

private:
    void exec(const QString &sql, const QVariantList &binds);
    QSqlDatabase db_;
};

// Bytes of a shipped picture of the Report folder (default.jpg, Company.jpg); empty when the
// file cannot be read (the picture is then left out, as a print skips a picture it cannot open).
QByteArray ReportFolderPicture(const QString &programDir, const QString &name);

// The company-header step: logocmp row 1 gets company profile 1's name, address, telephone,
// VAT rate (tax), taxpayer number and logo (Company.jpg when it has none); bank and sign keep
// what an earlier print wrote; the job-cost table cost is emptied.
void xCmp2Mdb(const QString &programDir, const QString &companyDb);

}  // namespace qv::printing
