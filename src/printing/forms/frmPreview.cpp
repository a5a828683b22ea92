/*
 * Shows a finished report in a modal window with paging, zoom, printing and PDF export. A report
 * run reaches it through the installed viewer, which builds a window for each report and waits
 * until it closes. Preview, printer and PDF all draw from the same ReportDocument, which the
 * window only refers to. The proposed file name travels separately: a print leaves it in one
 * shared slot, and the next window takes it and empties the slot while being built.
 */
#include "printing/forms/frmPreview.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QPrintPreviewWidget>
#include "base/Errors.h"
#include "base/Prompt.h"
#include "base/forms/ShowModal.h"
#include "ui_frmPreview.h"

namespace qv::printing {

namespace {
// One slot serves the whole program, so a proposal must be set just before the preview it is meant
// for.
QString &proposedExportName()
{
    static QString name;
    return name;
}
}  // namespace

void ProposeExportName(const QString &documentAndNumber) { proposedExportName() = documentAndNumber; }

// The document is kept by reference and must outlive the window; the request is read only here.
frmPreview::frmPreview(ReportDocument &document, const ReportRequest &request, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      ui(std::make_unique<Ui::frmPreview>()), doc_(document), printer_(QPrinter::HighResolution)
{
    ui->setupUi(this);
    setModal(true);
    exportName_ = proposedExportName().isEmpty() ? QFileInfo(request.templatePath).completeBaseName() : proposedExportName();
    // Emptied at once, so a later preview without a proposal falls back to its own template's
    // name.
    proposedExportName().clear();
    // A file name holds no folder separators or characters the desktops refuse.
    static const QRegularExpression unsafe(QStringLiteral(R"([\\/:*?"<>|]+)"));
    // A run of refused characters becomes one dash, then outer blanks are trimmed and inner ones
    // collapsed: "BOQ 68/0001" becomes "BOQ 68-0001", and "a:/b" becomes "a-b".
    exportName_ = exportName_.replace(unsafe, QStringLiteral("-")).simplified();
    // The page must be set before the view is created on this printer, so that the first layout
    // already has the template's size and margins.
    printer_.setPageLayout(QPageLayout(doc_.reportTemplate().pageSize, doc_.reportTemplate().orientation,
                                       doc_.reportTemplate().margins, QPageLayout::Millimeter));
    // The widget in the form draws on its own printer; ours keeps the template's page.
    auto *view = new QPrintPreviewWidget(&printer_, this);
    view->setObjectName(QStringLiteral("rptView"));
    // The new view takes the old one's place in the layout before the old one is deleted. From
    // here on ui->rptView is the new view, which the casts in pageCount and updatePage rely on.
    ui->layMain->replaceWidget(ui->rptView, view);
    delete ui->rptView;
    ui->rptView = view;

    // The view has no pages of its own and asks for them with this signal, so it must be connected
    // before updatePreview runs below.
    connect(view, &QPrintPreviewWidget::paintRequested, this, &frmPreview::paintRequested);
    connect(view, &QPrintPreviewWidget::previewChanged, this, &frmPreview::updatePage);
    connect(ui->cmdPrint, &QPushButton::clicked, this, &frmPreview::printReport);
    connect(ui->cmdExport, &QPushButton::clicked, this, &frmPreview::exportPdf);
    connect(ui->cmdFirst, &QPushButton::clicked, this, [view] { view->setCurrentPage(1); });
    // The view ignores a page number outside its range, so stepping back from page 1 or on from
    // the last page does nothing.
    connect(ui->cmdPrevious, &QPushButton::clicked, this, [view] { view->setCurrentPage(view->currentPage() - 1); });
    connect(ui->cmdNext, &QPushButton::clicked, this, [view] { view->setCurrentPage(view->currentPage() + 1); });
    connect(ui->cmdLast, &QPushButton::clicked, this, [view] { view->setCurrentPage(view->pageCount()); });
    connect(ui->cmdZoomIn, &QPushButton::clicked, this, [view] { view->zoomIn(); });
    connect(ui->cmdZoomOut, &QPushButton::clicked, this, [view] { view->zoomOut(); });
    connect(ui->cmdZoom100, &QPushButton::clicked, this, [view] {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    });
    connect(ui->cmdFitWidth, &QPushButton::clicked, this, [view] { view->fitToWidth(); });
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    if (request.zoom100) {
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(1.0);
    } else {
        view->fitToWidth();
    }
    view->updatePreview();
}

frmPreview::~frmPreview() = default;

int frmPreview::pageCount() const { return static_cast<QPrintPreviewWidget *>(ui->rptView)->pageCount(); }

// Runs whenever the view needs its pages again, not just once. A fault is shown here so that it
// does not travel up through Qt's signal code.
void frmPreview::paintRequested(QPrinter *printer)
{
    RunOrShowError([&] {
        doc_.print(printer);
    });
}

// Follows the view's previewChanged signal, so the buttons need not update the label themselves;
// page 3 of 12 reads "3 / 12".
void frmPreview::updatePage()
{
    auto *view = static_cast<QPrintPreviewWidget *>(ui->rptView);
    ui->lblPage->setText(QStringLiteral("%1 / %2").arg(view->currentPage()).arg(view->pageCount()));
}

void frmPreview::printReport()
{
    // A separate printer takes the user's choices, so they do not disturb the page layout the
    // preview is drawn on.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (ShowModal(&dialog) != QDialog::Accepted) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        doc_.print(&printer);
    } catch (const QvError &e) {
        // Restored before the message, which would otherwise appear under the hourglass.
        QApplication::restoreOverrideCursor();
        ShowError(e);
        return;
    }
    QApplication::restoreOverrideCursor();
}

bool frmPreview::exportPdf()
{
    // The user's Documents folder, made when the desktop has none yet (the file dialog would
    // otherwise start in the program's working folder); the home folder when it cannot be made.
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (documents.isEmpty() || !QDir().mkpath(documents)) documents = QDir::homePath();
    QString path = Prompt::current().saveFileName(QStringLiteral("บันทึกเป็น PDF"), QStringLiteral("PDF (*.pdf)"),
                                                  QDir(documents).filePath(exportName_ + QStringLiteral(".pdf")));
    if (path.isEmpty()) return false;
    // The test ignores case: "a.PDF" stays as it is, "a" becomes "a.pdf" and "a.txt" becomes
    // "a.txt.pdf".
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    return RunOrShowError([&] {
        doc_.writePdf(path);
    });
}

namespace {
class PreviewWindowViewer : public ReportViewer {
public:
    void show(ReportDocument &document, const ReportRequest &request) override
    {
        // The window lives only for this call, so the document reference it holds stays good. With
        // no active window the parent is null and the preview stands alone.
        frmPreview window(document, request, QApplication::activeWindow());
        QApplication::setOverrideCursor(Qt::ArrowCursor);  // the print's hourglass is not the preview's
        ShowModal(&window);
        // Takes off only the arrow set above, so an hourglass set by the print shows again.
        QApplication::restoreOverrideCursor();
    }
};
}  // namespace

void InstallPreviewWindow()
{
    // Static because install is given its address, which must stay good for later reports.
    static PreviewWindowViewer viewer;
    // A viewer that is already installed is kept, whichever it is, so every print may call this
    // first.
    if (!ReportViewer::current()) ReportViewer::install(&viewer);
}

}  // namespace qv::printing
