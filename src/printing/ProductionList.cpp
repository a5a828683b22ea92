#include "printing/ProductionList.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>
#include <cmath>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/Grid.h"
#include "base/Numeric.h"
#include "base/ServerWaits.h"
#include "catalogue/CatalogueNames.h"
#include "engine/RowSize.h"
#include "engine/CuttingList.h"
#include "engine/Engine.h"
#include "engine/ItemCode.h"
#include "printing/ClsQrCode.h"

namespace qv::printing {

namespace {

using engine::CutPiece;

// A step of the staging on the clerk's bar: every `every`-th of maximum, and the last.
void report(const ProductionInput &in, int value, int maximum, const QString &label, int every = 1)
{
    if (in.progress && (value % every == 0 || value == maximum)) in.progress(value, maximum, label);
}

// A 16-bit whole number of a piece (counts and bar lengths): 13 when the run did not reach it,
// 6 when it does not fit.
int whole16(const std::optional<double> &v, int ino, const char *what)
{
    if (!v) throw QvError(err::TypeMismatch, QStringLiteral("cutting list row %1: no %2").arg(ino).arg(QLatin1String(what)));
    const double w = std::trunc(*v);
    if (w < -32768 || w > 32767) throw QvError(err::Overflow, QStringLiteral("cutting list row %1: %2").arg(ino).arg(QLatin1String(what)));
    return int(w);
}
int countOf(const CutPiece &p, int ino)
{
    return whole16(p.count ? std::optional<double>(double(*p.count)) : std::nullopt, ino, "count");
}
int barLengthOf(const CutPiece &p, int ino)
{
    return whole16(p.barLength ? std::optional<double>(p.barLength->toDouble()) : std::nullopt, ino, "bar length");
}

// A piece whose listing failed part way has no figures to print.
void requireListed(const CutPiece &p, int ino)
{
    if (!p.listed() || (!p.glass && !p.alNo))
        throw QvError(err::TypeMismatch, QStringLiteral("cutting list row %1 was not listed in full").arg(ino));
}

QString lengthText(qint64 packed, int multX)
{
    return formatPlain(double(packed) / double(multX <= 0 ? 1 : multX));
}

// Pictures read once per key, falling back to Report/default.jpg.
class PictureCache {
public:
    PictureCache(QString companyDb, QString programDir) : db_(std::move(companyDb)), dir_(std::move(programDir)) {}
    QByteArray design(const QString &designId)
    {
        return cached(designs_, designId, [&] {
            Recordset rs;
            OpenRecordset(db_, rs, QStringLiteral("select ji_bigimg from jobitem where ji_jobid=?"), {designId});
            return rs.eof() ? QByteArray() : rs.bytes(QStringLiteral("ji_bigimg"));
        });
    }
    // A missing aluinfo row is the fault 3021; an empty picture the default.
    QByteArray profile(qint64 alNo)
    {
        return cached(profiles_, QString::number(alNo), [&] {
            Recordset rs;
            OpenRecordset(db_, rs, QStringLiteral("select al_bgimg from aluinfo where al_no=?"), {alNo});
            if (rs.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("no aluinfo row %1").arg(alNo));
            return rs.bytes(QStringLiteral("al_bgimg"));
        });
    }
    QByteArray fallback()
    {
        if (!fallbackRead_) {
            fallback_ = ReportFolderPicture(dir_, QStringLiteral("default.jpg"));
            fallbackRead_ = true;
        }
        return fallback_;
    }

private:
    template <typename Read>
    QByteArray cached(QHash<QString, QByteArray> &cache, const QString &key, Read read)
    {
        const auto it = cache.constFind(key);
        if (it != cache.constEnd()) return *it;
        QByteArray b = read();
        if (b.isEmpty()) b = fallback();
        cache.insert(key, b);
        return b;
    }
    QString db_, dir_;
    QHash<QString, QByteArray> designs_, profiles_;
    QByteArray fallback_;
    bool fallbackRead_ = false;
};

QVariant blob(const QByteArray &b) { return b.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(b); }


// Rows of one staging table, many rows a statement, each statement prepared once: a label run
// writes thousands of rows, and a statement a row cost more than writing the rows. finish()
// writes what is left; rows not finished are not written.
class RowWriter {
public:
    RowWriter(Staging &staging, const QString &table, int columns)
        // 999 bound values a statement: the most every SQLite build takes.
        : db_(staging.db()), table_(Db::checkedIdentifier(table)), columns_(columns), rows_(std::max(1, 999 / columns)),
          full_(db_)
    {
        prepare(full_, rows_);
        pending_.reserve(rows_ * columns_);
    }
    void insert(const QVariantList &values)
    {
        pending_ << values;
        if (pending_.size() == rows_ * columns_) write(full_);
    }
    void finish()
    {
        if (pending_.isEmpty()) return;
        QSqlQuery rest(db_);
        prepare(rest, int(pending_.size() / columns_));
        write(rest);
    }

private:
    void prepare(QSqlQuery &q, int rows)
    {
        const QString one = QLatin1Char('(') + Db::placeholders(columns_) + QLatin1Char(')');
        QStringList all;
        for (int r = 0; r < rows; ++r) all << one;
        if (!q.prepare(QStringLiteral("insert into %1 values%2").arg(table_, all.join(QLatin1Char(',')))))
            throw QvError(err::StatementFailed, q.lastError().text());
    }
    void write(QSqlQuery &q)
    {
        for (qsizetype i = 0; i < pending_.size(); ++i) q.bindValue(int(i), pending_.at(i));
        if (!q.exec()) throw QvError(err::StatementFailed, q.lastError().text());
        pending_.clear();
    }
    QSqlDatabase db_;
    QString table_;
    int columns_, rows_;
    QSqlQuery full_;
    QVariantList pending_;
};

// The item rows, from their records; returns the glass text of each item by its number. A row
// names its design's picture, staged once in jobpicture (numbered in first appearance order) for
// the list that draws it; an extra charge names the fallback picture.
QHash<int, QString> stageItemRows(Staging &staging, PictureCache &pictures, const ProductionInput &in, const JobRows &items)
{
    QHash<int, QString> glassOfItem;
    const GlassNames glassNames(in.companyDb, items);
    std::optional<RowWriter> rows;
    QHash<QString, int> pictureOf;  // design id ("" for the fallback) -> its jobpicture number
    int r = 0;
    for (const job::ItemRow &item : items) {
        ++r;
        report(in, r, int(items.size()), QStringLiteral("เตรียมรายการแบบงาน"), 16);
        const engine::ItemInput &input = item.input;
        const QString &code = input.itemCode;
        QString sizes, glass, design;
        if (engine::itemKindOf(code) != engine::ItemKind::ExtraCharge) {
            sizes = ProductionSizeText(code, in.lengthUnitLabel, in.lengthMultiplierX);
            const std::optional<QString> name = glassNames.of(code);
            if (name && name->isEmpty()) throw QvError(err::NoCurrentRow, QStringLiteral("no glsprice row for item %1").arg(r));
            if (name) glass = *name + QLatin1Char(',');
            design = code.left(8);
        }
        auto picture = pictureOf.constFind(design);
        if (picture == pictureOf.constEnd()) {
            picture = pictureOf.insert(design, int(pictureOf.size()) + 1);
            staging.insert(QStringLiteral("jobpicture"), {*picture, blob(design.isEmpty() ? pictures.fallback() : pictures.design(design))});
        }
        glassOfItem.insert(input.number, glass);
        const QString line = input.userCode + QStringLiteral(" | ") + input.description + QStringLiteral(" ขนาด ") +
                             engine::RowSizeText(input, in.lengthUnitLabel, in.lengthMultiplier) + QLatin1Char(' ') + glass;
        const QVariantList row{r, line, QString(), QVariant(QMetaType(QMetaType::QByteArray)), QString(), sizes, *picture};
        if (!rows) rows.emplace(staging, QStringLiteral("job"), int(row.size()));
        rows->insert(row);
    }
    if (rows) rows->finish();
    return glassOfItem;
}

struct Label {
    QString qrText;
    QVariantList row;  // qrcode's values, the picture's number (index 2) left for the encoder
};

void collectLabels(QList<Label> &labels, const ProductionInput &in, const CutPiece &p, int ino, const QString &glass)
{
    const int count = countOf(p, ino);
    const QString material = p.sheetSize.isEmpty() ? in.refer.head3 : glass;
    for (int j = 1; j <= count; ++j) {
        if (labels.size() >= 32767) throw QvError(err::Overflow, QStringLiteral("label counter"));
        labels.push_back({PieceQrText(p, j, count),
                          {int(labels.size()) + 1, p.itemNo, QVariant(),
                           p.code + QStringLiteral(" : ") + QString::number(j) + QLatin1Char('/') + QString::number(count),
                           material, p.desc, p.design, p.size()}});
    }
}

// The labels' QR pictures, made on a few threads while the caller writes the piece rows: the
// encoder's mask search is most of a label run's time. A job repeats its items, so many pieces
// carry the same text: each distinct text is encoded once and staged once, its labels naming it.
class LabelPictures {
public:
    explicit LabelPictures(const QList<Label> &labels) : labels_(labels), textOf_(size_t(labels.size()))
    {
        QHash<QString, qsizetype> firstOfText;
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const auto it = firstOfText.constFind(labels.at(i).qrText);
            if (it != firstOfText.constEnd()) {
                textOf_[size_t(i)] = *it;
            } else {
                firstOfText.insert(labels.at(i).qrText, distinct_.size());
                textOf_[size_t(i)] = distinct_.size();
                distinct_.push_back(i);
            }
        }
        encoded_.resize(size_t(distinct_.size()));
        const int workers = std::clamp(int(std::thread::hardware_concurrency()), 1, 4);
        for (int w = 1; w < workers && w * 64 < distinct_.size(); ++w) {
            try {
                pool_.emplace_back([this] { work(); });
            } catch (const std::system_error &) {
                break;  // no thread to be had: take() makes the rest on the caller's
            }
        }
    }
    ~LabelPictures()
    {
        next_ = distinct_.size();  // a fault before take(): the helpers stop at their next text
        for (std::thread &t : pool_) t.join();
    }
    // The distinct texts' pictures, in the order of their first label; the calling thread helps
    // with what is left.
    const std::vector<QByteArray> &take()
    {
        work();
        for (std::thread &t : pool_) t.join();
        pool_.clear();
        return encoded_;
    }
    // Label i's picture, by its index in take().
    qsizetype pictureOf(qsizetype label) const { return textOf_[size_t(label)]; }

private:
    void work()
    {
        for (qsizetype k; (k = next_++) < distinct_.size();)
            encoded_[size_t(k)] = ClsQrCode::PngQrCode(labels_.at(distinct_.at(k)).qrText);
    }
    const QList<Label> &labels_;
    std::vector<qsizetype> textOf_;
    QList<qsizetype> distinct_;  // label index of each distinct text
    std::vector<QByteArray> encoded_;
    std::atomic<qsizetype> next_{0};
    std::vector<std::thread> pool_;
};

// A piece row names its profile; the profile's picture is staged once, in producedie, however
// many pieces are cut from it (a label run of a large job wrote megabytes of the same pictures).
void stageCutRows(Staging &staging, PictureCache &pictures, const ProductionInput &in, const std::vector<CutPiece> &pieces,
                  const QHash<int, QString> &glassOfItem)
{
    QList<Label> labels;
    std::vector<QVariantList> rows;
    rows.reserve(pieces.size());
    QList<qint64> profiles;  // first appearance order
    QSet<qint64> seen;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const CutPiece &p = pieces[i];
        report(in, int(i) + 1, int(pieces.size()), QStringLiteral("เตรียมรายการตัด"), 64);
        if (!p.ticked) continue;
        const int ino = int(i) + 1;  // the row of the list that shows it
        requireListed(p, ino);
        QVariant die(QMetaType(QMetaType::LongLong));  // glass: no profile, no picture
        if (!p.glass) {
            pictures.profile(*p.alNo);  // a profile without its aluinfo row is the fault 3021 here
            die = *p.alNo;
            if (!seen.contains(*p.alNo)) {
                seen.insert(*p.alNo);
                profiles << *p.alNo;
            }
        }
        rows.push_back({ino, p.cutOrder, p.itemNo, p.item, p.offcut, p.size(), p.quantity(), p.code, p.sheetSize, p.angle(),
                        p.desc, die, p.cutSize(), engine::CutPieceText(p, engine::CutCol::Count), p.angleValue, p.design});
        if (in.mode == QLatin1String("Q")) collectLabels(labels, in, p, ino, glassOfItem.value(p.itemNo));
    }
    std::optional<LabelPictures> encoding;
    if (!labels.isEmpty()) encoding.emplace(labels);
    if (!rows.empty()) {
        RowWriter produce(staging, QStringLiteral("produce"), int(rows.front().size()));
        for (const QVariantList &row : rows) produce.insert(row);
        produce.finish();
    }
    for (qint64 alNo : profiles) staging.insert(QStringLiteral("producedie"), {alNo, blob(pictures.profile(alNo))});
    if (!encoding) return;
    const std::vector<QByteArray> &qr = encoding->take();
    RowWriter writer(staging, QStringLiteral("qrcode"), int(labels.front().row.size()));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        report(in, int(i) + 1, int(labels.size()), QStringLiteral("เตรียมป้าย QR Code"), 256);
        const qsizetype picture = encoding->pictureOf(i);
        if (qr[size_t(picture)].isEmpty()) throw QvError(err::InvalidValue, QStringLiteral("QR text of label %1 too long").arg(i + 1));
        labels[i].row[2] = picture + 1;
        writer.insert(labels[i].row);
    }
    writer.finish();
    RowWriter codes(staging, QStringLiteral("qrcodepicture"), 2);
    for (size_t k = 0; k < qr.size(); ++k) codes.insert({qint64(k) + 1, qr[k]});
    codes.finish();
}

// One whole-bar row per profile code and spec, in first-appearance order, then its off-cuts.
void stageStockList(Staging &staging, const ProductionInput &in, const std::vector<CutPiece> &pieces)
{
    struct Entry {
        QString code, spec;
        int barLength;
    };
    QList<Entry> entries;
    for (size_t i = 0; i < pieces.size(); ++i) {
        const CutPiece &p = pieces[i];
        if (!p.ticked || p.glass) continue;
        bool seen = false;
        for (const Entry &e : entries) seen = seen || (e.code == p.code && e.spec == p.spec);
        if (!seen) entries.push_back({p.code, p.spec, barLengthOf(p, int(i) + 1)});
    }
    int position = 0;
    for (const Entry &e : entries) {
        const QString column = catalogue::names::stockColumnForSpec(e.spec);  // 100 for a bad spec
        Recordset rs;
        OpenRecordset(in.companyDb, rs,
                      QStringLiteral("select %1 from alustockm where al_code=?").arg(Db::checkedIdentifier(column)), {e.code});
        if (rs.eof()) throw QvError(err::NoCurrentRow, QStringLiteral("no alustockm row for %1").arg(e.code));
        const double stock = rs.numberOr(column, 0);
        const int quantity = stock > 0 && stock <= 32767 ? int(stock) : 100;
        staging.insert(QStringLiteral("stock"), {++position, e.code, e.barLength, quantity});
        if (!catalogue::names::isItemSpec(e.spec)) continue;  // frame lines keep no off-cuts by colour
        OpenRecordset(in.companyDb, rs,
                      QStringLiteral("select as_long,as_amount from alustock where as_code=? and as_thick=? and as_color=? order by as_no"),
                      {e.code, e.spec.right(2), e.spec.left(2)});
        for (; !rs.eof(); rs.moveNext())
            staging.insert(QStringLiteral("stock"), {0, e.code, rs.numberOr(QStringLiteral("as_long")) * in.lengthMultiplier,
                                                     rs.numberOr(QStringLiteral("as_amount"))});
    }
}

}  // namespace

QString ProductionMode(int sortIndex)
{
    static const char *const modes[] = {"J", "T", "Q", "A", "O"};
    return QString::fromLatin1(sortIndex >= 0 && sortIndex < 5 ? modes[sortIndex] : "J");
}

int ProductionRefusal(bool rightDenied, const std::vector<engine::CutPiece> &pieces)
{
    if (rightDenied) return 111;
    // A list of one piece prints; only a list without any piece is missing.
    if (pieces.empty()) return 103;
    return 0;
}

QString PanelSetLabel(int set, int field)
{
    const QString n = QString::number(set);
    switch (field) {
    case 0: return QStringLiteral("W ชุดบานที่ ") + n + QStringLiteral(" = ");
    case 1: return (set == 2 ? QStringLiteral("H สูงชุดบานที่ ") : QStringLiteral("H ชุดบานที่ ")) + n + QStringLiteral(" = ");
    case 2: return QStringLiteral("HT") + n + QStringLiteral(" ช่องบนชุดบานที่ ") + n + QStringLiteral(" = ");
    default: return QStringLiteral("HB") + n + QStringLiteral(" ช่องล่างชุดบานที่ ") + n + QStringLiteral(" = ");
    }
}

QString ProductionSizeText(const QString &itemCode, const QString &unitLabel, int lengthMultiplierX)
{
    qint64 fixed[4] = {0, 0, 0, 0};
    std::array<engine::PanelSetCode, 10> panels{};
    switch (engine::itemKindOf(itemCode)) {
    case engine::ItemKind::Design: {
        const engine::DesignItemCode d = engine::DesignItemCode::unpack(itemCode);
        fixed[0] = d.fixedH1, fixed[1] = d.fixedH2, fixed[2] = d.fixedW1, fixed[3] = d.fixedW2;
        panels = d.panels;
        break;
    }
    default:
        return {};  // gypsum, composite, glass processing, tempered glass and extra charges: no size fields
    }
    QString text;
    auto line = [&](const QString &label, qint64 v, bool first) {
        if (v == 0) return;
        if (!first) text += QLatin1Char('\n');
        text += label + lengthText(v, lengthMultiplierX) + QLatin1Char(' ') + unitLabel;
    };
    line(QStringLiteral("Fix บน/H1 = "), fixed[0], true);
    line(QStringLiteral("Fix ล่าง/H2 = "), fixed[1], false);
    line(QStringLiteral("Fix ซ้าย/W1 = "), fixed[2], false);
    line(QStringLiteral("Fix ขวา/W2 = "), fixed[3], false);
    for (int n = 1; n <= 10; ++n) {
        const engine::PanelSetCode &p = panels[size_t(n - 1)];
        line(PanelSetLabel(n, 0), p.W, false);
        line(PanelSetLabel(n, 1), p.H, false);
        line(PanelSetLabel(n, 2), p.HT, false);
        line(PanelSetLabel(n, 3), p.HB, false);
    }
    return text;
}

QString PieceQrText(const engine::CutPiece &p, int piece, int count)
{
    return QStringLiteral("ชิ้นที่ (") + QString::number(piece) + QLatin1Char('/') + QString::number(count) +
           QStringLiteral(") ") + p.code + QLatin1Char(' ') + p.item + QStringLiteral(" ขนาด ") + p.size() + QLatin1Char(' ') +
           p.angle();
}

QList<ReportRequest> StageProductionList(const ProductionInput &in, const JobRows &items,
                                         const std::vector<engine::CutPiece> &cut)
{
    const LongReads reportReads;  // a report reads longer than a desk's statement may wait
    Staging staging(in.programDir);
    QSqlDatabase db = staging.db();
    db.transaction();
    try {
        for (const char *t : {"produce", "producedie", "job", "jobpicture", "qrcode", "qrcodepicture", "stock"}) staging.clear(QString::fromLatin1(t));
        PictureCache pictures(in.companyDb, in.programDir);
        const QHash<int, QString> glass = stageItemRows(staging, pictures, in, items);
        stageCutRows(staging, pictures, in, cut, glass);
        if (in.mode == QLatin1String("O")) stageStockList(staging, in, cut);
        db.commit();
    } catch (...) {
        db.rollback();
        throw;
    }

    static const QHash<QString, QString> templates = {
        {QStringLiteral("J"), QStringLiteral("rptProducebyjob")},   {QStringLiteral("T"), QStringLiteral("rptProducebytype")},
        {QStringLiteral("Q"), QStringLiteral("rptProducebyLabel")}, {QStringLiteral("A"), QStringLiteral("rptProduce2Machine")},
        {QStringLiteral("O"), QStringLiteral("rptProduce2Optimize")}};
    QList<ReportRequest> out;
    ReportRequest first;
    first.templatePath = ReportTemplatePath(in.programDir, templates.value(in.mode, QStringLiteral("rptProducebyjob")));
    first.parameters = {in.refer.head1, in.refer.head2, in.refer.head3};
    if (in.mode != QLatin1String("Q")) first.parameters << in.accountName;
    out << first;
    if (in.mode == QLatin1String("O")) {
        ReportRequest stock;
        stock.templatePath = ReportTemplatePath(in.programDir, QStringLiteral("rptProduce2Stock"));
        stock.parameters = {in.refer.head1, in.refer.head2, in.refer.head3};
        out << stock;
    }
    return out;
}

QByteArray LastQrLabel(const QString &programDir)
{
    Staging staging(programDir);
    QSqlQuery q(staging.db());
    if (!q.exec(QStringLiteral("select qr_code from qrcodelabel order by qr_no desc limit 1")) || !q.next()) return {};
    return q.value(0).toByteArray();
}

}  // namespace qv::printing
