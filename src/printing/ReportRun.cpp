/*
 * Fills the staging tables a print reads from and turns a report request into a document for the
 * installed viewer. A print writes its rows through Staging first; PreviewReport then calls
 * OpenReport, which loads the template, opens a Staging of its own and validates the document
 * before the viewer gets it. Writer and reader meet only in the staging store found through
 * programDir, so both steps need the same programDir and the rows must be there before the report
 * opens. Staging reports failed SQL by throwing QvError.
 */
#include "printing/ReportRun.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/ReportData.h"
#include "base/ServerWaits.h"

namespace qv::printing {

namespace {
ReportViewer *&installedViewer()
{
    static ReportViewer *v = nullptr;
    return v;
}
}  // namespace

ReportViewer *ReportViewer::current() { return installedViewer(); }
// Overwrites the slot without deleting the former viewer, and nullptr turns previews off again. A
// viewer about to be destroyed must be replaced here first, since PreviewReport calls through this
// pointer.
void ReportViewer::install(ReportViewer *viewer) { installedViewer() = viewer; }

QString ReportTemplatePath(const QString &programDir, const QString &name)
{
    return QDir(programDir).filePath(QStringLiteral("Report/") + name + QStringLiteral(".json"));
}

std::unique_ptr<ReportDocument> OpenReport(const QString &programDir, const ReportRequest &request)
{
    ReportTemplate tpl = LoadReportTemplate(request.templatePath);
    // This object ends with the function, but db() hands out a QSqlDatabase by value, and such
    // copies refer to the same connection, so the document can go on reading.
    Staging staging(programDir);
    auto doc = std::make_unique<ReportDocument>(std::move(tpl), staging.db(), request.parameters, request.formulas);
    doc->validate();
    return doc;
}

void PreviewReport(const QString &programDir, const ReportRequest &request)
{
    std::unique_ptr<ReportDocument> doc = OpenReport(programDir, request);
    // The document stays owned here and dies after show returns, so a viewer must not keep the
    // reference. Without a viewer the template is still loaded and validated, so its faults throw
    // all the same.
    if (ReportViewer *v = ReportViewer::current()) v->show(*doc, request);
}

Staging::Staging(const QString &programDir)
{
    // A non-empty result from ensure means failure; the connection is fetched only after it
    // succeeded.
    if (!ReportData::ensure(programDir).isEmpty())
        throw QvError(err::ConnectionFailed, QStringLiteral("the staging store cannot be opened"));
    db_ = ReportData::connection(programDir);
}

void Staging::exec(const QString &sql, const QVariantList &binds)
{
    QSqlQuery q(db_);
    if (!q.prepare(sql)) throw QvError(err::StatementFailed, q.lastError().text());
    for (const QVariant &b : binds) q.addBindValue(b);
    if (!q.exec()) throw QvError(err::StatementFailed, q.lastError().text());
}

void Staging::clear(const QString &table)
{
    exec(QStringLiteral("delete from ") + Db::checkedIdentifier(table), {});
}

void Staging::insert(const QString &table, const QVariantList &values)
{
    exec(QStringLiteral("insert into %1 values(%2)").arg(Db::checkedIdentifier(table), Db::placeholders(values.size())),
         values);
}

void Staging::storePicture(const QString &table, const QString &column, int num, const QByteArray &bytes)
{
    updateRow(table, num, {{column, bytes.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(bytes)}});
}

// QMap iterates in key order, and names and values are collected in the same loop, so the nth
// marker matches the nth value. With tax and company for row 1 the statement reads "set
// company=?,tax=? where num=?", bound to company, tax, 1. At least one entry is needed, or the set
// list is empty.
void Staging::updateRow(const QString &table, int num, const QMap<QString, QVariant> &values)
{
    QStringList sets;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << Db::checkedIdentifier(it.key()) + QStringLiteral("=?");
        binds << it.value();
    }
    binds << num;
    QSqlQuery q(db_);
    if (!q.prepare(QStringLiteral("update %1 set %2 where num=?").arg(Db::checkedIdentifier(table), sets.join(QLatin1Char(',')))))
        throw QvError(err::StatementFailed, q.lastError().text());
    for (const QVariant &b : binds) q.addBindValue(b);
    if (!q.exec()) throw QvError(err::StatementFailed, q.lastError().text());
    // An update that matches nothing is no SQL error, so the row count has to be checked
    // separately.
    if (q.numRowsAffected() < 1) throw QvError(err::NoCurrentRow, table + QStringLiteral(" has no row ") + QString::number(num));
}

QByteArray ReportFolderPicture(const QString &programDir, const QString &name)
{
    QFile f(QDir(programDir).filePath(QStringLiteral("Report/") + name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void xCmp2Mdb(const QString &programDir, const QString &companyDb)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    // The profile is read before the staging store is touched, so a missing profile leaves the
    // earlier staged rows as they were.
    const std::optional<CompanyProfile> p = LoadProfile(companyDb, 1);
    if (!p) throw QvError(err::NoCurrentRow, QStringLiteral("no company profile 1"));
    const QByteArray logo = p->logo.isEmpty() ? ReportFolderPicture(programDir, QStringLiteral("Company.jpg")) : p->logo;
    Staging staging(programDir);
    staging.clear(QStringLiteral("cost"));
    staging.updateRow(QStringLiteral("logocmp"), 1,
                      {{QStringLiteral("company"), p->company}, {QStringLiteral("address"), p->address},
                       {QStringLiteral("tell"), p->phone}, {QStringLiteral("tax"), QString::number(p->taxBase)},
                       {QStringLiteral("taxid"), p->taxId},
                       {QStringLiteral("logo"), logo.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(logo)}});
}

}  // namespace qv::printing
