#pragma once
// The one renderer of every printed document: a template (ReportTemplate.h), the rows of its
// detail table of the staging store in the template's order, the one-row tables it names
// (logocmp ...), the print's numbered parameters and formula texts. One layout pass places the
// bands on pages (headers repeated, groups with their footers, growing detail rows, cells across
// for labels, page n of N); painting then draws any page with QPainter on any paged device:
// QPdfWriter (tests, benchmarks, export) or QPrinter (the preview window). Pictures are decoded
// once per distinct picture, so a PDF holds each picture once.
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QSqlDatabase>
#include <QStringList>
#include <memory>
#include <utility>
#include <QVariant>
#include <vector>
#include "printing/ReportTemplate.h"

class QPagedPaintDevice;
class QTextLayout;
class QPaintDevice;
class QPainter;

namespace qv::printing {

// Something printed that the reader cannot read whole: a text wider or taller than its box (and
// not allowed to wrap, grow or shrink into it), or a text that lands on another printed text or
// picture. Painting finds them; nothing changes on the page.
// The text with a line break put wherever it must break to fit width px in the font: at a space,
// and inside a run without a space only when that run alone is wider than the line. With fill,
// a run that does not fit the rest of a line breaks at a word break to fill it, the rest of the
// run going on the next line (a fixed box that cannot hold the runs whole).
QString BreakTextLines(const QString &text, const QFontMetricsF &fm, double width, bool fill = false);

struct FitFinding {
    QString report;    // the template's file name without folder and extension
    int page = 0;      // 1-based
    QString element;   // band, position in the band and what it prints: "reportHeader 2 logocmp.address"
    QString fault;     // "cut: ..." or "overlaps ..."
    QString text;      // what it printed
    QString toString() const;
};

class ReportDocument {
public:
    // Reads the detail rows now; throws QvError(err::ReportEngine) when the table or an order
    // column does not exist, or a formula text of the print is malformed.
    ReportDocument(ReportTemplate tpl, const QSqlDatabase &staging, QStringList parameters,
                   const QMap<QString, QString> &formulas = {});

    const ReportTemplate &reportTemplate() const { return tpl_; }
    // Evaluates every element, group key and formula once on the first row, so a name the
    // staging tables do not have is found before a page is shown (err::ReportEngine).
    void validate() const;
    const QStringList &parameters() const { return params_; }
    int rowCount() const { return int(rows_.size()); }

    // Lays the document out for a device (its resolution decides text measures); returns the
    // number of pages. Throws QvError (err::ReportEngine, or the number of a value fault).
    int layout(QPaintDevice *device);
    int pageCount() const { return int(pages_.size()); }
    // Paints one laid-out page (0-based) with the painter's origin at the printable area.
    void paintPage(QPainter &painter, int page);
    // Sets the device's page layout from the template, lays out and paints every page.
    void print(QPagedPaintDevice *device);
    // The same into a PDF file; Thai text reads back from it exactly.
    void writePdf(const QString &path);

    // What did not fit on the pages painted since the last layout, in page order; measured only
    // while fit checking is on (the tests turn it on: a long label sheet pays for every measure).
    const std::vector<FitFinding> &fitFindings() const { return findings_; }
    static void setFitChecking(bool on);

    // Pictures decoded so far (a benchmark and the tests check that each is decoded once).
    int decodedPictures() const { return decoded_; }
    // Texts sized and laid out since the last layout: each distinct text of an element once.
    int laidOutTexts() const { return int(painted_.size()); }

private:
    friend class RowContext;
    struct Placed {
        const ReportBand *band = nullptr;
        double x = 0, y = 0, h = 0;   // mm in the printable area
        int row = -1;                 // current row (-1: none)
        int scopeBegin = 0, scopeEnd = 0;
        bool pageScope = false;       // page header: scope is the page's rows
    };
    struct Page {
        std::vector<Placed> items;
        int firstRow = -1, lastRow = -1;
    };

    double bandHeight(const ReportBand &band, int row, int scopeBegin, int scopeEnd) const;
    // How far each element of a band moves down (mm): below a growing text, by what it grew.
    std::vector<double> elementShifts(const ReportBand &band, const class RowContext &ctx) const;
    double textHeight(const ReportElement &e, const QString &text) const;  // mm
    // The font a text is drawn in, in a box in px; fits: whether it fits the box at that size;
    // filled: whether its lines are to be laid out with fill (laidOut) to fit so.
    QFont elementFont(const ReportElement &e, const QString &text, const QRectF &box, bool *fits = nullptr,
                      bool *filled = nullptr) const;
    // A wrapping text with its lines broken for a box boxWidth px wide (fill: as BreakTextLines),
    // and the flags to draw it.
    std::pair<QString, int> laidOut(const ReportElement &e, const QFontMetricsF &fm, const QString &text, double boxWidth,
                                    bool fill = false) const;
    // A text as it is painted in a box of one size: its font, its lines and flags, and those lines
    // laid out once for the painter. A label sheet prints the same few texts thousands of times,
    // and choosing the size and shaping the lines cost more than writing them into the page.
    struct PaintedText {
        QFont font;
        QString lines;
        int flags = 0;
        std::shared_ptr<QTextLayout> layout;  // null: drawn by QPainter::drawText
        double width = 0, height = 0;         // of the laid-out lines, px
        double xoff = 0, yoff = 0;            // where they stand in the box, px
        // The glyphs' ink within the box, px from its corner: a box that holds it needs no clip
        // (a clip costs the page a graphics state of its own, for every label it prints).
        QRectF ink;
    };
    struct PaintedKey {
        const ReportElement *element;
        double width, height;
        QString text;
        bool operator==(const PaintedKey &o) const
        {
            return element == o.element && width == o.width && height == o.height && text == o.text;
        }
        friend size_t qHash(const PaintedKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, quintptr(k.element), k.width, k.height, k.text);
        }
    };
    // e is the element as placed (moved below a growing text), key the template's own element.
    const PaintedText &paintedText(const ReportElement &key, const ReportElement &e, const QString &text,
                                   const QRectF &box, QPainter &p);
    static void drawPainted(QPainter &p, const PaintedText &t, const QRectF &box);

    struct Extent {
        QRectF rect;       // px on the page
        QString element;
        bool text = false;
    };
    struct Stroke {
        QLineF line;       // px on the page: a line or one edge of a box
        QString element;
    };
    void measureText(const ReportElement &e, const QString &element, const QFont &font, const QRectF &box,
                     int flags, const QString &text, int page);
    void findOverlaps(int page);
    QString elementText(const ReportElement &e, const class RowContext &ctx) const;
    void paintBand(QPainter &p, const Placed &placed, int page);
    QImage picture(const QVariant &value);
    // Where a code of `modules` (a one-bit picture, one pixel a module) is drawn in box (px from
    // the painter's origin): whole dots of the page a module, on the page's dots, centred in the
    // box; enlarge is how many times its picture is enlarged for that (0: it is scaled into the
    // box as any picture, too large for two dots of 150 dpi a module, or on a turned painter).
    struct CodePlacement {
        QRectF target;
        int enlarge = 0;
    };
    CodePlacement codePlacement(const QSize &modules, const QRectF &box, const QPainter &p) const;
    // The code enlarged factor times, made once per code and factor (the PDF holds it once).
    const QImage &enlargedCode(const QImage &code, int factor);
    QVariant oneRowValue(const QString &table, const QString &column) const;

    ReportTemplate tpl_;
    QSqlDatabase db_;
    QStringList params_;
    QMap<QString, Expr> formulas_;
    QHash<QString, int> columnIndex_;    // lower-case column name -> position
    std::vector<QVariantList> rows_;
    mutable QHash<QString, QHash<QString, QVariant>> oneRow_;  // table -> column -> value
    std::vector<Page> pages_;
    QPaintDevice *device_ = nullptr;
    double pxPerMm_ = 1;
    QHash<QByteArray, QImage> images_;
    QHash<std::pair<qint64, int>, QImage> enlarged_;  // code's cache key and factor
    QHash<PaintedKey, PaintedText> painted_;  // for the device of the last layout
    const QPaintDevice *paintedOn_ = nullptr;
    std::vector<Extent> extents_;        // of the page being painted
    std::vector<Stroke> strokes_;        // of the page being painted
    std::vector<FitFinding> findings_;
    std::vector<bool> measured_;         // pages whose findings are in findings_
    bool measuring_ = false;
    int decoded_ = 0;
};

}  // namespace qv::printing
