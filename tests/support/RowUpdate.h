#pragma once
// A row read and written back by its primary key, changed columns only, as the data layer's own
// tests need it: the changed columns must still hold what was read, so another user's change in
// between is refused (StatementFailed) and never overwritten. The program writes through its
// stores instead.
#include <QSqlField>
#include <map>
#include "base/Database.h"

namespace qv::test {

class RowUpdate {
public:
    // The first row the read gives; its columns name one table.
    RowUpdate(const QString &dbName, const QString &sql, const QVariantList &binds = {}) : dbName_(dbName)
    {
        OpenRecordset(dbName, read_, sql, binds);
        if (read_.eof()) throw QvError(err::NoCurrentRow);
        row_ = read_.rows().front();
    }

    void setValue(const QString &field, const QVariant &value)
    {
        const int i = read_.fieldIndex(field);
        if (i < 0) throw QvError(err::InvalidArgument, QStringLiteral("no field ") + field);
        changed_[i] = value;
    }

    void update()
    {
        if (changed_.empty()) return;
        QStringList sets, where;
        QVariantList binds;
        QString table;
        for (const auto &[i, value] : changed_) {
            table = read_.field(i).tableName();
            sets << QStringLiteral("`%1`=?").arg(Db::checkedIdentifier(read_.fieldName(i)));
            binds << value;
        }
        Db::checkedIdentifier(table);
        Recordset keys;
        OpenRecordset(dbName_, keys,
                      QStringLiteral("select column_name from information_schema.key_column_usage "
                                     "where table_schema=? and table_name=? and constraint_name='PRIMARY' "
                                     "order by ordinal_position"),
                      {dbName_, table});
        for (; !keys.eof(); keys.moveNext()) {
            const QString col = keys.value(0).toString();
            const int i = read_.fieldIndex(col);
            if (i < 0) throw QvError(err::StatementFailed, QStringLiteral("key column not selected: ") + col);
            where << QStringLiteral("`%1`<=>?").arg(Db::checkedIdentifier(col));
            binds << row_[i];
        }
        if (where.isEmpty()) throw QvError(err::StatementFailed, QStringLiteral("no primary key on ") + table);
        for (const auto &[i, value] : changed_) {
            if (row_[i].typeId() == QMetaType::QByteArray) continue;  // pictures are not compared
            where << QStringLiteral("`%1`<=>?").arg(Db::checkedIdentifier(read_.fieldName(i)));
            binds << row_[i];
        }
        const QString sql = QStringLiteral("update `%1` set %2 where %3")
                                .arg(table, sets.join(QLatin1Char(',')), where.join(QStringLiteral(" and ")));
        if (Db::execute(dbName_, sql, binds) == 0)
            throw QvError(err::StatementFailed, QStringLiteral("row changed or removed by another user"));
        for (const auto &[i, value] : changed_)
            row_[i] = value;
        changed_.clear();
    }

private:
    QString dbName_;
    Recordset read_;
    QVariantList row_;             // the row as last read or written
    std::map<int, QVariant> changed_;
};

}  // namespace qv::test
