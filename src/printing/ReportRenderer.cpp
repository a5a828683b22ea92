#include "printing/ReportRenderer.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <tuple>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <QtMath>
#include "base/Database.h"
#include "base/Errors.h"

namespace qv::printing {

class RowContext : public ExprContext {
public:
    RowContext(const ReportDocument &doc, int row, int scopeBegin, int scopeEnd, int page, int pages)
        : doc_(doc), row_(row), begin_(scopeBegin), end_(scopeEnd), page_(page), pages_(pages) {}

    QVariant column(const QString &table, const QString &name) const override
    {
        if (!table.isEmpty() && table.compare(doc_.tpl_.table, Qt::CaseInsensitive) != 0)
            return doc_.oneRowValue(table, name);
        const auto it = doc_.columnIndex_.constFind(name.toLower());
        if (it == doc_.columnIndex_.constEnd())
            throw QvError(err::ReportEngine, QStringLiteral("no column %1 in %2").arg(name, doc_.tpl_.table));
        if (row_ < 0 || row_ >= int(doc_.rows_.size())) return {};
        return doc_.rows_[size_t(row_)].at(*it);
    }
    QVariant parameter(int number) const override
    {
        return number <= doc_.params_.size() ? QVariant(doc_.params_.at(number - 1)) : QVariant();
    }
    QVariant formula(const QString &name) const override
    {
        const auto it = doc_.formulas_.constFind(name);
        if (it == doc_.formulas_.constEnd())
            throw QvError(err::ReportEngine, QStringLiteral("no formula %1").arg(name));
        if (++depth_ > 32) throw QvError(err::ReportEngine, QStringLiteral("formula %1 refers to itself").arg(name));
        struct Leave { int &d; ~Leave() { --d; } } leave{depth_};
        return Evaluate(*it, *this);
    }
    int page() const override { return page_ + 1; }
    int pages() const override { return pages_; }
    QVariant aggregate(const QString &function, const Expr &arg) const override
    {
        if (function == QLatin1String("count")) return double(std::max(0, end_ - begin_));
        double total = 0;
        for (int r = begin_; r < end_; ++r) {
            RowContext inner(doc_, r, begin_, end_, page_, pages_);
            total += ValueNumber(Evaluate(arg, inner));
        }
        return total;
    }

private:
    const ReportDocument &doc_;
    int row_, begin_, end_, page_, pages_;
    mutable int depth_ = 0;
};

namespace {
QString quoted(const QString &id) { return Db::checkedIdentifier(id); }
}  // namespace

ReportDocument::ReportDocument(ReportTemplate tpl, const QSqlDatabase &staging, QStringList parameters,
                               const QMap<QString, QString> &formulas)
    : tpl_(std::move(tpl)), db_(staging), params_(std::move(parameters))
{
    for (auto it = tpl_.formulas.cbegin(); it != tpl_.formulas.cend(); ++it)
        formulas_.insert(it.key(), ParseExpression(it.value()));
    for (auto it = formulas.cbegin(); it != formulas.cend(); ++it)
        formulas_.insert(it.key(), ParseExpression(it.value().isEmpty() ? QStringLiteral("''") : it.value()));

    if (tpl_.table.isEmpty()) return;
    QString sql = QStringLiteral("select * from ") + quoted(tpl_.table);
    if (!tpl_.order.isEmpty()) {
        QStringList cols;
        for (const QString &c : tpl_.order) cols << quoted(c);
        sql += QStringLiteral(" order by ") + cols.join(QLatin1Char(','));
    }
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    if (!q.exec(sql)) throw QvError(err::ReportEngine, q.lastError().text());
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) columnIndex_.insert(rec.fieldName(i).toLower(), i);
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) row << q.value(i);
        rows_.push_back(std::move(row));
    }
}

QVariant ReportDocument::oneRowValue(const QString &table, const QString &column) const
{
    const QString key = table.toLower();
    auto it = oneRow_.find(key);
    if (it == oneRow_.end()) {
        QSqlQuery q(db_);
        if (!q.exec(QStringLiteral("select * from ") + quoted(table) + QStringLiteral(" order by rowid limit 1")))
            throw QvError(err::ReportEngine, q.lastError().text());
        QHash<QString, QVariant> values;
        const QSqlRecord rec = q.record();
        const bool has = q.next();
        for (int i = 0; i < rec.count(); ++i) values.insert(rec.fieldName(i).toLower(), has ? q.value(i) : QVariant());
        it = oneRow_.insert(key, values);
    }
    const auto v = it->constFind(column.toLower());
    if (v == it->constEnd()) throw QvError(err::ReportEngine, QStringLiteral("no column %1 in %2").arg(column, table));
    return *v;
}

void ReportDocument::validate() const
{
    const int row = rows_.empty() ? -1 : 0;
    const RowContext ctx(*this, row, 0, int(rows_.size()), 0, 1);
    auto check = [&](const ReportBand &band) {
        for (const ReportElement &e : band.elements) {
            if (e.value) Evaluate(e.value, ctx);
            if (e.visible) Evaluate(e.visible, ctx);
        }
    };
    for (const ReportBand *b : {&tpl_.reportHeader, &tpl_.pageHeader, &tpl_.detail, &tpl_.reportFooter, &tpl_.pageFooter})
        check(*b);
    for (const ReportGroup &g : tpl_.groups) {
        Evaluate(g.by, ctx);
        check(g.header);
        check(g.footer);
    }
    for (const Expr &f : formulas_) Evaluate(f, ctx);
}

QString ReportDocument::elementText(const ReportElement &e, const RowContext &ctx) const
{
    return FormatValue(Evaluate(e.value, ctx), e.format);
}

// Thai is written without spaces between words, and the word-break dictionary splits compound
// names into their parts (ปาก|เกร็ด, ศรี|สยาม): a name or a place written as one run stays whole
// on a line whenever the run fits on a line, and the dictionary's break chances are used only
// for a run wider than the line. Spaces between runs are kept as typed. Fill is for a box that
// cannot hold the runs whole at any size: a line then takes as much of the next run as it holds
// (the space before the run ends the line when not even its first piece fits).
QString BreakTextLines(const QString &text, const QFontMetricsF &fm, double width, bool fill)
{
    const double room = width + 0.01;
    QStringList out;
    for (const QString &paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        bool started = false;  // the line holds at least one run (which may be an empty one)
        auto flush = [&] {
            out << line;
            line.clear();
            started = false;
        };
        for (const QString &run : paragraph.split(QLatin1Char(' '))) {
            if (started) {
                const QString joined = line + QLatin1Char(' ') + run;
                if (fm.horizontalAdvance(joined) <= room) {
                    line = joined;
                    continue;
                }
                if (!fill) flush();
            }
            if (!started && fm.horizontalAdvance(run) <= room) {
                line = run;
                started = true;
                continue;
            }
            // The run's dictionary pieces fill lines: from a line of its own when it is wider than
            // a line, from the rest of the current line with fill.
            QString gap = started ? QStringLiteral(" ") : QString();
            QTextBoundaryFinder f(QTextBoundaryFinder::Line, run);
            qsizetype from = 0;
            while (f.toNextBoundary() != -1) {
                const QString next = run.mid(from, f.position() - from);
                from = f.position();
                if (started && fm.horizontalAdvance(line + gap + next) > room) {
                    flush();
                    gap.clear();
                }
                line += gap + next;
                gap.clear();
                started = true;
            }
        }
        flush();
    }
    return out.join(QLatin1Char('\n'));
}

std::pair<QString, int> ReportDocument::laidOut(const ReportElement &e, const QFontMetricsF &fm, const QString &text,
                                                double boxWidth, bool fill) const
{
    return {e.wrap ? BreakTextLines(text, fm, boxWidth, fill) : text, int(e.align)};
}

double ReportDocument::textHeight(const ReportElement &e, const QString &text) const
{
    if (e.grow && e.shrink) {
        bool fits = false;
        const QRectF box(0, 0, e.rect.width() * pxPerMm_, e.rect.height() * pxPerMm_);
        const QFont small = elementFont(e, text, box, &fits);
        if (fits) return e.rect.height();
        const QFontMetricsF fm(small, device_);
        const double w = e.rect.width() * pxPerMm_;
        const auto [lines, flags] = laidOut(e, fm, text, w);
        return fm.boundingRect(QRectF(0, 0, w, 1e7), flags, lines).height() / pxPerMm_;
    }
    const QFontMetricsF fm(tpl_.fonts.value(e.font), device_);
    const double w = e.rect.width() * pxPerMm_;
    const auto [lines, flags] = laidOut(e, fm, text, w);
    const QRectF r = fm.boundingRect(QRectF(0, 0, w, 1e7), flags, lines);
    return r.height() / pxPerMm_;
}

QString FitFinding::toString() const
{
    return QStringLiteral("%1 page %2, %3: %4 [%5]").arg(report).arg(page).arg(element, fault, text);
}

// A wrapping text that shrinks is first drawn as large as it fits with every run of it whole (a
// column head's one-word name shrinks onto its line rather than breaking); only when no size
// down to the smallest holds it so does a run wider than a line break at the dictionary's word
// breaks, and only when that fails too are the lines filled, a run breaking wherever a line ends
// (a label's long description of long runs would otherwise leave every line part empty and need
// more lines than its box holds); what fits no size is drawn filled at the smallest. A growing
// text that shrinks only shrinks with its runs whole: what does not fit so grows, drawn at the
// smallest size (a long description takes as few lines as it can).
QFont ReportDocument::elementFont(const ReportElement &e, const QString &text, const QRectF &box, bool *fits,
                                  bool *filled) const
{
    QFont font = tpl_.fonts.value(e.font);
    if (fits) *fits = false;
    if (filled) *filled = false;
    if (!e.shrink) return font;
    const double full = font.pointSizeF();
    const QStringList runs = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')).split(QLatin1Char(' '));
    // Pass 0 keeps every run whole (wrapping texts), pass 1 lets a run wider than a line break,
    // pass 2 fills the lines (wrapping texts); a growing text has pass 0 only.
    const int last = e.grow ? 0 : e.wrap ? 2 : 1;
    for (int pass = e.wrap ? 0 : 1; pass <= last; ++pass) {
        const bool fill = pass == 2;
        for (double f = 1.0; f >= e.shrinkTo - 1e-9; f -= 0.05) {
            font.setPointSizeF(full * f);
            const QFontMetricsF fm(font, device_);
            if (pass < 2 && e.wrap) {
                const bool wide = std::any_of(runs.cbegin(), runs.cend(),
                                              [&](const QString &r) { return fm.horizontalAdvance(r) > box.width() + 0.01; });
                // Pass 1 lays out a size with no wide run exactly as pass 0 did.
                if (wide == (pass == 0)) continue;
            }
            const auto [lines, flags] = laidOut(e, fm, text, box.width(), fill);
            const QRectF need = fm.boundingRect(box, flags, lines);
            const bool tall = e.wrap && need.height() > box.height() + 0.35 * fm.lineSpacing();
            if (need.width() <= box.width() + 0.3 * pxPerMm_ && !tall) {
                if (fits) *fits = true;
                if (filled) *filled = fill;
                return font;
            }
        }
    }
    if (e.grow) font.setPointSizeF(full * e.shrinkTo);
    else if (filled) *filled = e.wrap;
    return font;
}

// A text is cut when it is wider than its box by more than 0.3 mm, or needs more lines than its
// box holds (a line counts as held when two thirds of its height fit: TLWG fonts keep room for
// stacked marks above and below). Its extent for the overlap check is where its lines land, less
// a fifth of a line's height at top and bottom, the marks' room that rarely holds ink.
void ReportDocument::measureText(const ReportElement &e, const QString &element, const QFont &font,
                                 const QRectF &box, int flags, const QString &text, int page)
{
    const QFontMetricsF fm(font, device_);
    const QRectF need = fm.boundingRect(box, flags, text);
    const double line = fm.lineSpacing();
    const double k = pxPerMm_;
    QString cut;
    if (need.width() > box.width() + 0.3 * k) {
        cut = QStringLiteral("cut: %1 mm wide in a box of %2 mm").arg(need.width() / k, 0, 'f', 1).arg(box.width() / k, 0, 'f', 1);
    } else if (!e.grow && need.height() > box.height() + 0.35 * line) {
        cut = QStringLiteral("cut: %1 lines in a box %2 mm high")
                  .arg(std::max(1, qRound(need.height() / line)))
                  .arg(box.height() / k, 0, 'f', 1);
    }
    if (!cut.isEmpty())
        findings_.push_back({QFileInfo(tpl_.path).completeBaseName(), page + 1, element, cut, text});
    const double inset = std::min(0.2 * line, need.height() / 4);
    extents_.push_back({need.adjusted(0, inset, 0, -inset), element, true});
}

void ReportDocument::findOverlaps(int page)
{
    const double least = 0.5 * pxPerMm_;
    for (size_t i = 0; i < extents_.size(); ++i)
        for (size_t j = i + 1; j < extents_.size(); ++j) {
            const QRectF both = extents_[i].rect & extents_[j].rect;
            if (both.width() > least && both.height() > least)
                findings_.push_back({QFileInfo(tpl_.path).completeBaseName(), page + 1, extents_[i].element,
                                     QStringLiteral("overlaps ") + extents_[j].element, QString()});
        }
    // A ruled line or a box edge that runs through a text's ink strikes it out: an upright stroke
    // between the text's first and last letter, a level one between its top and bottom.
    for (const Extent &t : extents_) {
        if (!t.text) continue;
        const QRectF r = t.rect;
        for (const Stroke &s : strokes_) {
            const QLineF &l = s.line;
            bool crosses = false;
            if (std::abs(l.x1() - l.x2()) < 0.01) {
                const double y1 = std::min(l.y1(), l.y2()), y2 = std::max(l.y1(), l.y2());
                crosses = l.x1() > r.left() + least && l.x1() < r.right() - least &&
                          std::min(y2, r.bottom()) - std::max(y1, r.top()) > least;
            } else if (std::abs(l.y1() - l.y2()) < 0.01) {
                const double x1 = std::min(l.x1(), l.x2()), x2 = std::max(l.x1(), l.x2());
                crosses = l.y1() > r.top() + least && l.y1() < r.bottom() - least &&
                          std::min(x2, r.right()) - std::max(x1, r.left()) > least;
            }
            if (crosses)
                findings_.push_back({QFileInfo(tpl_.path).completeBaseName(), page + 1, t.element,
                                     QStringLiteral("struck by ") + s.element, QString()});
        }
    }
    extents_.clear();
    strokes_.clear();
}

// A growing text pushes down everything that starts at or below its box's bottom, by as much as
// it grew (after its own move); what starts above its bottom stays. Of several growing texts
// above an element the one that pushes most decides. A box of height 0 spans the whole band and
// never moves.
std::vector<double> ReportDocument::elementShifts(const ReportBand &band, const RowContext &ctx) const
{
    const size_t n = band.elements.size();
    std::vector<double> shift(n, 0.0), growth(n, 0.0);
    auto top = [&](size_t i) {
        const ReportElement &e = band.elements[i];
        return e.type == ReportElement::Type::Line ? std::min(e.line.y1(), e.line.y2()) : e.rect.top();
    };
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        const ReportElement &g = band.elements[i];
        if (!g.grow || g.type != ReportElement::Type::Text) continue;
        const QString text = elementText(g, ctx);
        if (text.isEmpty()) continue;
        growth[i] = std::max(0.0, textHeight(g, text) - g.rect.height());
        any = any || growth[i] > 0.01;
    }
    if (!any) return shift;
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return top(a) < top(b); });
    for (size_t j : order) {
        const ReportElement &e = band.elements[j];
        if (e.type == ReportElement::Type::Box && e.rect.height() <= 0) continue;
        for (size_t g : order) {
            if (g == j || growth[g] <= 0.01) continue;
            if (top(j) >= band.elements[g].rect.bottom() - 0.01) shift[j] = std::max(shift[j], shift[g] + growth[g]);
        }
    }
    return shift;
}

double ReportDocument::bandHeight(const ReportBand &band, int row, int sb, int se) const
{
    RowContext ctx(*this, row, sb, se, 0, 1);
    const std::vector<double> shift = elementShifts(band, ctx);
    double h = band.height + (shift.empty() ? 0.0 : *std::max_element(shift.begin(), shift.end()));
    for (size_t i = 0; i < band.elements.size(); ++i) {
        const ReportElement &e = band.elements[i];
        if (!e.grow || e.type != ReportElement::Type::Text) continue;
        const QString text = elementText(e, ctx);
        if (text.isEmpty()) continue;
        h = std::max(h, e.rect.y() + shift[i] + std::max(e.rect.height(), textHeight(e, text)));
    }
    return h;
}

int ReportDocument::layout(QPaintDevice *device)
{
    device_ = device;
    pxPerMm_ = device->logicalDpiY() / 25.4;
    painted_.clear();
    paintedOn_ = nullptr;
    pages_.clear();
    findings_.clear();
    measured_.clear();
    const QSizeF body = tpl_.bodySize();
    const double bottom = body.height() - (tpl_.pageFooter.present ? tpl_.pageFooter.height : 0);
    const int n = int(rows_.size());
    double y = 0;
    bool content = false;
    int column = 0;            // next detail cell across
    double cellHeight = 0;     // height of the current row of cells
    const double cellWidth = body.width() / tpl_.columns;

    auto startPage = [&] {
        pages_.push_back({});
        y = 0;
        content = false;
        if (tpl_.pageHeader.present) {
            Placed p{&tpl_.pageHeader, 0, 0, tpl_.pageHeader.height, -1, 0, 0, true};
            pages_.back().items.push_back(p);
            y = tpl_.pageHeader.height;
        }
    };
    auto endCells = [&] {
        if (column > 0) {
            y += cellHeight;
            column = 0;
        }
    };
    auto place = [&](const ReportBand &band, int row, int sb, int se) {
        if (!band.present) return;
        endCells();
        const double h = bandHeight(band, row, sb, se);
        if (y + h > bottom + 1e-6 && content) startPage();
        pages_.back().items.push_back(Placed{&band, 0, y, h, row, sb, se, false});
        y += h;
        content = true;
    };

    // Group keys per row, outermost first.
    const int levels = int(tpl_.groups.size());
    std::vector<QStringList> keys(static_cast<size_t>(levels));
    for (int g = 0; g < levels; ++g)
        for (int r = 0; r < n; ++r) keys[size_t(g)] << ValueText(Evaluate(tpl_.groups[size_t(g)].by, RowContext(*this, r, 0, n, 0, 1)));
    auto breaksAt = [&](int level, int r) {  // a new group of this level starts at row r
        if (r == 0 || r >= n) return true;
        for (int g = 0; g <= level; ++g)
            if (keys[size_t(g)][r] != keys[size_t(g)][r - 1]) return true;
        return false;
    };
    auto groupEnd = [&](int level, int r) {
        int e = r + 1;
        while (e < n && !breaksAt(level, e)) ++e;
        return e;
    };
    std::vector<int> groupStart(static_cast<size_t>(levels), 0);

    pages_.push_back({});
    if (tpl_.reportHeader.present) {
        const double h = bandHeight(tpl_.reportHeader, n ? 0 : -1, 0, n);
        pages_.back().items.push_back(Placed{&tpl_.reportHeader, 0, 0, h, n ? 0 : -1, 0, n, false});
        y = h;
        content = true;
    }
    if (tpl_.pageHeader.present) {
        pages_.back().items.push_back(Placed{&tpl_.pageHeader, 0, y, tpl_.pageHeader.height, -1, 0, 0, true});
        y += tpl_.pageHeader.height;
    }

    for (int r = 0; r < n; ++r) {
        for (int g = 0; g < levels; ++g) {
            if (!breaksAt(g, r)) continue;
            groupStart[size_t(g)] = r;
            place(tpl_.groups[size_t(g)].header, r, r, groupEnd(g, r));
        }
        if (tpl_.detail.present) {
            if (tpl_.columns == 1) {
                place(tpl_.detail, r, 0, r + 1);
            } else {
                const double h = tpl_.detail.height;
                if (column == 0) {
                    if (y + h > bottom + 1e-6 && content) startPage();
                    cellHeight = h;
                }
                pages_.back().items.push_back(Placed{&tpl_.detail, column * cellWidth, y, h, r, 0, r + 1, false});
                content = true;
                if (++column == tpl_.columns) endCells();
            }
        }
        Page &pg = pages_.back();
        if (pg.firstRow < 0) pg.firstRow = r;
        pg.lastRow = r;
        for (int g = levels - 1; g >= 0; --g) {
            if (!breaksAt(g, r + 1)) continue;
            const ReportGroup &grp = tpl_.groups[size_t(g)];
            place(grp.footer, r, groupStart[size_t(g)], r + 1);
            if (grp.footer.newPageAfter && r + 1 < n) {
                endCells();
                startPage();
            }
        }
    }
    place(tpl_.reportFooter, n ? n - 1 : -1, 0, n);
    return int(pages_.size());
}

namespace {
// A one-bit picture with each pixel made factor x factor pixels, as QImage::scaled with
// Qt::FastTransformation makes it, without its general transform per pixel.
QImage MonoEnlarged(const QImage &src, int factor)
{
    QImage out(src.width() * factor, src.height() * factor, QImage::Format_Mono);
    out.setColorTable(src.colorTable());
    out.setDotsPerMeterX(src.dotsPerMeterX());
    out.setDotsPerMeterY(src.dotsPerMeterY());
    out.fill(0);
    for (int y = 0; y < src.height(); ++y) {
        const uchar *in = src.constScanLine(y);
        uchar *row = out.scanLine(y * factor);
        for (int x = 0; x < src.width(); ++x) {
            if (!(in[x >> 3] & (0x80 >> (x & 7)))) continue;
            for (int k = x * factor; k < (x + 1) * factor; ++k) row[k >> 3] |= uchar(0x80 >> (k & 7));
        }
        for (int k = 1; k < factor; ++k) std::memcpy(out.scanLine(y * factor + k), row, size_t(out.bytesPerLine()));
    }
    return out;
}
}  // namespace

QImage ReportDocument::picture(const QVariant &value)
{
    QByteArray key;
    QByteArray bytes;
    if (value.typeId() == QMetaType::QByteArray) {
        bytes = value.toByteArray();
        key = bytes;
    } else {
        // A file of the template's folder, by its bare name only.
        const QString name = ValueText(value);
        if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.startsWith(QLatin1Char('.')))
            return {};
        key = "file:" + name.toUtf8();
        const auto it = images_.constFind(key);
        if (it != images_.constEnd()) return *it;
        QFile f(tpl_.folder + QLatin1Char('/') + name);
        if (f.open(QIODevice::ReadOnly)) bytes = f.readAll();
    }
    if (bytes.isEmpty()) return {};
    const auto it = images_.constFind(key);
    if (it != images_.constEnd()) return *it;
    QImage img = QImage::fromData(bytes);
    // A picture of two colours is a code to be scanned (a label's QR code, one pixel a module):
    // kept to two colours it is written lossless, and painting gives each module a whole number
    // of pixels (codePlacement).
    // Black and white is set black first, white second: the PDF writer takes only that table for a
    // one-bit mask (a few hundred bytes, written once); any other it turns into a JPEG of the
    // scaled picture, blurring the modules and costing a label sheet most of its writing time.
    if (!img.isNull() && img.colorCount() > 0 && img.colorCount() <= 2) {
        img = img.convertToFormat(QImage::Format_Mono);
        const QList<QRgb> whiteBlack{qRgb(255, 255, 255), qRgb(0, 0, 0)};
        if (img.colorTable() == whiteBlack) {
            img.invertPixels();
            img.setColorTable({whiteBlack[1], whiteBlack[0]});
        }
    }
    ++decoded_;
    images_.insert(key, img);
    return img;
}

namespace {
// A picture the PDF writer draws as a one-bit mask in the pen's colour.
bool MaskPicture(const QImage &img)
{
    return img.format() == QImage::Format_Mono && img.colorCount() == 2 && img.color(0) == qRgb(0, 0, 0) &&
           img.color(1) == qRgb(255, 255, 255);
}

// The dots a code is laid on: a pixel of a 150 dpi raster where the device's resolution is a
// whole multiple of it (the PDF's 600, a printer's 1200), so that a module is whole pixels at
// 150, 300, 600 and 1200 dpi alike; else the device's own pixel.
constexpr int CodeDpi = 150;
double codeGrid(int dpi) { return dpi >= CodeDpi && dpi % CodeDpi == 0 ? double(dpi / CodeDpi) : 1.0; }
}  // namespace

ReportDocument::CodePlacement ReportDocument::codePlacement(const QSize &modules, const QRectF &box, const QPainter &p) const
{
    const QPaintDevice *device = p.device();
    const QTransform &world = p.deviceTransform();
    CodePlacement c;
    if (modules.isEmpty() || !device || world.type() > QTransform::TxTranslate) return c;
    // A code scaled into its box by a fraction lands its module edges between a raster's pixels:
    // a reader sees modules of uneven width and grey seams, and where on the page the box stands
    // decides which codes no longer read. So each module gets a whole number of dots, as many as
    // the box holds, and the code starts on a dot of the page.
    // A module of one dot at 150 dpi would shrink the code to two thirds of its box and read
    // worse than scaled: such a code keeps its box (enlarge 0).
    const double gx = codeGrid(device->logicalDpiX()), gy = codeGrid(device->logicalDpiY());
    const int k = int(std::min(std::floor(box.width() / (gx * modules.width())), std::floor(box.height() / (gy * modules.height()))));
    if (k < (gx > 1 || gy > 1 ? 2 : 1)) return {};
    c.enlarge = k;
    // The painter's origin is the printable area's corner, which the PDF writer puts on a whole
    // device pixel of the page.
    QPointF origin(world.dx(), world.dy());
    if (const auto *paged = dynamic_cast<const QPagedPaintDevice *>(device);
        paged && paged->pageLayout().mode() != QPageLayout::FullPageMode)
        origin += paged->pageLayout().paintRectPixels(device->logicalDpiX()).topLeft();
    // A rasteriser that fills each pixel an image's edge reaches would take an edge that rounding
    // set a hair before a pixel's boundary as reaching the pixel before: the edge stands just past it.
    auto snap = [](double v, double off, double grid) { return std::round((v + off) / grid) * grid - off + grid / 1000; };
    const QSizeF size(modules.width() * k * gx, modules.height() * k * gy);
    c.target = QRectF(snap(box.x() + (box.width() - size.width()) / 2, origin.x(), gx),
                      snap(box.y() + (box.height() - size.height()) / 2, origin.y(), gy), size.width(), size.height());
    return c;
}

const QImage &ReportDocument::enlargedCode(const QImage &code, int factor)
{
    const std::pair<qint64, int> key{code.cacheKey(), factor};
    auto it = enlarged_.find(key);
    if (it == enlarged_.end()) it = enlarged_.insert(key, factor > 1 ? MonoEnlarged(code, factor) : code);
    return *it;
}

void ReportDocument::paintBand(QPainter &p, const Placed &placed, int page)
{
    const Page &pg = pages_[size_t(page)];
    int sb = placed.scopeBegin, se = placed.scopeEnd, row = placed.row;
    if (placed.pageScope) {
        sb = pg.firstRow < 0 ? 0 : pg.firstRow;
        se = pg.firstRow < 0 ? 0 : pg.lastRow + 1;
        row = pg.firstRow;
    }
    RowContext ctx(*this, row, sb, se, page, int(pages_.size()));
    const double k = pxPerMm_;
    auto px = [&](const QRectF &r) {
        return QRectF((placed.x + r.x()) * k, (placed.y + r.y()) * k, r.width() * k, r.height() * k);
    };
    const std::vector<double> shift = elementShifts(*placed.band, ctx);
    int index = -1;
    for (const ReportElement &e0 : placed.band->elements) {
        ++index;
        ReportElement moved;
        const bool isMoved = shift[size_t(index)] > 0;
        if (isMoved) {
            moved = e0;
            moved.rect.translate(0, shift[size_t(index)]);
            moved.line.translate(0, shift[size_t(index)]);
        }
        const ReportElement &e = isMoved ? moved : e0;
        if (e.visible) {
            const QVariant v = Evaluate(e.visible, ctx);
            if (!(v.typeId() == QMetaType::Bool ? v.toBool() : ValueNumber(v) != 0)) continue;
        }
        QPen pen(e.color);
        pen.setWidthF(std::max(0.0, e.penWidth) * k);
        switch (e.type) {
        case ReportElement::Type::Text: {
            const QString text = elementText(e, ctx);
            if (text.isEmpty()) break;
            QRectF r = e.rect;
            if (e.grow) r.setHeight(std::max(r.height(), textHeight(e, text)));
            const QRectF box = px(r);
            const PaintedText &t = paintedText(e0, e, text, box, p);
            p.setFont(t.font);
            p.setPen(e.color);
            drawPainted(p, t, box);
            if (measuring_)
                measureText(e, placed.band->name + QLatin1Char(' ') + QString::number(index) + QLatin1Char(' ') + e.source,
                            t.font, box, t.flags, t.lines, page);
            break;
        }
        case ReportElement::Type::Line: {
            const QLineF l((placed.x + e.line.x1()) * k, (placed.y + e.line.y1()) * k, (placed.x + e.line.x2()) * k,
                           (placed.y + e.line.y2()) * k);
            p.setPen(pen);
            p.drawLine(l);
            if (measuring_ && e.color.alpha() > 0 && e.penWidth > 0)
                strokes_.push_back({l, placed.band->name + QLatin1Char(' ') + QString::number(index) + QLatin1Char(' ') + e.source});
            break;
        }
        case ReportElement::Type::Box: {
            QRectF r = e.rect;
            if (r.height() <= 0) r.setHeight(placed.h - r.y());  // a box of height 0 spans the band
            p.setPen(e.border ? pen : QPen(Qt::NoPen));
            p.setBrush(e.fill.isValid() ? QBrush(e.fill) : QBrush(Qt::NoBrush));
            const QRectF b = px(r);
            p.drawRect(b);
            p.setBrush(Qt::NoBrush);
            if (measuring_ && e.border && e.color.alpha() > 0 && e.penWidth > 0) {
                const QString name = placed.band->name + QLatin1Char(' ') + QString::number(index) + QLatin1Char(' ') + e.source;
                for (const QLineF &edge : {QLineF(b.topLeft(), b.topRight()), QLineF(b.bottomLeft(), b.bottomRight()),
                                           QLineF(b.topLeft(), b.bottomLeft()), QLineF(b.topRight(), b.bottomRight())})
                    strokes_.push_back({edge, name});
            }
            break;
        }
        case ReportElement::Type::Picture: {
            const QImage img = picture(Evaluate(e.value, ctx));
            if (img.isNull()) break;
            const QRectF box = px(e.rect);
            QSizeF s = img.size();
            s.scale(box.size(), Qt::KeepAspectRatio);
            QRectF target(box.x() + (box.width() - s.width()) / 2, box.y() + (box.height() - s.height()) / 2,
                          s.width(), s.height());
            const bool mask = MaskPicture(img);
            const CodePlacement code = mask ? codePlacement(img.size(), box, p) : CodePlacement{};
            if (code.enlarge > 0) target = code.target;
            if (mask) {
                // A mask paints its black in the pen's colour and leaves its white unpainted: the
                // white goes under it first, as an opaque picture would have covered the page.
                p.fillRect(target, Qt::white);
                p.setPen(Qt::black);
            }
            // A code is drawn at one of its picture's pixels to each dot: a rasteriser enlarges it
            // by whole pixels, and one that never shrinks it keeps every edge sharp. One scaled into
            // its box goes at four pixels a module, which a viewer's smoothing leaves sharp enough.
            p.drawImage(target, code.enlarge > 0 ? enlargedCode(img, code.enlarge) : mask ? enlargedCode(img, 4) : img);
            if (measuring_)
                extents_.push_back({target, placed.band->name + QLatin1Char(' ') + QString::number(index) + QLatin1Char(' ') + e.source});
            break;
        }
        }
    }
}

namespace {
std::atomic<bool> fitChecking{false};
}

namespace {
// Where a laid-out line starts in a box of its alignment, px.
double lineOffset(int flags, double boxWidth, const QTextLine &line)
{
    if (flags & Qt::AlignRight) return boxWidth - line.horizontalAdvance();
    if (flags & Qt::AlignHCenter) return (boxWidth - line.horizontalAdvance()) / 2;
    return 0;
}
}  // namespace

const ReportDocument::PaintedText &ReportDocument::paintedText(const ReportElement &key, const ReportElement &e,
                                                               const QString &text, const QRectF &box, QPainter &p)
{
    const PaintedKey k{&key, box.width(), box.height(), text};
    const auto known = painted_.constFind(k);
    if (known != painted_.constEnd()) return *known;
    PaintedText t;
    // A growing text's size is chosen for its own box: it grew only if it did not fit there.
    bool filled = false;
    const QRectF own = e.grow ? QRectF(0, 0, e.rect.width() * pxPerMm_, e.rect.height() * pxPerMm_) : box;
    t.font = elementFont(e, text, own, nullptr, &filled);
    std::tie(t.lines, t.flags) = laidOut(e, QFontMetricsF(t.font, device_), text, box.width(), filled);

    // The lines laid out as QPainter::drawText lays them out for a box of this size (the same
    // lines, positions and clip, so the page reads the same), for the plain case: left to right,
    // no tabs, mnemonics, justification, trailing spaces or decorations; anything else is drawn
    // by drawText itself.
    constexpr int unusual = Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic | Qt::TextHideMnemonic |
                            Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::TextJustificationForced | Qt::AlignJustify |
                            Qt::AlignAbsolute | Qt::TextLongestVariant;
    p.setFont(t.font);
    const QFont &font = p.font();
    const Qt::LayoutDirection direction = p.layoutDirection();
    if (!(t.flags & unusual) && !t.lines.isEmpty() && direction != Qt::RightToLeft && !t.lines.isRightToLeft() && !font.underline() &&
        !font.strikeOut() && !font.overline() && !t.lines.contains(QLatin1Char('\t')) &&
        !t.lines.contains(QLatin1Char('\r')) && !t.lines.contains(QChar(0x9c)) && !t.lines.endsWith(QLatin1Char(' ')) &&
        !t.lines.contains(QStringLiteral(" \n"))) {
        auto layout = std::make_shared<QTextLayout>(QString(t.lines).replace(QLatin1Char('\n'), QChar::LineSeparator), font);
        QTextOption option;
        option.setTextDirection(direction);
        option.setAlignment(Qt::AlignLeft);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        const double leading = QFontMetricsF(font).leading();
        double height = -leading, width = 0;
        layout->beginLayout();
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid()) break;
            line.setLineWidth(0x01000000);
            height += leading;
            height = qCeil(height);  // lines stand on whole pixels
            line.setPosition(QPointF(0., height));
            height += line.ascent() + line.descent();
            width = std::max(width, line.naturalTextWidth());
            if (!(t.flags & Qt::TextDontClip) && height >= box.height()) break;
        }
        layout->endLayout();
        t.width = width;
        t.height = height;
        if (t.flags & Qt::AlignBottom) t.yoff = box.height() - height;
        else if (t.flags & Qt::AlignVCenter) {
            t.yoff = (box.height() - height) / 2;
        }
        if (t.flags & Qt::AlignRight) t.xoff = box.width() - width;
        else if (t.flags & Qt::AlignHCenter) {
            t.xoff = (box.width() - width) / 2;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double x = lineOffset(t.flags, box.width(), line);
            for (const QGlyphRun &run : line.glyphRuns()) {
                // A run's own rectangle is the line's height; the font gives each glyph's ink.
                const QRawFont font = run.rawFont();
                const QList<quint32> glyphs = run.glyphIndexes();
                const QList<QPointF> at = run.positions();
                for (qsizetype g = 0; g < glyphs.size() && g < at.size(); ++g)
                    t.ink |= font.boundingRect(glyphs[g]).translated(at[g] + QPointF(x, t.yoff));
            }
        }
        t.layout = std::move(layout);
    }
    return *painted_.insert(k, std::move(t));
}

void ReportDocument::drawPainted(QPainter &p, const PaintedText &t, const QRectF &box)
{
    if (!t.layout) {
        p.drawText(box, t.flags, t.lines);
        return;
    }
    // Lines taller than the box (a Thai font's room for its marks) are clipped to it only when
    // their ink reaches its edge; a device pixel to spare keeps a rounded glyph box inside too.
    const QRectF inner = QRectF(QPointF(0, 0), box.size()).adjusted(1, 1, -1, -1);
    const bool clip = !(t.flags & Qt::TextDontClip) &&
                      !box.contains(QRectF(box.x() + t.xoff, box.y() + t.yoff, t.width, t.height)) && !inner.contains(t.ink);
    if (clip) {
        p.save();
        p.setClipRect(box, Qt::IntersectClip);
    }
    for (int i = 0; i < t.layout->lineCount(); ++i) {
        const QTextLine line = t.layout->lineAt(i);
        line.draw(&p, QPointF(box.x() + lineOffset(t.flags, box.width(), line), box.y() + t.yoff));
    }
    if (clip) p.restore();
}

void ReportDocument::setFitChecking(bool on) { fitChecking = on; }

void ReportDocument::paintPage(QPainter &p, int page)
{
    if (page < 0 || page >= int(pages_.size())) return;
    // A page is measured the first time it is painted (the preview paints pages again and again).
    measured_.resize(pages_.size(), false);
    measuring_ = fitChecking && !measured_[size_t(page)];
    if (p.device() != paintedOn_) {  // texts laid out for another device measure otherwise
        painted_.clear();
        paintedOn_ = p.device();
    }
    extents_.clear();
    strokes_.clear();
    for (const Placed &placed : pages_[size_t(page)].items) paintBand(p, placed, page);
    if (tpl_.pageFooter.present) {
        const double y = tpl_.bodySize().height() - tpl_.pageFooter.height;
        paintBand(p, Placed{&tpl_.pageFooter, 0, y, tpl_.pageFooter.height, -1, 0, 0, true}, page);
    }
    if (measuring_) {
        findOverlaps(page);
        measured_[size_t(page)] = true;
    }
    measuring_ = false;
}

void ReportDocument::print(QPagedPaintDevice *device)
{
    device->setPageLayout(QPageLayout(tpl_.pageSize, tpl_.orientation, tpl_.margins, QPageLayout::Millimeter));
    layout(device);
    QPainter p;
    if (!p.begin(device)) throw QvError(err::ReportEngine, QStringLiteral("the printer cannot be opened"));
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) device->newPage();
        paintPage(p, i);
    }
    p.end();
}

void ReportDocument::writePdf(const QString &path)
{
    QPdfWriter w(path);
    w.setCreator(QStringLiteral("Quorvane"));
    w.setResolution(600);
    print(&w);
}

}  // namespace qv::printing
