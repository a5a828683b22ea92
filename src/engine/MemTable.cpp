// The catalogue's tables as read into memory: rows, their values by column, and the lookups by
// text and number that every item of a run asks.
#include "engine/CatalogueCache.h"
#include <algorithm>
#include <cmath>
#include "base/Database.h"
#include "base/Errors.h"
#include "engine/TextNumber.h"

namespace qv::engine {

namespace {

// A null is refused before the conversion because a null value of a number type can still convert
// to the text "0" and would pass as a real zero. The text is read without regard to locale, so "
// 12.5 " gives 12.5 while "1,200" fails. On failure out keeps what it held, which findNumber and
// maxOf rely on by testing the result first.
bool numericValue(const QVariant &v, double &out)
{
    if (v.isNull())
        return false;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    if (ok)
        out = d;
    return ok;
}

}  // namespace

// Texts compared as the company database's collation does: case and trailing blanks ignored.
QString CollationKey(const QString &s)
{
    // Only blanks at the end go; leading blanks and tabs still count. "Bar  " and "bar" both
    // become "bar", while " bar" stays a different key.
    QString t = s;
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t.toCaseFolded();
}

// --- CatRow ----------------------------------------------------------------------------------

const QVariant &CatRow::value(const QString &column) const
{
    const int c = table_->columnIndex(column);
    if (c < 0)
        throw QvError(err::StatementFailed,
                      QStringLiteral("unknown column %1 in %2").arg(column, table_->name()));
    return table_->cell(index_, c);
}

// Asks about a column without raising, whereas isNull and the readers below raise for a column the
// table lacks.
bool CatRow::has(const QString &column) const { return table_->columnIndex(column) >= 0; }

bool CatRow::isNull(const QString &column) const { return value(column).isNull(); }

// A null is an error here, so use it where the calculation cannot go on without the value; textOr
// is the variant that tolerates null.
QString CatRow::text(const QString &column) const
{
    const QVariant &v = value(column);
    if (v.isNull())
        throw QvError(err::NullValue, QStringLiteral("null %1 in %2").arg(column, table_->name()));
    return v.toString();
}

// The fallback stands in for null only. An empty text is returned as it is, and an unknown column
// still raises.
QString CatRow::textOr(const QString &column, const QString &fallback) const
{
    const QVariant &v = value(column);
    return v.isNull() ? fallback : v.toString();
}

double CatRow::number(const QString &column) const
{
    const int c = table_->columnIndex(column);
    if (c < 0)
        throw QvError(err::StatementFailed,
                      QStringLiteral("unknown column %1 in %2").arg(column, table_->name()));
    double d = 0;
    // The cached conversion says only whether it worked, not why it failed. The slow path below
    // therefore goes back to the cell to tell a null from a text that will not convert, and raises
    // the matching error.
    if (table_->numberAt(index_, c, d))
        return d;
    const QVariant &v = table_->cell(index_, c);
    if (v.isNull())
        throw QvError(err::NullValue, QStringLiteral("null %1 in %2").arg(column, table_->name()));
    return textNumber(v.toString());  // raises the conversion's error
}

double CatRow::numberOr(const QString &column, double fallback) const
{
    const int c = table_->columnIndex(column);
    if (c < 0)
        throw QvError(err::StatementFailed,
                      QStringLiteral("unknown column %1 in %2").arg(column, table_->name()));
    double d = 0;
    // The fallback covers a null as well as a text that is not a plain number, so "abc" yields it
    // without an error. This goes by numericValue and not by textNumber, which number() uses, and
    // each of the two has its own cache.
    return table_->plainNumberAt(index_, c, d) ? d : fallback;
}

// --- MemTable --------------------------------------------------------------------------------

void MemTable::load(const QString &dbName, const QString &table, const QString &orderColumn,
                    const QString &keyColumn, const QVariant &key)
{
    // The name must be set before read(), which hands name_ on to take().
    name_ = table;
    QString sql = QStringLiteral("select * from ") + Db::checkedIdentifier(table);
    QVariantList binds;
    // With no key column the whole table is read. Identifiers cannot be bound as parameters, so
    // they go through checkedIdentifier, while the key's value is bound.
    if (!keyColumn.isEmpty()) {
        sql += QStringLiteral(" where ") + Db::checkedIdentifier(keyColumn) + QStringLiteral("=?");
        binds << key;
    }
    sql += QStringLiteral(" order by ") + Db::checkedIdentifier(orderColumn);
    read(dbName, sql, binds);
}

// Binds one placeholder per key. The rows come back in the order of orderColumn, not in the order
// of the keys, so callers must find a row by its value and not by its key's position.
void MemTable::loadWhereIn(const QString &dbName, const QString &table, const QString &orderColumn,
                           const QString &keyColumn, const QVariantList &keys)
{
    name_ = table;
    read(dbName,
         QStringLiteral("select * from ") + Db::checkedIdentifier(table) + QStringLiteral(" where ") +
             Db::checkedIdentifier(keyColumn) + QStringLiteral(" in (") + Db::placeholders(keys.size()) +
             QStringLiteral(") order by ") +
             Db::checkedIdentifier(orderColumn),
         keys);
}

void MemTable::read(const QString &dbName, const QString &sql, const QVariantList &binds)
{
    Recordset rs;
    OpenRecordset(dbName, rs, sql, binds);
    take(name_, rs);
}

// Replaces the table's whole content. Each cache below holds column positions or row numbers of
// the previous read, so all of them must be emptied together with the rows; one left behind would
// answer with rows of the old data.
void MemTable::take(const QString &table, const Recordset &rs)
{
    name_ = table;
    columns_.clear();
    literalColumns_.clear();
    literalSlots_ = {};
    rowObjs_.clear();
    textIndex_.clear();
    askedIndex_.clear();
    numberIndex_.clear();
    denseNumbers_.clear();
    numbers_ = {};
    plainNumbers_ = {};
    const int n = rs.fieldCount();
    // Names are kept in lower case, which columnIndex counts on when it looks them up.
    for (int i = 0; i < n; ++i)
        columns_.insert(rs.fieldName(i).toLower(), i);
    rows_ = std::make_shared<const std::vector<QVariantList>>(rs.rows());
    rowObjs_.reserve(rows_->size());
    // Each row object keeps a pointer to this table and its row number, so it is tied to this very
    // object and not just to the data.
    for (int i = 0; i < int(rows_->size()); ++i)
        rowObjs_.emplace_back(this, i);
}

void MemTable::copyOf(const MemTable &other)
{
    name_ = other.name_;
    columns_ = other.columns_;
    rows_ = other.rows_;  // the rows are shared, not copied
    // The row objects are built anew instead of taken from other, because those point at other and
    // would do their lookups through it.
    rowObjs_.clear();
    rowObjs_.reserve(rows_->size());
    for (int i = 0; i < int(rows_->size()); ++i)
        rowObjs_.emplace_back(this, i);
}

int MemTable::columnIndex(const QString &column) const
{
    // A literal's text has no allocation of its own (it is never freed nor changed).
    const bool literal = !column.data_ptr().isMutable() && !column.isEmpty();
    LiteralSlot *slot = nullptr;
    if (literal) {
        // The address of the literal picks the slot. Two literals may share one, so address and
        // length are both compared before the slot is believed; a mismatch falls through to the
        // hash, which then refills the slot.
        slot = &literalSlots_[(quintptr(column.constData()) >> 3) % kLiteralSlots];
        if (slot->text == column.constData() && slot->size == column.size())
            return slot->index;
        const auto known = literalColumns_.constFind(column.constData());
        if (known != literalColumns_.constEnd() && known->size == column.size()) {
            *slot = {column.constData(), column.size(), known->index};
            return known->index;
        }
    }
    // The names are kept in lower case, as the callers mostly write them.
    const auto it = columns_.constFind(column);
    // The name is tried as written first, which saves making a lower-case copy; only a miss pays
    // for toLower. An unknown column gives -1.
    const int index = it != columns_.constEnd() ? *it : columns_.value(column.toLower(), -1);
    if (literal) {
        // A miss is remembered too, so asking again for a column the table lacks costs no more
        // than asking for one it has.
        literalColumns_.insert(column.constData(), {column.size(), index});
        *slot = {column.constData(), column.size(), index};
    }
    return index;
}

// Converts a cell on first use and remembers the outcome: state 0 is not tried yet, 1 converted, 2
// refused. A row's arrays are made only when that row is first asked, so untouched rows cost
// little. out is written even when the result is false, and then holds 0, so callers must test the
// result.
template <typename Convert>
bool MemTable::convertedAt(Converted &cache, int row, int col, double &out, Convert convert) const
{
    if (cache.state.size() != rows_->size()) {
        cache.numbers.assign(rows_->size(), {});
        cache.state.assign(rows_->size(), {});
    }
    auto &state = cache.state[size_t(row)];
    auto &nums = cache.numbers[size_t(row)];
    if (state.empty()) {
        state.assign(size_t(columns_.size()), 0);
        nums.assign(size_t(columns_.size()), 0);
    }
    char &st = state[size_t(col)];
    if (st == 0)
        st = convert((*rows_)[size_t(row)][col], nums[size_t(col)]) ? 1 : 2;
    out = nums[size_t(col)];
    return st == 1;
}

bool MemTable::numberAt(int row, int col, double &out) const
{
    return convertedAt(numbers_, row, col, out, [](const QVariant &v, double &n) {
        if (v.isNull())
            return false;
        // The error is turned into false so that the refusal can be cached; CatRow::number raises
        // it again by converting the text itself.
        try {
            n = textNumber(v.toString());
            return true;
        } catch (const QvError &) {
            return false;
        }
    });
}

bool MemTable::plainNumberAt(int row, int col, double &out) const
{
    return convertedAt(plainNumbers_, row, col, out, numericValue);
}

// Looks a text up in two steps: first among the exact texts already asked, then by CollationKey in
// an index built on the column's first use. The first step spares folding the same text again.
// Returns the row number, or -1, and misses are remembered as well.
int MemTable::findText(const QString &column, const QString &value) const
{
    const int c = columnIndex(column);
    if (c < 0)
        throw QvError(err::StatementFailed, QStringLiteral("unknown column %1 in %2").arg(column, name_));
    QHash<QString, int> &asked = askedIndex_[c];
    const auto known = asked.constFind(value);
    if (known != asked.constEnd())
        return *known;
    auto it = textIndex_.find(c);
    if (it == textIndex_.end()) {
        QHash<QString, int> index;
        for (int i = 0; i < int(rows_->size()); ++i) {
            const QVariant &v = (*rows_)[size_t(i)][c];
            if (!v.isNull()) {
                const QString key = CollationKey(v.toString());
                // The first row in load order wins: with "AL-1 " in row 0 and "al-1" in row 1,
                // both texts find row 0.
                if (!index.contains(key))
                    index.insert(key, i);
            }
        }
        it = textIndex_.insert(c, index);
    }
    const int found = it->value(CollationKey(value), -1);
    asked.insert(value, found);
    return found;
}

int MemTable::findNumber(const QString &column, double n) const
{
    const int c = columnIndex(column);
    if (c < 0)
        throw QvError(err::StatementFailed, QStringLiteral("unknown column %1 in %2").arg(column, name_));
    // Fractions and very large values are searched row by row, since the index holds whole numbers
    // only. The limit lies just below 2^53, beyond which a double no longer holds every whole
    // number. A NaN also lands here and finds nothing.
    if (n != std::floor(n) || std::fabs(n) > 9.0e15) {
        for (int i = 0; i < int(rows_->size()); ++i) {
            double d = 0;
            if (numericValue((*rows_)[size_t(i)][c], d) && d == n)
                return i;
        }
        return -1;
    }
    // The list is grown before the reference is taken, as resizing may move its elements.
    if (denseNumbers_.size() <= size_t(c))
        denseNumbers_.resize(size_t(c) + 1);
    DenseNumbers &dense = denseNumbers_[size_t(c)];
    if (!dense.built) {
        QHash<qint64, int> index;
        // These starting values make an empty column dense with a list of length 0, and least
        // drops below 0 only if a negative number is present.
        qint64 least = 0, most = -1;
        for (int i = 0; i < int(rows_->size()); ++i) {
            double d = 0;
            // Of rows with the same number the first is kept, as in findText and in the row-by-row
            // search above.
            if (numericValue((*rows_)[size_t(i)][c], d) && d == std::floor(d) && !index.contains(qint64(d))) {
                index.insert(qint64(d), i);
                least = std::min(least, qint64(d));
                most = std::max(most, qint64(d));
            }
        }
        dense.built = true;
        // Record numbers run from 1 with few gaps: a row by its number is then a plain look into a
        // list, as a run asks for the lines' materials by the thousand.
        if (least >= 0 && most < 4 * qint64(rows_->size()) + 1024) {
            // Gaps hold -1: numbers 1, 2 and 5 make a list of six with slots 0, 3 and 4 at -1. The
            // limit keeps the list in proportion to the table: with 100 rows it is 4 x 100 + 1024
            // = 1424, so a largest number of 1423 is still dense and 1424 goes to the hash.
            dense.rows.assign(size_t(most + 1), -1);
            for (auto i = index.cbegin(); i != index.cend(); ++i)
                dense.rows[size_t(i.key())] = i.value();
            dense.isDense = true;
        } else {
            numberIndex_.insert(c, index);
        }
    }
    if (dense.isDense) {
        const qint64 k = qint64(n);
        // A number outside the list, negative or above the largest, is simply not found.
        return k >= 0 && k < qint64(dense.rows.size()) ? dense.rows[size_t(k)] : -1;
    }
    return numberIndex_.value(c).value(qint64(n), -1);
}

namespace {

// Two rows as read: the same values, and NULL where the other has NULL. QVariant's own equality
// takes an empty price (a NULL decimal) for 0, which a calculation reads differently (error 94).
bool sameValues(const QVariantList &a, const QVariantList &b)
{
    if (a.size() != b.size())
        return false;
    if (a.constData() == b.constData())
        return true;  // one read shared
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].isNull() != b[i].isNull() || a[i] != b[i])
            return false;
    return true;
}

}  // namespace

// Rows are compared in order, so the same rows read in another order count as different.
bool MemTable::sameAs(const MemTable &other) const
{
    if (name_ != other.name_ || columns_ != other.columns_)
        return false;
    // Rows of the same read (a table kept from an earlier read and the copies made of it) are
    // the same rows: a table is never changed once read.
    return rows_ == other.rows_ ||
           std::equal(rows_->begin(), rows_->end(), other.rows_->begin(), other.rows_->end(), sameValues);
}

// A row number out of range gives false, so a -1 from a lookup can be passed in directly. Table
// names are not compared here, unlike in sameAs.
bool MemTable::sameRow(int row, const MemTable &other, int otherRow) const
{
    return columns_ == other.columns_ && row >= 0 && row < rowCount() && otherRow >= 0 &&
           otherRow < other.rowCount() && sameValues((*rows_)[size_t(row)], (*other.rows_)[size_t(otherRow)]);
}

// The maximum starts at 0, so an empty table, a column of nulls or one of negative numbers all
// give 0. An unknown column gives 0 as well instead of raising as the lookups do. Fractions are
// cut off: 12.9 counts as 12.
qint64 MemTable::maxOf(const QString &column) const
{
    const int c = columnIndex(column);
    qint64 m = 0;
    if (c < 0)
        return 0;
    for (const QVariantList &r : *rows_) {
        double d = 0;
        if (numericValue(r[c], d))
            m = std::max(m, qint64(d));
    }
    return m;
}

}  // namespace qv::engine
