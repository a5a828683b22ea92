#pragma once
// A report template: one declarative JSON file per document in the Report folder (the format is
// described in Report/README.md). Loading checks the whole file (page, fonts, bands, every
// expression) so a malformed template is refused before anything is drawn. Lengths are
// millimetres, font sizes points.
#include <QColor>
#include <QFont>
#include <QLine>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>
#include "printing/ReportExpression.h"

namespace qv::printing {

struct ReportElement {
    enum class Type { Text, Line, Box, Picture };
    Type type = Type::Text;
    QRectF rect;                // x, y (from the band's top), w, h; a line runs x1,y1 -> x2,y2
    QLineF line;
    QString font;               // a name of the template's fonts
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    Expr value;                 // text: what prints; picture: bytes or a file name of Report/
    QString format;
    bool grow = false;          // text wraps and the band grows to hold it
    bool wrap = false;          // text wraps inside its box without growing
    bool shrink = false;        // text too large for its box is drawn smaller (down to shrinkTo)
    double shrinkTo = 0.6;      // smallest size as a part of the font's ("shrink": a number sets it)
    double penWidth = 0.2;      // line and box outline, mm
    QColor color = Qt::black;
    QColor fill;                // box fill; invalid = none
    bool border = true;         // box outline drawn
    Expr visible;               // optional: printed only when true
    QString source;             // the "name", "value", "text" or "file" it was written with
};

struct ReportBand {
    QString name;               // "reportHeader" ... "group 1 footer": how a fit finding names it
    bool present = false;
    double height = 0;
    std::vector<ReportElement> elements;
    bool newPageAfter = false;  // group footer: the next group starts on a new page
};

struct ReportGroup {
    Expr by;
    ReportBand header;
    ReportBand footer;
};

struct ReportTemplate {
    QString path;               // the file it was loaded from
    QString folder;             // its folder: picture files are read from there
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    QMap<QString, QFont> fonts; // "default" always present
    QString table;              // detail table of the staging store; empty: one pass, no detail rows
    QStringList order;          // its order columns
    int columns = 1;            // detail cells across (labels)
    std::vector<ReportGroup> groups;  // outermost first
    ReportBand reportHeader, pageHeader, detail, reportFooter, pageFooter;
    QMap<QString, QString> formulas;  // name -> expression text (a print may replace the text)
    int parameterCount = 0;     // declared parameters (documentation and checks)

    // Printable size in mm (page minus margins), in the template's orientation.
    QSizeF bodySize() const;
};

// Loads and checks a template; throws QvError(err::ReportEngine, detail) when the file is
// missing, is not JSON, or holds an unknown band, element, font, format or bad expression.
ReportTemplate LoadReportTemplate(const QString &path);

}  // namespace qv::printing
