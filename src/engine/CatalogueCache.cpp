#include "engine/CatalogueCache.h"
#include <QCryptographicHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include "base/Database.h"
#include "base/Errors.h"
#include "base/RecordVersion.h"
#include "engine/TextNumber.h"

namespace qv::engine {

namespace {

// The columns of each table that a read of no rows describes (the server names each column's
// table and type); pictures are left out. A name at the place `known` (a description made the
// same way) has it was found safe then and is not checked again.
QHash<QString, QStringList> DescribedColumns(const Recordset &rs, const QHash<QString, QStringList> &known = {})
{
    QHash<QString, QStringList> columns;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QSqlField f = rs.field(i);
        if (f.metaType().id() == QMetaType::QByteArray)
            continue;
        const QString table = f.tableName().toLower(), name = f.name();
        const auto mine = columns.constFind(table);
        const qsizetype at = mine == columns.constEnd() ? 0 : mine->size();
        const auto before = known.constFind(table);
        const bool vetted = before != known.constEnd() && at < before->size() && before->at(at) == name;
        if (vetted || Db::isSafeIdentifier(name))
            columns[table] << name;
    }
    return columns;
}

// Every column a read describes, in order: what DescribedColumns takes of each.
std::vector<DescribedColumn> HeaderOf(const Recordset &rs)
{
    std::vector<DescribedColumn> header;
    header.reserve(size_t(rs.fieldCount()));
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QSqlField f = rs.field(i);
        header.push_back({f.tableName(), f.name(), f.metaType().id()});
    }
    return header;
}

// Whether a read describes the columns `header` holds.
bool SameHeader(const Recordset &rs, const std::vector<DescribedColumn> &header)
{
    bool same = size_t(rs.fieldCount()) == header.size();
    for (int i = 0; same && i < rs.fieldCount(); ++i) {
        const QSqlField f = rs.field(i);
        const DescribedColumn &b = header[size_t(i)];
        same = f.metaType().id() == b.type && f.name() == b.name && f.tableName() == b.table;
    }
    return same;
}

// The reads of the catalogue tables by the columns found in their description (all of a table
// none was found of).
template <class Tables>
QStringList CatalogueSelects(const Tables &tables, const QHash<QString, QStringList> &columns)
{
    QStringList out;
    for (const auto &t : tables) {
        const QString name = QString::fromLatin1(t.name);
        QStringList list;
        for (const QString &c : columns.value(name))
            list << Db::checkedIdentifier(c);
        if (list.isEmpty())
            list << QStringLiteral("*");
        // A versioned table's rows carry the version they were read at (a column no `*` names),
        // so that a price typed over what a run shows claims the version of the prices it shows.
        for (const VersionedRecord &v : VersionedRecords())
            if (v.table == name)
                list << Db::checkedIdentifier(v.versionColumn());
        out << QStringLiteral("select ") + list.join(QLatin1Char(',')) + QStringLiteral(" from ") + name +
                   QStringLiteral(" order by ") + QString::fromLatin1(t.order);
    }
    return out;
}

// A table's fingerprint, worked out by the server from the columns named: the number of rows, and
// the sum and the exclusive or of each row's CRC-32 and the sum of the CRC-32 of its bytes
// backwards (NULL and the empty text apart, every byte of every value counted). Building each
// row's text costs the server far more than its own checksum of a table (CHECKSUM TABLE, every
// column and NULL counted, which the catalogue tables get), so it is kept for the designs, whose
// pictures a checksum would read. Like the checksums, it is sent before the rows in one round
// trip, so that a change committed between the two makes it older than the rows, never newer: the
// next read then finds it changed and reads the rows again.
QString TableFingerprint(const QString &table, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << QStringLiteral("quote(") + Db::checkedIdentifier(c) + QLatin1Char(')');
    return QStringLiteral("select concat_ws('/',count(*),sum(crc32(r)),bit_xor(crc32(r)),sum(crc32(reverse(r)))) "
                          "from (select concat_ws(char(31),") +
           quoted.join(QLatin1Char(',')) + QStringLiteral(") r from ") + Db::checkedIdentifier(table) +
           QStringLiteral(") x");
}

// The server's checksum of each table named, in the order named.
QString ChecksumStatement(QStringList tables)
{
    for (QString &n : tables)
        n = Db::checkedIdentifier(n);
    return QStringLiteral("checksum table ") + tables.join(QLatin1Char(','));
}

// The checksums of a checksum statement's answer, in its order; empty when a table has none.
QStringList Checksums(Recordset &rs)
{
    QStringList all;
    for (; !rs.eof(); rs.moveNext())
        all << (rs.value(1).isNull() ? QString() : rs.value(1).toString());
    return all.contains(QString()) ? QStringList() : all;
}

// The first value of each of count reads from `from` on (a fingerprint each; empty when none).
QStringList FirstValues(const std::vector<Recordset> &read, size_t from, size_t count)
{
    QStringList out;
    for (size_t i = from; i < from + count; ++i)
        out << (read[i].eof() ? QString() : read[i].value(0).toString());
    return out;
}

// A stock table read whole, in its order.
QString StockSelect(const char *table, const char *order)
{
    return QStringLiteral("select * from ") + QLatin1String(table) + QStringLiteral(" order by ") + QLatin1String(order);
}

}  // namespace

// --- CatalogueCache --------------------------------------------------------------------------

const CatalogueCache::WholeTable CatalogueCache::catalogueTables_[7] = {
    {"aluinfo", "al_no", &CatalogueCache::aluinfo_},       {"partprice", "pt_no", &CatalogueCache::partprice_},
    {"glsprice", "gp_no", &CatalogueCache::glsprice_},     {"glsthick", "gt_no", &CatalogueCache::glsthick_},
    {"glsprocess", "gc_no", &CatalogueCache::glsprocess_}, {"alucolor", "ac_no", &CatalogueCache::alucolor_},
    {"aluthick", "at_no", &CatalogueCache::aluthick_}};

CatalogueCache::CatalogueCache(QString dbName) : dbName_(std::move(dbName)) {}
CatalogueCache::~CatalogueCache() = default;

void CatalogueCache::load(const CatalogueLoadHints &hints)
{
    using Table = WholeTable;
    const auto &tables = catalogueTables_;
    std::vector<StockTable> stock;
    if (hints.barStock)
        stock.insert(stock.end(), {{"alustockm", "al_no", &CatalogueCache::alustockm_},
                                   {"glsstock", "gs_no", &CatalogueCache::glsstock_}});
    if (hints.offcuts)
        stock.insert(stock.end(), {{"alustock", "as_no", &CatalogueCache::alustock_},
                                   {"aluplus", "al_plus", &CatalogueCache::aluplus_}});
    // The statements that never change, made once: every run's check sends them.
    static const QStringList names = [] {
        QStringList out;
        for (const Table &t : catalogueTables_)
            out << QString::fromLatin1(t.name);
        return out;
    }();
    // The columns of the catalogue tables without their pictures come from a read of no rows that
    // names every table (the server describes each column with its table and type).
    static const QString describe = QStringLiteral("select * from ") + names.join(QLatin1Char(',')) + QStringLiteral(" limit 0");
    const CatalogueCache *previous = hints.previous;
    heldStock_ = previous ? previous->heldStock_ : QHash<QString, HeldStock>();
    // A stock table held with the checksum it was read with is only checked in the round trip;
    // the others come whole with it.
    std::vector<const StockTable *> sentStock;
    QStringList stockSelects;
    for (const StockTable &t : stock) {
        const auto held = heldStock_.constFind(QLatin1String(t.name));
        if (hints.fingerprint && held != heldStock_.constEnd() && !held->sum.isEmpty() && held->rows)
            continue;
        sentStock.push_back(&t);
        stockSelects << StockSelect(t.name, t.order);
    }
    std::vector<Recordset> read;
    // Asked only by a read that the next will be compared with: the server's checksum of each
    // catalogue table, of the pricing defaults and of the stock tables asked for, and the designs'
    // fingerprint (TableFingerprint) by what sameDesigns compares, cheaper than the rows with their
    // pictures.
    static const QStringList checked = names + QStringList{QStringLiteral("maker")};
    static const QString designsFingerprint =
        TableFingerprint(QStringLiteral("jobitem"), {QStringLiteral("ji_no"), QStringLiteral("ji_jobid"),
                                                     QStringLiteral("ji_option"), QStringLiteral("ji_source_md5"),
                                                     QStringLiteral("ji_ruleform")});
    QStringList sums, riders, stockNames;
    for (const StockTable &t : stock)
        stockNames << QString::fromLatin1(t.name);
    if (hints.fingerprint) {
        sums << ChecksumStatement(checked + stockNames);
        riders << designsFingerprint;
    }
    // Takes the answers of the checksums, the designs' fingerprint, the caller's reads and the stock
    // tables sent whole off the front of `read`. A table the server gave no checksum for leaves no
    // fingerprint to compare.
    QHash<QString, QString> stockSums;
    std::vector<std::pair<const StockTable *, Recordset>> stockRead;
    auto takeSums = [&] {
        tableSums_.clear();
        designSums_.clear();
        stockSums.clear();
        if (!sums.isEmpty()) {
            const QStringList all = Checksums(read[0]);
            if (all.size() == checked.size() + stockNames.size()) {
                tableSums_ = all.mid(0, qsizetype(std::size(tables)));
                designSums_ = all.mid(qsizetype(std::size(tables)), 1) + FirstValues(read, 1, 1);
                for (qsizetype i = 0; i < stockNames.size(); ++i)
                    stockSums.insert(stockNames[i], all[checked.size() + i]);
            }
        }
        const size_t at = size_t(sums.size() + riders.size());
        alongside_.clear();
        for (size_t i = 0; i < size_t(hints.alongside.size()); ++i)
            alongside_.push_back(std::move(read[at + i]));
        const size_t stockAt = at + size_t(hints.alongside.size());
        stockRead.clear();
        for (size_t i = 0; i < sentStock.size(); ++i)
            stockRead.emplace_back(sentStock[i], std::move(read[stockAt + i]));
        read.erase(read.begin(), read.begin() + qsizetype(stockAt + sentStock.size()));
    };
    bool done = false, kept = false;
    // A description the same as the last read's names the same columns, found safe then.
    // Takes the columns and the description from it.
    // Compared column by column before anything is copied: it is the same before nearly every run.
    auto describedAgain = [&](const Recordset &rs) {
        const std::vector<DescribedColumn> &before = previous->described_;
        const bool same = SameHeader(rs, before);
        described_ = same ? before : HeaderOf(rs);
        columns_ = same ? previous->columns_ : DescribedColumns(rs, previous->columns_);
    };
    if (previous && !previous->columns_.isEmpty() && previous->tableSums_.size() == qsizetype(std::size(tables))) {
        // The description, the tables' checksums and the stock, in one round trip: when neither
        // the columns nor a checksum moved, the last read's rows are the tables' rows now.
        bool described = false;
        try {
            OpenRecordsets(dbName_, read, QStringList{describe} + sums + riders + hints.alongside + stockSelects);
            ++statements_;
            describedAgain(read[0]);
            described = true;
            read.erase(read.begin());
            takeSums();
            if (columns_ == previous->columns_ && tableSums_ == previous->tableSums_) {
                for (const Table &t : tables) {
                    this->*t.slot = std::make_unique<MemTable>();
                    (this->*t.slot)->copyOf(*(previous->*t.slot));
                }
                kept = done = true;
            }
        } catch (const QvError &) {
            ++statements_;
        }
        if (described && !done) {
            // Changed: the rows by the columns just described, read after the fingerprints that
            // came with the description.
            read.clear();
            OpenRecordsets(dbName_, read, CatalogueSelects(tables, columns_));
            ++statements_;
            done = true;
        }
    } else if (previous && !previous->columns_.isEmpty()) {
        // The description and the tables by the columns the last read found, in one round trip:
        // right unless a column was added or dropped since, which the description shows (a
        // dropped one fails the read).
        try {
            OpenRecordsets(dbName_, read,
                           QStringList{describe} + sums + riders + hints.alongside + stockSelects + CatalogueSelects(tables, previous->columns_));
            ++statements_;
            describedAgain(read[0]);
            done = columns_ == previous->columns_;
            read.erase(read.begin());
            takeSums();
        } catch (const QvError &) {
            ++statements_;
        }
    }
    if (!done) {
        Recordset rs;
        OpenRecordset(dbName_, rs, describe);
        ++statements_;
        columns_ = DescribedColumns(rs);
        described_ = HeaderOf(rs);
        read.clear();
        OpenRecordsets(dbName_, read, sums + riders + hints.alongside + stockSelects + CatalogueSelects(tables, columns_));
        ++statements_;
        takeSums();
    }
    takeRead(read, kept ? previous : nullptr);
    takeStock(stock, stockSums, stockRead);
    if (previous) takeDesignsOf(*previous);
}

void CatalogueCache::takeStock(const std::vector<StockTable> &stock, const QHash<QString, QString> &sums,
                               std::vector<std::pair<const StockTable *, Recordset>> &answers)
{
    // Held tables whose checksum moved (or that the server gave none for) are read now, after the
    // checksums: a change committed in between makes the held checksum older than the rows, and
    // the next run reads them again.
    std::vector<const StockTable *> again;
    QStringList selects;
    for (const StockTable &t : stock) {
        const QString name = QString::fromLatin1(t.name);
        if (std::any_of(answers.begin(), answers.end(), [&](const auto &a) { return a.first == &t; }))
            continue;
        const HeldStock held = heldStock_.value(name);
        const QString sum = sums.value(name);
        if (!sum.isEmpty() && sum == held.sum) {
            this->*t.slot = held.rows;
            continue;
        }
        again.push_back(&t);
        selects << StockSelect(t.name, t.order);
    }
    if (!selects.isEmpty()) {
        std::vector<Recordset> read;
        OpenRecordsets(dbName_, read, selects);
        ++statements_;
        for (size_t i = 0; i < again.size(); ++i)
            answers.emplace_back(again[i], std::move(read[i]));
    }
    for (auto &[t, rs] : answers) {
        const QString name = QString::fromLatin1(t->name);
        auto table = std::make_shared<MemTable>();
        table->take(name, rs);
        this->*t->slot = table;
        heldStock_.insert(name, {sums.value(name), std::move(table)});
    }
}

void CatalogueCache::takeDesignsOf(const CatalogueCache &from)
{
    // The next job's first run on the designs the last read holds: while neither a design nor a
    // pricing default moved since that read, those it read are the ones the server holds now (as
    // sameAs takes them), and the run asks the server for none of them again.
    if (designSums_.isEmpty() || designSums_ != from.designSums_) return;
    designs_ = from.designs_;
    // The pricing defaults' rows are copied with their tables, so that nothing here points into
    // a catalogue that may be dropped before this one.
    QHash<const MemTable *, const MemTable *> copied;
    for (const auto &t : from.makers_) {
        auto c = std::make_unique<MemTable>();
        c->copyOf(*t);
        copied.insert(t.get(), c.get());
        makers_.push_back(std::move(c));
    }
    for (auto it = from.makerIndex_.cbegin(); it != from.makerIndex_.cend(); ++it) {
        const CatRow *row = it.value();
        const MemTable *table = row ? copied.value(row->table()) : nullptr;
        makerIndex_.insert(it.key(), table ? table->row(row->index()) : nullptr);
    }
    makerIds_ = from.makerIds_;
}

void CatalogueCache::takeRead(std::vector<Recordset> &read, const CatalogueCache *keptFrom)
{
    const bool kept = keptFrom != nullptr;
    for (size_t i = 0; i < std::size(catalogueTables_) && !kept; ++i) {
        this->*catalogueTables_[i].slot = std::make_unique<MemTable>();
        (this->*catalogueTables_[i].slot)->take(QString::fromLatin1(catalogueTables_[i].name), read[i]);
    }
    designs_.clear();
    designAsked_.clear();
    makers_.clear();
    makerIndex_.clear();
    makerIds_.clear();
    makerAsked_.clear();
    glassIndex2_.clear();
    glassAsked2_.clear();
    glassIndex3_.clear();
    partRubberUseIndex_.clear();
    useGroups_.clear();
    partsByRubber_.clear();
    forgetStock();
    indexed_ = false;
    // Tables kept from the last read have its sizes.
    profileCount_ = kept ? keptFrom->profileCount_ : int(aluinfo_->maxOf(QStringLiteral("al_no")));
    partCount_ = kept ? keptFrom->partCount_ : int(partprice_->maxOf(QStringLiteral("pt_no")));
    loaded_ = true;
}

QStringList CatalogueCache::TableSumsNow(const QString &dbName)
{
    QStringList names;
    for (const WholeTable &t : catalogueTables_)
        names << QString::fromLatin1(t.name);
    Recordset rs;
    OpenRecordset(dbName, rs, ChecksumStatement(names));
    const QStringList sums = Checksums(rs);
    return sums.size() == names.size() ? sums : QStringList();
}

int CatalogueCache::profileCount() const { return profileCount_; }
int CatalogueCache::partCount() const { return partCount_; }

const CatRow *CatalogueCache::profileByNo(double alNo) const
{
    return aluinfo_->row(aluinfo_->findNumber(QStringLiteral("al_no"), alNo));
}

const CatRow *CatalogueCache::profileByField(const QString &alField) const
{
    return aluinfo_->row(aluinfo_->findText(QStringLiteral("al_field"), alField));
}

namespace {
QString joinKeys(std::initializer_list<QString> parts)
{
    QString k;
    for (const QString &p : parts)
        k += CollationKey(p) + QChar(0x1f);
    return k;
}
}  // namespace

void CatalogueCache::buildIndexes() const
{
    if (indexed_)
        return;
    for (int i = 0; i < glsprice_->rowCount(); ++i) {
        const CatRow *r = glsprice_->row(i);
        const QString id = r->textOr(QStringLiteral("gp_id")), msk = r->textOr(QStringLiteral("gp_msktype"));
        const QString k2 = joinKeys({id, msk});
        const QString k3 = joinKeys({id, msk, r->textOr(QStringLiteral("gp_gt_code"))});
        if (!glassIndex2_.contains(k2))
            glassIndex2_.insert(k2, i);
        if (!glassIndex3_.contains(k3))
            glassIndex3_.insert(k3, i);
    }
    for (int i = 0; i < partprice_->rowCount(); ++i) {
        const CatRow *r = partprice_->row(i);
        const double rubber = r->numberOr(QStringLiteral("pt_rubber"), -1e300);
        if (rubber != std::floor(rubber) || std::fabs(rubber) > 9.0e15)
            continue;
        partsByRubber_[qint64(rubber)].push_back(r);
        const QString k = QString::number(qint64(rubber)) + QChar(0x1f) + CollationKey(r->textOr(QStringLiteral("pt_use")));
        if (!partRubberUseIndex_.contains(k))
            partRubberUseIndex_.insert(k, i);
    }
    for (int i = 0; i < aluinfo_->rowCount(); ++i) {
        const CatRow *r = aluinfo_->row(i);
        useGroups_[CollationKey(r->textOr(QStringLiteral("al_usegroup")))].push_back(r);
    }
    // Shortest bar first; rows of the same length stay in record-number order.
    for (auto &members : useGroups_)
        std::stable_sort(members.begin(), members.end(), [](const CatRow *a, const CatRow *b) {
            return a->numberOr(QStringLiteral("al_uncl")) < b->numberOr(QStringLiteral("al_uncl"));
        });
    indexed_ = true;
}

std::vector<const CatRow *> CatalogueCache::useGroupMembers(const QString &useGroup) const
{
    buildIndexes();
    return useGroups_.value(CollationKey(useGroup));
}

const CatRow *CatalogueCache::useGroupMemberForGlass(const QString &useGroup, const QString &thickCode) const
{
    buildIndexes();
    const QString needle = (QStringLiteral(".") + thickCode).toCaseFolded();
    const CatRow *first = nullptr;
    for (const CatRow *r : useGroups_.value(CollationKey(useGroup)))
        if (r->textOr(QStringLiteral("al_usegls")).toCaseFolded().contains(needle) && (!first || r->index() < first->index()))
            first = r;
    return first;
}

const CatRow *CatalogueCache::partByNo(double ptNo) const
{
    return partprice_->row(partprice_->findNumber(QStringLiteral("pt_no"), ptNo));
}

const CatRow *CatalogueCache::partByField(const QString &ptField) const
{
    return partprice_->row(partprice_->findText(QStringLiteral("pt_field"), ptField));
}

const CatRow *CatalogueCache::partByPartNo(const QString &ptPartNo) const
{
    return partprice_->row(partprice_->findText(QStringLiteral("pt_partno"), ptPartNo));
}

const CatRow *CatalogueCache::partByUse(const QString &ptUse) const
{
    return partprice_->row(partprice_->findText(QStringLiteral("pt_use"), ptUse));
}

const CatRow *CatalogueCache::partByRubberAndUse(double rubber, const QString &ptUse) const
{
    if (rubber != std::floor(rubber) || std::fabs(rubber) > 9.0e15)
        return nullptr;
    buildIndexes();
    const QString k = QString::number(qint64(rubber)) + QChar(0x1f) + CollationKey(ptUse);
    return partprice_->row(partRubberUseIndex_.value(k, -1));
}

std::vector<const CatRow *> CatalogueCache::rangeMembers(double rubber, double excludedPartNo) const
{
    std::vector<const CatRow *> out;
    if (rubber != std::floor(rubber) || std::fabs(rubber) > 9.0e15)
        return out;
    buildIndexes();
    for (const CatRow *r : partsByRubber_.value(qint64(rubber))) {
        if (CollationKey(r->textOr(QStringLiteral("pt_use"))) == QLatin1String("0"))
            continue;
        if (r->numberOr(QStringLiteral("pt_partno"), 0) == excludedPartNo)
            continue;
        out.push_back(r);
    }
    return out;
}

const CatRow *CatalogueCache::glassPrice(const QString &gpId, const QString &gpMskType) const
{
    buildIndexes();
    const std::pair<QString, QString> asked{gpId, gpMskType};
    auto known = glassAsked2_.constFind(asked);
    if (known == glassAsked2_.constEnd())
        known = glassAsked2_.insert(asked, glassIndex2_.value(joinKeys({gpId, gpMskType}), -1));
    return glsprice_->row(*known);
}

const CatRow *CatalogueCache::glassPrice(const QString &gpId, const QString &gpMskType, const QString &gtCode) const
{
    buildIndexes();
    return glsprice_->row(glassIndex3_.value(joinKeys({gpId, gpMskType, gtCode}), -1));
}

const CatRow *CatalogueCache::glassThick(const QString &gtCode) const
{
    return glsthick_->row(glsthick_->findText(QStringLiteral("gt_code"), gtCode));
}

const CatRow *CatalogueCache::processByNo(double gcNo) const
{
    return glsprocess_->row(glsprocess_->findNumber(QStringLiteral("gc_no"), gcNo));
}

const CatRow *CatalogueCache::processByCode(const QString &gcCode) const
{
    return glsprocess_->row(glsprocess_->findText(QStringLiteral("gc_code"), gcCode));
}

const CatRow *CatalogueCache::colour(const QString &acId) const
{
    return alucolor_->row(alucolor_->findText(QStringLiteral("ac_id"), acId));
}

const CatRow *CatalogueCache::thickness(const QString &atId) const
{
    return aluthick_->row(aluthick_->findText(QStringLiteral("at_id"), atId));
}

const QByteArray &StoredDesign::sourceMd5() const
{
    if (sourceMd5_.isEmpty())
        sourceMd5_ = QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Md5).toHex();
    return sourceMd5_;
}

namespace {
// A design as its jobitem row holds it, its lines' numbers read once (every item of the design
// reads the same numbers; the copies share them).
StoredDesign storedDesign(const Recordset &rs)
{
    StoredDesign d;
    d.jobId = rs.textOr(QStringLiteral("ji_jobid"));
    d.optionList = rs.textOr(QStringLiteral("ji_option"), QStringLiteral("0"));
    d.options = d.optionList.split(QLatin1Char(','));
    d.source = rs.textOr(QStringLiteral("ji_source"));
    d.ruleForm = ruleFormOf(qint64(rs.numberOr(QStringLiteral("ji_ruleform"))));
    d.lines = parseSource(d.source);
    for (const PieceRecord &line : d.lines)
        line.numbers();
    return d;
}
}  // namespace

const StoredDesign &CatalogueCache::design(const QString &jobId)
{
    if (const auto asked = designAsked_.constFind(jobId); asked != designAsked_.constEnd())
        return **asked;
    const QString key = CollationKey(jobId);
    auto it = designs_.find(key);
    if (it != designs_.end()) {
        designAsked_.insert(jobId, &it->second);
        return it->second;
    }
    Recordset rs;
    OpenRecordset(dbName_, rs,
                  QStringLiteral("select ji_jobid,ji_option,ji_source,ji_ruleform from jobitem where ji_jobid=? order by ji_no"),
                  {jobId});
    ++statements_;
    if (rs.eof())
        throw QvError(err::NoCurrentRow, QStringLiteral("no design ") + jobId);
    const StoredDesign &stored = designs_.emplace(key, storedDesign(rs)).first->second;
    designAsked_.insert(jobId, &stored);
    return stored;
}

const CatRow *CatalogueCache::maker(const QString &mkCod)
{
    if (const auto asked = makerAsked_.constFind(mkCod); asked != makerAsked_.constEnd())
        return *asked;
    const QString key = CollationKey(mkCod);
    auto it = makerIndex_.find(key);
    if (it == makerIndex_.end()) {
        auto t = std::make_unique<MemTable>();
        t->load(dbName_, QStringLiteral("maker"), QStringLiteral("mk_id"), QStringLiteral("mk_cod"), mkCod);
        ++statements_;
        it = makerIndex_.insert(key, t->row(0));
        makerIds_.insert(key, mkCod);
        makers_.push_back(std::move(t));
    }
    makerAsked_.insert(mkCod, it.value());
    return it.value();
}

void CatalogueCache::readDesigns(const QStringList &jobIds)
{
    readDesignsAndMakers(jobIds, true);
}

void CatalogueCache::readDesignsAndMakers(const QStringList &jobIds, bool designs)
{
    QVariantList designIds, makerIds;
    QSet<QString> designKeys, makerKeys;
    for (const QString &id : jobIds) {
        const QString key = CollationKey(id);
        if (designs && designs_.find(key) == designs_.end() && !designKeys.contains(key)) {
            designKeys.insert(key);
            designIds << id;
        }
        if (!makerIndex_.contains(key) && !makerKeys.contains(key)) {
            makerKeys.insert(key);
            makerIds << id;
        }
    }
    try {
        if (designIds.size() > 1) {
            Recordset rs;
            OpenRecordset(dbName_, rs,
                          QStringLiteral("select ji_jobid,ji_option,ji_source,ji_ruleform from jobitem where ji_jobid in (") +
                              Db::placeholders(designIds.size()) + QStringLiteral(") order by ji_no"),
                          designIds);
            ++statements_;
            // The first row of each design, as its own statement would give it.
            for (; !rs.eof(); rs.moveNext()) {
                const QString key = CollationKey(rs.textOr(QStringLiteral("ji_jobid")));
                if (designKeys.contains(key) && designs_.find(key) == designs_.end())
                    designs_.emplace(key, storedDesign(rs));
            }
        }
        if (makerIds.size() > 1) {
            auto t = std::make_unique<MemTable>();
            t->loadWhereIn(dbName_, QStringLiteral("maker"), QStringLiteral("mk_id"), QStringLiteral("mk_cod"), makerIds);
            ++statements_;
            for (int i = 0; i < t->rowCount(); ++i) {
                const CatRow *row = t->row(i);
                const QString key = CollationKey(row->textOr(QStringLiteral("mk_cod")));
                if (makerKeys.contains(key) && !makerIndex_.contains(key)) {
                    makerIndex_.insert(key, row);
                    makerIds_.insert(key, row->textOr(QStringLiteral("mk_cod")));
                }
            }
            makers_.push_back(std::move(t));
        }
    } catch (const QvError &) {
        // Each design is then read alone when its item asks, and reports there.
    }
}

bool CatalogueCache::sameAs(CatalogueCache &fresh) const
{
    if (!loaded_ || !fresh.loaded_ || dbName_ != fresh.dbName_)
        return false;
    for (const WholeTable &t : catalogueTables_)
        if (!(this->*t.slot)->sameAs(*(fresh.*t.slot)))
            return false;
    // No design and no pricing default changed since this catalogue was read: those it read are
    // as it read them.
    if (!designSums_.isEmpty() && designSums_ == fresh.designSums_)
        return true;
    QStringList ids;
    for (const QString &id : makerIds_)
        ids << id;
    try {
        if (!sameDesigns())
            return false;
        // The designs compared above; only the pricing defaults are read whole.
        fresh.readDesignsAndMakers(ids, false);
        for (auto it = makerIndex_.cbegin(); it != makerIndex_.cend(); ++it) {
            const CatRow *mine = it.value();
            const CatRow *theirs = fresh.maker(makerIds_.value(it.key()));
            if (!mine || !theirs ? mine != theirs
                                 : !mine->table()->sameRow(mine->index(), *theirs->table(), theirs->index()))
                return false;
        }
    } catch (const QvError &) {
        return false;  // a design gone, or the server failing now: this run starts afresh
    }
    return true;
}

bool CatalogueCache::sameDesigns() const
{
    if (designs_.empty())
        return true;
    QVariantList ids;
    for (const auto &[key, d] : designs_)
        ids << d.jobId;
    Recordset rs;
    OpenRecordset(dbName_, rs,
                  QStringLiteral("select ji_jobid,ji_option,ji_source_md5,ji_ruleform from jobitem where ji_jobid in (") +
                      Db::placeholders(ids.size()) + QStringLiteral(") order by ji_no"),
                  ids);
    // The first row of each design, as a read of the design gives it.
    QSet<QString> seen;
    for (; !rs.eof(); rs.moveNext()) {
        const QString jobId = rs.textOr(QStringLiteral("ji_jobid"));
        const QString key = CollationKey(jobId);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        const auto it = designs_.find(key);
        if (it == designs_.end())
            continue;
        const StoredDesign &d = it->second;
        if (jobId != d.jobId || rs.textOr(QStringLiteral("ji_option"), QStringLiteral("0")) != d.optionList ||
            rs.textOr(QStringLiteral("ji_source_md5")).toLatin1() != d.sourceMd5() ||
            ruleFormOf(qint64(rs.numberOr(QStringLiteral("ji_ruleform")))) != d.ruleForm)
            return false;
    }
    // A design gone since.
    return seen.size() == qsizetype(designs_.size());
}

void CatalogueCache::forgetStock()
{
    alustockm_.reset();
    alustock_.reset();
    aluplus_.reset();
    glsstock_.reset();
    offcutIndex_.clear();
    offcutAsked_.clear();
    glassStockAsked_.clear();
}

void CatalogueCache::takeNewReads(CatalogueCache &fresh)
{
    forgetStock();
    alustockm_ = std::move(fresh.alustockm_);
    alustock_ = std::move(fresh.alustock_);
    aluplus_ = std::move(fresh.aluplus_);
    glsstock_ = std::move(fresh.glsstock_);
    heldStock_ = fresh.heldStock_;
    // Taken before `fresh` read anything, and this catalogue holds what `fresh` holds.
    tableSums_ = fresh.tableSums_;
    designSums_ = fresh.designSums_;
    alongside_ = std::move(fresh.alongside_);
}

namespace {

// Whether a stock table read now holds what one read before did (both read): the very table when
// the server's checksum found it unchanged since. A table is never changed once read.
bool sameStock(const std::shared_ptr<MemTable> &now, const std::shared_ptr<const MemTable> &before)
{
    return now && before && (now == before || now->sameAs(*before));
}

}  // namespace

CatalogueCache::OffcutStock CatalogueCache::offcutStock() const
{
    return {alustock_, aluplus_};
}

bool CatalogueCache::sameOffcutStock(const OffcutStock &stock) const
{
    return sameStock(alustock_, stock.offcuts) && sameStock(aluplus_, stock.allowance);
}

CatalogueCache::BarStock CatalogueCache::barStock() const
{
    return {alustockm_, glsstock_};
}

bool CatalogueCache::sameBarStock(const BarStock &stock) const
{
    return sameStock(alustockm_, stock.bars) && sameStock(glsstock_, stock.glass);
}

MemTable &CatalogueCache::stockTable(std::shared_ptr<MemTable> &t, const char *table, const char *order)
{
    if (!t) {
        auto loaded = std::make_shared<MemTable>();
        loaded->load(dbName_, QString::fromLatin1(table), QString::fromLatin1(order));
        ++statements_;
        t = std::move(loaded);
    }
    return *t;
}

const CatRow *CatalogueCache::stockBarsByNo(double alNo)
{
    MemTable &t = stockTable(alustockm_, "alustockm", "al_no");
    return t.row(t.findNumber(QStringLiteral("al_no"), alNo));
}

const CatRow *CatalogueCache::stockBarsByField(const QString &alField)
{
    MemTable &t = stockTable(alustockm_, "alustockm", "al_no");
    return t.row(t.findText(QStringLiteral("al_field"), alField));
}

const std::vector<const CatRow *> &CatalogueCache::offcuts(const QString &alField, const QString &thickId,
                                                           const QString &colourId)
{
    static const std::vector<const CatRow *> none;
    const QString asked = alField + QChar(0x1f) + thickId + QChar(0x1f) + colourId;
    if (const auto it = offcutAsked_.constFind(asked); it != offcutAsked_.constEnd())
        return **it;
    MemTable &t = stockTable(alustock_, "alustock", "as_no");
    if (offcutIndex_.isEmpty()) {
        for (int i = 0; i < t.rowCount(); ++i) {
            const CatRow *r = t.row(i);
            offcutIndex_[joinKeys({r->textOr(QStringLiteral("as_field")), r->textOr(QStringLiteral("as_thick")),
                                   r->textOr(QStringLiteral("as_color"))})]
                .push_back(r);
        }
        if (offcutIndex_.isEmpty())
            offcutIndex_.insert(QString(), {});  // read, and empty
    }
    const auto found = offcutIndex_.constFind(joinKeys({alField, thickId, colourId}));
    const std::vector<const CatRow *> *list = found == offcutIndex_.constEnd() ? &none : &*found;
    offcutAsked_.insert(asked, list);
    return *list;
}

const CatRow *CatalogueCache::offcutAllowance()
{
    return stockTable(aluplus_, "aluplus", "al_plus").row(0);
}

const CatRow *CatalogueCache::glassStock(const QString &size)
{
    MemTable &t = stockTable(glsstock_, "glsstock", "gs_no");
    return t.row(t.findText(QStringLiteral("gs_size"), size));
}

const CatRow *CatalogueCache::glassStock(const QString &typeId, const QString &itemNo, const QString &size)
{
    MemTable &t = stockTable(glsstock_, "glsstock", "gs_no");
    const QChar sep(0x1f);
    const QString asked = typeId + sep + itemNo + sep + size;
    if (const auto it = glassStockAsked_.constFind(asked); it != glassStockAsked_.constEnd())
        return *it;
    const CatRow *found = findGlassStock(t, typeId, itemNo, size);
    glassStockAsked_.insert(asked, found);
    return found;
}

const CatRow *CatalogueCache::findGlassStock(const MemTable &t, const QString &typeId, const QString &itemNo,
                                             const QString &size)
{
    const int id = t.columnIndex(QStringLiteral("gs_id")), item = t.columnIndex(QStringLiteral("gs_gp_mark")),
              sheet = t.columnIndex(QStringLiteral("gs_size")), full = t.columnIndex(QStringLiteral("gs_fullsize"));
    if (id < 0 || item < 0 || sheet < 0)
        return nullptr;
    // Texts compare as the company database compares them: case and trailing blanks aside.
    auto same = [](const QVariant &cell, const QString &text) {
        return cell.toString().trimmed().compare(text.trimmed(), Qt::CaseInsensitive) == 0;
    };
    // The item's full sheets of the size first, then its off-cuts of that size.
    int offcut = -1;
    for (int r = 0; r < t.rowCount(); ++r) {
        if (!same(t.cell(r, id), typeId) || !same(t.cell(r, item), itemNo) || !same(t.cell(r, sheet), size))
            continue;
        if (full < 0 || t.cell(r, full).toInt() == 1)
            return t.row(r);
        if (offcut < 0)
            offcut = r;
    }
    return t.row(offcut);
}

}  // namespace qv::engine
