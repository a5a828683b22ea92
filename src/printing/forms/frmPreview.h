#pragma once
// The preview window every print ends in ("ตัวอย่างก่อนพิมพ์"): the report's pages at a zoom,
// paging, printing on a printer the user picks, and export to a PDF file. Shown modally by the
// report run only (PreviewReport through the installed viewer).
#include <QDialog>
#include <QPrinter>
#include <memory>
#include "printing/ReportRun.h"

namespace Ui { class frmPreview; }

namespace qv::printing {

class frmPreview : public QDialog {
    Q_OBJECT
public:
    frmPreview(ReportDocument &document, const ReportRequest &request, QWidget *parent = nullptr);
    ~frmPreview() override;

    int pageCount() const;
    // Writes the report to a PDF file chosen through the prompt service; false when cancelled
    // or failed (the failure is shown).
    bool exportPdf();

private:
    void paintRequested(QPrinter *printer);
    void printReport();
    void updatePage();

    std::unique_ptr<Ui::frmPreview> ui;
    ReportDocument &doc_;
    QPrinter printer_;
    QString exportName_;
};

// Installs the preview window as the viewer of every report run (once; later calls do nothing).
void InstallPreviewWindow();

// The document and its number ("ใบเสนอราคา QT-68-0001") that the next preview window proposes as
// the PDF's file name in the user's Documents folder; the window takes it once. Without one the
// template's name is proposed.
void ProposeExportName(const QString &documentAndNumber);
// The proposal for the length of one print: a print that fails before its preview leaves none.
struct ProposedExportName {
    explicit ProposedExportName(const QString &documentAndNumber) { ProposeExportName(documentAndNumber); }
    ~ProposedExportName() { ProposeExportName(QString()); }
    ProposedExportName(const ProposedExportName &) = delete;
    ProposedExportName &operator=(const ProposedExportName &) = delete;
};

}  // namespace qv::printing
