#include "parties/Credit.h"

#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/Numeric.h"
#include "base/ServerWaits.h"

#include "base/NamedMessage.h"
#include "base/NumberKind.h"
#include "base/RecordVersion.h"

namespace qv::parties {

namespace {

constexpr int HighestNumber = 32767;  // the record number is a 16-bit whole number

// The reporter as the login may see it; a NULL login never matches, and case counts.
const QString ListColumns = QStringLiteral(
    "select cd_no,cd_name,cd_money,"
    "case when cd_login is not null and binary cd_login = binary ? then cd_regis else ? end as reporter,"
    "left(cd_date,10) as shown_date from db2credit");

}  // namespace

std::vector<CreditListRow> ListCredit(const QString &accountDb, const QString &loginName,
                                      const std::optional<QString> &search)
{
    const LongReads bigList;  // the whole history: a list may read longer than a desk's statement may wait
    Recordset rs;
    if (search) {
        const QString like = QStringLiteral("%") + *search + QStringLiteral("%");
        OpenRecordset(accountDb, rs, ListColumns + QStringLiteral(" where cd_name like ? or cd_shop like ? order by cd_no"),
                      {loginName, MaskedReporter, like, like});
    } else {
        OpenRecordset(accountDb, rs, ListColumns + QStringLiteral(" order by cd_no"), {loginName, MaskedReporter});
    }
    std::vector<CreditListRow> out;
    for (; !rs.eof(); rs.moveNext()) {
        CreditListRow r;
        r.number = int(rs.integer(QStringLiteral("cd_no")));
        r.name = rs.textOr(QStringLiteral("cd_name"));
        r.amount = formatMoney(rs.numberOr(QStringLiteral("cd_money")));
        r.reporter = rs.textOr(QStringLiteral("reporter"));
        r.date = rs.textOr(QStringLiteral("shown_date"));
        out.push_back(r);
    }
    return out;
}

CreditEntry ReadCredit(const QString &accountDb, int number)
{
    Recordset rs;
    OpenPickedRecord(accountDb, rs,
                     QStringLiteral("select cd_no,cd_name,cd_shop,cd_add,cd_tell,cd_detail,cd_money,cd_login,cd_version "
                                    "from db2credit where cd_no=?"),
                     {number}, QStringLiteral("ประวัติผู้ว่าจ้าง %1").arg(number));
    CreditEntry e;
    e.number = number;
    e.name = rs.textOr(QStringLiteral("cd_name"));
    e.shop = rs.textOr(QStringLiteral("cd_shop"));
    e.address = rs.textOr(QStringLiteral("cd_add"));
    e.phone = rs.textOr(QStringLiteral("cd_tell"));
    e.detail = rs.textOr(QStringLiteral("cd_detail"));
    e.amount = formatMoney(rs.numberOr(QStringLiteral("cd_money")));
    e.login = rs.textOr(QStringLiteral("cd_login"));
    e.version = rs.integer(QStringLiteral("cd_version"));
    return e;
}

QByteArray CreditPicture(const QString &accountDb, int number)
{
    return Db::scalar(accountDb, QStringLiteral("select cd_image from db2credit where cd_no=?"), {number}).toByteArray();
}

std::optional<double> CreditAmount(const QString &text)
{
    // Money, read by its kind: a comma only as thousands grouping ("1,5" is no amount, not 15).
    const auto v = ReadTyped(KindSpec(NumberKind::Money), text);
    return v ? std::optional<double>(v->value) : std::nullopt;
}

int SaveCredit(const QString &accountDb, const CreditEntry &e, const QString &loginName, const QString &reporter,
               const QByteArray &picture)
{
    WriteToken press;
    return SaveCredit(accountDb, e, loginName, reporter, picture, press);
}

int SaveCredit(const QString &accountDb, const CreditEntry &e, const QString &loginName, const QString &reporter,
               const QByteArray &picture, WriteToken &token, qint64 *version, const QString &savedBy)
{
    const auto amount = CreditAmount(e.amount);
    if (!amount)
        throw NamedError(err::TypeMismatch, QStringLiteral("ยอดเงิน: ") + KindExpects(KindSpec(NumberKind::Money)), QString(),
                         QStringLiteral("credit amount '%1'").arg(e.amount));
    if (picture.size() > MaxProfilePictureBytes)
        throw QvError(err::ValueDoesNotFit, QStringLiteral("picture of %1 bytes").arg(picture.size()));
    const QString stamp = QStringLiteral("date_format(curdate(),'%Y-%m-%d %H:%i:%s')");
    int number = e.number;
    StoreContent content;
    content << qint64(e.number) << e.version << e.name << e.shop << e.address << e.phone << e.detail << *amount << loginName << reporter
            << picture;
    const StoreOutcome stored = RunStore(token, accountDb, StoreKind::CreditEntry, content, [&] {
        number = e.number;
        if (number == 0) {
            const qint64 next =
                NextFreeKey(accountDb, {.table = QStringLiteral("db2credit"), .column = QStringLiteral("cd_no"), .lock = true});
            if (next > HighestNumber)
                throw QvError(err::Overflow, QStringLiteral("credit number past %1").arg(HighestNumber));
            number = int(next);
            Db::execute(accountDb,
                        QStringLiteral("insert into db2credit (cd_no,cd_name,cd_shop,cd_add,cd_tell,cd_detail,cd_image,cd_date,"
                                       "cd_regis,cd_login,cd_money) values (?,?,?,?,?,?,'',") + stamp + QStringLiteral(",?,?,?)"),
                        {number, e.name, e.shop, e.address, e.phone, e.detail, reporter, loginName, *amount});
        } else {
            // Whether the login added it, as the server compares them (a NULL login never matches, and
            // case counts); the entry is held until the commit.
            const QVariant owner = Db::scalar(
                accountDb, QStringLiteral("select cd_login is not null and binary cd_login = binary ? from db2credit where cd_no=? for update"),
                {loginName, number});
            // Deleted since the window read it: named as the window shows it, and nothing is stored.
            if (!owner.isValid())
                throw RecordGone(QStringLiteral("ประวัติผู้ว่าจ้าง %1 %2").arg(number).arg(e.name),
                                 QStringLiteral("no credit entry %1").arg(number));
            if (owner.toInt() != 1)
                throw QvError(err::NoRights, QStringLiteral("credit entry %1 belongs to another login").arg(number));
            // Saved at another desk since the window read it: refused, naming that save, before
            // anything of this one is written.
            ClaimRecordVersion(accountDb, QStringLiteral("debtor"), number, e.version, savedBy.isEmpty() ? loginName : savedBy,
                               QStringLiteral("%1 %2").arg(number).arg(e.name));
            Db::execute(accountDb,
                        QStringLiteral("update db2credit set cd_name=?,cd_shop=?,cd_add=?,cd_tell=?,cd_detail=?,cd_date=") + stamp +
                            QStringLiteral(",cd_money=? where cd_no=?"),
                        {e.name, e.shop, e.address, e.phone, e.detail, *amount, number});
        }
        if (!picture.isEmpty())
            Db::execute(accountDb, QStringLiteral("update db2credit set cd_image=? where cd_no=?"), {picture, number});
        // The version this save leaves, as its own writes left it (the entry is held until the commit).
        return StoredRecord{QString::number(number), QString::number(number),
                            ReadRecordVersion(accountDb, QStringLiteral("debtor"), number)};
    });
    if (version) *version = stored.record.version;
    return stored.record.key.toInt();
}

}  // namespace qv::parties
