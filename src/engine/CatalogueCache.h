#pragma once
// The catalogue as one calculation run sees it: every row of the catalogue tables the engine
// reads (profiles, parts, glass items, glass thicknesses, processes, colours, thicknesses) is read
// once when the run starts, and the designs and pricing defaults once per design, over the one
// connection of the company database. The job window keeps it for its next run while the company
// database holds the same (RunMemory). Lookups then answer from memory exactly as the single-row
// queries of the calculation would: the same row (the first by record number where several
// match), a missing row as "no row", a column the table does not have as a rejected statement
// (-2147217900), a NULL read as a number as error 94.
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>
#include "engine/PieceRecord.h"

namespace qv {
class Recordset;
}

namespace qv::engine {

class MemTable;

// Texts compared as the company database's collation does: case and trailing blanks ignored.
QString CollationKey(const QString &s);

// One row of a catalogue table.
class CatRow {
public:
    CatRow(const MemTable *table, int index) : table_(table), index_(index) {}
    // Raw value; QvError(-2147217900) for a column the table does not have.
    const QVariant &value(const QString &column) const;
    bool has(const QString &column) const;
    bool isNull(const QString &column) const;
    // Text (NULL: 94); textOr gives the fallback for NULL.
    QString text(const QString &column) const;
    QString textOr(const QString &column, const QString &fallback = QString()) const;
    // Number: NULL gives 94, a text that is not a number 13.
    double number(const QString &column) const;
    // Number when the value is numeric, otherwise the fallback (NULL, empty, text).
    double numberOr(const QString &column, double fallback = 0) const;
    int index() const { return index_; }
    const MemTable *table() const { return table_; }

private:
    const MemTable *table_;
    int index_;
};

// A table read whole: column names (lower case) and rows in record-number order.
class MemTable {
public:
    // select * from table [where keyColumn = ?] order by orderColumn.
    void load(const QString &dbName, const QString &table, const QString &orderColumn,
              const QString &keyColumn = QString(), const QVariant &key = QVariant());
    // select * from table where keyColumn in (keys) order by orderColumn.
    void loadWhereIn(const QString &dbName, const QString &table, const QString &orderColumn,
                     const QString &keyColumn, const QVariantList &keys);
    int columnIndex(const QString &column) const;  // -1 when absent
    int rowCount() const { return int(rows_->size()); }
    const QVariant &cell(int row, int col) const { return (*rows_)[size_t(row)][col]; }
    const CatRow *row(int i) const { return i < 0 || i >= int(rowObjs_.size()) ? nullptr : &rowObjs_[size_t(i)]; }
    const QString &name() const { return name_; }
    // First row (in record-number order) whose column equals the text as the company database
    // compares texts (case and trailing blanks ignored); -1 when none.
    int findText(const QString &column, const QString &value) const;
    // First row whose whole-number column equals n; -1 when none.
    int findNumber(const QString &column, double n) const;
    // Largest value of a whole-number column (0 for an empty table).
    qint64 maxOf(const QString &column) const;
    // A cell as a number, converted once: false when the cell is NULL or not a number.
    bool numberAt(int row, int col, double &out) const;
    // The same for CatRow::numberOr, whose text must be a plain decimal (blanks around it allowed).
    bool plainNumberAt(int row, int col, double &out) const;
    // Whether the other table was read with the same columns and holds the same rows.
    bool sameAs(const MemTable &other) const;
    // Whether row `row` here and row `otherRow` of the other table hold the same columns and values.
    bool sameRow(int row, const MemTable &other, int otherRow) const;

    // The rows of a recordset read elsewhere (several tables read in one round trip).
    void take(const QString &table, const Recordset &rs);
    // The same table as `other` holds (its rows shared), with lookups of its own.
    void copyOf(const MemTable &other);

private:
    void read(const QString &dbName, const QString &sql, const QVariantList &binds);
    QString name_;
    QHash<QString, int> columns_;
    // Answers of columnIndex for names written as literals, by the literal's address: their text
    // lives as long as the program, and rows are read by such names thousands of times a run.
    struct LiteralColumn {
        qsizetype size;
        int index;
    };
    mutable QHash<const void *, LiteralColumn> literalColumns_;
    // The latest answers by the literal's address, in front of that hash: a run asks the same few
    // dozen names of a table over and over.
    struct LiteralSlot {
        const void *text = nullptr;
        qsizetype size = 0;
        int index = -1;
    };
    static constexpr size_t kLiteralSlots = 128;
    mutable std::array<LiteralSlot, kLiteralSlots> literalSlots_{};
    // Shared by the copies of a table (copyOf), which compare the same without a look at a value.
    std::shared_ptr<const std::vector<QVariantList>> rows_ = std::make_shared<const std::vector<QVariantList>>();
    std::vector<CatRow> rowObjs_;
    // Lookup indexes by column, built on first use: the first row of each value.
    mutable QHash<int, QHash<QString, int>> textIndex_;
    // Answers of findText by the text as asked (the same text always gets the same row).
    mutable QHash<int, QHash<QString, int>> askedIndex_;
    mutable QHash<int, QHash<qint64, int>> numberIndex_;
    // The same by column as a list by the number, when the numbers are few and none negative.
    struct DenseNumbers {
        bool built = false, isDense = false;
        std::vector<int> rows;
    };
    mutable std::vector<DenseNumbers> denseNumbers_;
    // Cells converted to numbers on first use, per row: 0 not yet, 1 a number, 2 not a number;
    // one set for each of the two readings.
    struct Converted {
        std::vector<std::vector<double>> numbers;
        std::vector<std::vector<char>> state;
    };
    template <typename Convert>
    bool convertedAt(Converted &cache, int row, int col, double &out, Convert convert) const;
    mutable Converted numbers_;
    mutable Converted plainNumbers_;
};

struct StoredDesign {
    QString jobId;
    QString optionList;                    // ji_option
    QStringList options;                   // ji_option split at ","
    QString source;                        // ji_source as stored
    std::vector<PieceRecord> lines;        // ji_source, line k at k-1
    RuleForm ruleForm = kRuleForm;         // ji_ruleform
    // MD5 of the source as the server keeps it (ji_source_md5), made on first ask.
    const QByteArray &sourceMd5() const;

private:
    mutable QByteArray sourceMd5_;
};

class CatalogueCache;

// A column as a description of the catalogue tables gives it: all that decides which columns are
// read (pictures are not).
struct DescribedColumn {
    QString table, name;
    int type = 0;
};

// What a catalogue read may take from the read before it, and the stock tables a run will ask for,
// read in the same round trip as the catalogue tables (or, asked with a fingerprint, taken from the
// reads before when the server's checksum of the table is the one they were read with).
struct CatalogueLoadHints {
    // Its column lists are sent with the tables' own description, so that the tables come in the
    // same round trip; the lists are read again first when the description differs.
    const CatalogueCache *previous = nullptr;
    bool barStock = false;  // alustockm and glsstock (the material lists)
    bool offcuts = false;   // alustock and aluplus (the cutting list)
    // The server's fingerprint of the catalogue tables with the read, so that the next read
    // (given this one as `previous`) may take the rows from it instead of reading them again; and
    // of the designs and pricing defaults, so that sameAs need not ask for those it holds.
    bool fingerprint = false;
    // Reads of the caller's own sent in the same round trip: selects that take no values (see
    // OpenRecordsets). Their answers are in alongside() after the load; none when it failed.
    QStringList alongside;
};

class CatalogueCache {
public:
    explicit CatalogueCache(QString dbName);
    ~CatalogueCache();
    const QString &dbName() const { return dbName_; }

    // Reads the catalogue tables: their columns, then every table in one round trip.
    void load(const CatalogueLoadHints &hints = {});
    bool loaded() const { return loaded_; }

    // Sizes of the job-wide lists: largest al_no and pt_no.
    int profileCount() const;
    int partCount() const;

    // Each returns nullptr when no row matches (callers raise 3021 where the value is needed).
    const CatRow *profileByNo(double alNo) const;
    const CatRow *profileByField(const QString &alField) const;
    // Members of a use group, shortest bar first (then by al_no).
    std::vector<const CatRow *> useGroupMembers(const QString &useGroup) const;
    // First member (by al_no) whose al_usegls holds "." + thickness code.
    const CatRow *useGroupMemberForGlass(const QString &useGroup, const QString &thickCode) const;

    const CatRow *partByNo(double ptNo) const;
    const CatRow *partByField(const QString &ptField) const;
    const CatRow *partByPartNo(const QString &ptPartNo) const;
    const CatRow *partByUse(const QString &ptUse) const;                         // any sub-group
    const CatRow *partByRubberAndUse(double rubber, const QString &ptUse) const;
    // Members of a sub-group for a range choice: pt_use not "0", pt_rubber = code and
    // pt_partno (as a number, a text counting as 0) other than the definition's code, by pt_no.
    std::vector<const CatRow *> rangeMembers(double rubber, double excludedPartNo) const;

    const CatRow *glassPrice(const QString &gpId, const QString &gpMskType) const;
    const CatRow *glassPrice(const QString &gpId, const QString &gpMskType, const QString &gtCode) const;
    const CatRow *glassThick(const QString &gtCode) const;
    const CatRow *processByNo(double gcNo) const;
    const CatRow *processByCode(const QString &gcCode) const;
    const CatRow *colour(const QString &acId) const;
    const CatRow *thickness(const QString &atId) const;

    // The design (jobitem) and its pricing defaults (maker): read on first use, then kept.
    // QvError(3021) when the design has no jobitem row; maker() returns nullptr without a row.
    const StoredDesign &design(const QString &jobId);
    const CatRow *maker(const QString &mkCod);
    // Reads the designs and pricing defaults of these design ids that are not read yet, one
    // statement for the designs and one for the defaults, instead of two per design. An id the
    // answer does not name, and any failure here, is left to design() and maker(), which then read
    // it alone and report what they find as before.
    void readDesigns(const QStringList &jobIds);

    // Stock tables, read on first use and then kept for the run (one statement each).
    const CatRow *stockBarsByNo(double alNo);                 // alustockm
    const CatRow *stockBarsByField(const QString &alField);   // alustockm
    // Off-cuts of a profile key, thickness and colour, in as_no order (alustock).
    const std::vector<const CatRow *> &offcuts(const QString &alField, const QString &thickId, const QString &colourId);
    // The row of aluplus (nullptr when the table is empty).
    const CatRow *offcutAllowance();
    // First glsstock row (by gs_no) of a standard sheet size.
    const CatRow *glassStock(const QString &size);
    // The stock row of one glass item (type id, item number within the type) and sheet size.
    const CatRow *glassStock(const QString &typeId, const QString &itemNo, const QString &size);

    // The server's checksum of each catalogue table, taken with the read (a load asked for its
    // fingerprint), in table order; empty when none was taken.
    const QStringList &tableSums() const { return tableSums_; }
    // The same checksums of the company's catalogue tables as they are now, one statement; empty
    // when the server gives none for a table.
    static QStringList TableSumsNow(const QString &dbName);

    // Statements sent since construction (for the benchmark's round trips).
    int statements() const { return statements_; }
    // The answers of the load's alongside reads, in their order.
    std::vector<Recordset> &alongside() { return alongside_; }

    // Whether `fresh`, loaded just now, holds everything this catalogue read: the same catalogue
    // tables, and the same designs and pricing defaults of every design this one has read (fresh
    // reads those now). The stock tables are not compared: see forgetStock.
    bool sameAs(CatalogueCache &fresh) const;
    // Drops the stock tables, so that they are read again when next asked: stock moves with every
    // sale, and a kept catalogue must not hold on to it (a load takes a held table again only
    // when the server's checksum of it is the one it was read with).
    void forgetStock();
    // A kept catalogue that sameAs found holding what `fresh` holds goes on with what only a read
    // made now knows: drops its stock tables and takes those `fresh` has read, the fingerprints
    // `fresh` was read with and the answers of its alongside reads.
    void takeNewReads(CatalogueCache &fresh);
    // The off-cut stock this catalogue holds (alustock and aluplus) as it was read,
    // and whether it holds the same now: what a cutting list's off-cut texts were made of.
    struct OffcutStock {
        std::shared_ptr<const MemTable> offcuts, allowance;
    };
    OffcutStock offcutStock() const;
    bool sameOffcutStock(const OffcutStock &stock) const;
    // The same of the bar and glass sheet stock (alustockm and glsstock): what a material list's
    // stock texts were made of.
    struct BarStock {
        std::shared_ptr<const MemTable> bars, glass;
    };
    BarStock barStock() const;
    bool sameBarStock(const BarStock &stock) const;

private:
    QString dbName_;
    bool loaded_ = false;
    int statements_ = 0;
    int profileCount_ = 0, partCount_ = 0;
    std::unique_ptr<MemTable> aluinfo_, partprice_, glsprice_, glsthick_, glsprocess_, alucolor_,
        aluthick_;
    QHash<QString, QStringList> columns_;  // the columns read of each catalogue table
    std::vector<DescribedColumn> described_;  // the description they were found in
    // The server's checksum of each catalogue table, taken with the read (see load), in table
    // order; empty when none was asked for or the server gave none.
    QStringList tableSums_;
    // The checksum of the pricing defaults (maker) and the fingerprint of the designs (jobitem),
    // taken before any of them is read: while both stay the same, every design and default read
    // since is as read.
    QStringList designSums_;
    std::vector<Recordset> alongside_;
    // A table read whole: its name, the column it is read in order of, and where it is kept.
    struct WholeTable {
        const char *name, *order;
        std::unique_ptr<MemTable> CatalogueCache::*slot;
    };
    static const WholeTable catalogueTables_[7];  // read by load and compared by sameAs
    // A stock table: read whole like those, and shared by the reads that find it unchanged.
    struct StockTable {
        const char *name, *order;
        std::shared_ptr<MemTable> CatalogueCache::*slot;
    };
    // What load read: the catalogue tables' rows (unless kept from the last read, keptFrom);
    // everything found from the last read is forgotten.
    void takeRead(std::vector<Recordset> &read, const CatalogueCache *keptFrom);
    // The stock tables a load asked for: each taken from what the last reads held when the
    // server's checksum of it is the one it was read with (`sums`, by table), read now otherwise
    // (`answers`: those whose rows came with the checksums).
    void takeStock(const std::vector<StockTable> &stock, const QHash<QString, QString> &sums,
                   std::vector<std::pair<const StockTable *, Recordset>> &answers);
    // Node-based, so that the entries stay where they are while others are added.
    std::unordered_map<QString, StoredDesign> designs_;
    // The designs, makers and glass rows by the texts as asked: every item of a run asks again.
    QHash<QString, const StoredDesign *> designAsked_;
    QHash<QString, const CatRow *> makerAsked_;
    mutable QHash<std::pair<QString, QString>, int> glassAsked2_;
    // Indexes of the composite lookups, built on first use.
    mutable QHash<QString, int> glassIndex2_, glassIndex3_, partRubberUseIndex_;
    mutable QHash<QString, std::vector<const CatRow *>> useGroups_;
    mutable QHash<qint64, std::vector<const CatRow *>> partsByRubber_;
    mutable bool indexed_ = false;
    void buildIndexes() const;
    std::vector<std::unique_ptr<MemTable>> makers_;
    // Whether the company database holds the designs this catalogue read as it read them: their
    // option lists and their sources by the MD5 the server keeps, not the sources themselves.
    bool sameDesigns() const;
    // The designs and pricing defaults `from` read, as this catalogue's own.
    void takeDesignsOf(const CatalogueCache &from);
    // readDesigns, or (designs false) the pricing defaults alone.
    void readDesignsAndMakers(const QStringList &jobIds, bool designs);
    std::shared_ptr<MemTable> alustockm_, alustock_, aluplus_, glsstock_;
    MemTable &stockTable(std::shared_ptr<MemTable> &t, const char *table, const char *order);
    // Each stock table as last read with a checksum, by name, and that checksum (taken before its
    // rows): handed from read to read, so that a run whose checksum of a table is the same takes
    // its rows from here instead of reading them again. Not the run's stock until a load finds so.
    struct HeldStock {
        QString sum;
        std::shared_ptr<MemTable> rows;
    };
    QHash<QString, HeldStock> heldStock_;
    static const CatRow *findGlassStock(const MemTable &t, const QString &typeId, const QString &itemNo,
                                        const QString &size);
    QHash<QString, std::vector<const CatRow *>> offcutIndex_;
    QHash<QString, const std::vector<const CatRow *> *> offcutAsked_;  // by the ids as asked
    // Answers of glassStock(type, item, size) by the texts as asked: every glass line of a job
    // asks, and the answer is a walk through the whole stock table.
    QHash<QString, const CatRow *> glassStockAsked_;
    QHash<QString, const CatRow *> makerIndex_;  // mk_cod (folded) -> its first row, nullptr none
    QHash<QString, QString> makerIds_;           // the same keys -> the id as first asked
};

}  // namespace qv::engine
