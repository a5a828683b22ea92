#include "parties/Customers.h"

#include <QRegularExpression>
#include <utility>
#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Statements.h"
#include "base/RecordVersion.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "job/JobStore.h"
#include "parties/JobHistory.h"
#include "parties/ListedDelete.h"
#include "base/Numeric.h"

#include "base/NamedMessage.h"
#include "base/NumberKind.h"
#include "base/WriteToken.h"

namespace qv::parties {

namespace {

constexpr int DuplicateCode = 129;
constexpr int HighestNumber = 32767;  // the number is a 16-bit whole number everywhere

KeyColumn customerColumn(bool lock = false)
{
    return {.table = QStringLiteral("customer"), .column = QStringLiteral("cs_no"), .lock = lock};
}

KeyRange customerRange() { return {.list = QStringLiteral("ลูกค้า"), .top = HighestNumber}; }

// A discount as typed, read by its kind: a percent, 0 to 100 with the two places cs_dis keeps.
std::optional<double> discount(const QString &text)
{
    const auto v = ReadTyped(KindSpec(NumberKind::Percent), text);
    return v ? std::optional<double>(v->value) : std::nullopt;
}

CustomerInputError discountError(int field)
{
    const QString caption = field == 5 ? QStringLiteral("ส่วนลดบิล %") : QStringLiteral("ส่วนลดกระจกเทมเปอร์ %");
    return {err::InvalidValue, field, caption + QStringLiteral(": ") + KindExpects(KindSpec(NumberKind::Percent))};
}

// Refused before anything is sent: the server drops the connection on a packet past its limit.
void checkPicture(const QByteArray &picture)
{
    if (picture.size() > MaxProfilePictureBytes)
        throw QvError(err::ValueDoesNotFit, QStringLiteral("picture of %1 bytes").arg(picture.size()));
}

Customer readRow(const Recordset &rs)
{
    Customer c;
    c.number = rs.numberOr(QStringLiteral("cs_no"));
    c.code = rs.textOr(QStringLiteral("cs_id"));
    c.billDiscount = formatPlain(rs.numberOr(QStringLiteral("cs_dis")));
    c.temperedDiscount = formatPlain(rs.numberOr(QStringLiteral("cs_distmp")));
    c.name = rs.textOr(QStringLiteral("cs_name"));
    c.company = rs.textOr(QStringLiteral("cs_comp"));
    c.address = rs.textOr(QStringLiteral("cs_add"));
    c.phone = rs.textOr(QStringLiteral("cs_tell"));
    c.taxId = rs.textOr(QStringLiteral("cs_tax"));
    c.version = rs.integer(QStringLiteral("cs_version"));
    return c;
}

}  // namespace

std::vector<Customer> ListCustomers(const QString &db, const std::optional<QString> &nameLike)
{
    const QString columns = QStringLiteral("select cs_no,cs_id,cs_dis,cs_distmp,cs_name,cs_comp,cs_add,cs_tell,cs_tax,cs_version from customer");
    Recordset rs;
    if (nameLike)
        OpenRecordset(db, rs, columns + QStringLiteral(" where cs_name like ? order by cs_no"),
                      {QStringLiteral("%") + *nameLike + QStringLiteral("%")});
    else
        OpenRecordset(db, rs, columns + QStringLiteral(" order by cs_no"));
    std::vector<Customer> out;
    for (; !rs.eof(); rs.moveNext())
        out.push_back(readRow(rs));
    return out;
}

std::optional<Customer> ReadCustomer(const QString &db, int number)
{
    Recordset rs;
    OpenRecordset(db, rs,
                  QStringLiteral("select cs_no,cs_id,cs_dis,cs_distmp,cs_name,cs_comp,cs_add,cs_tell,cs_tax,cs_version "
                                 "from customer where cs_no=?"),
                  {number});
    if (rs.eof())
        return std::nullopt;
    return readRow(rs);
}

std::optional<CustomerInputError> CheckCustomer(const Customer &c)
{
    if (c.code.trimmed().isEmpty())
        return CustomerInputError{err::InvalidValue, 0};
    // The bill discount is a share of every price the customer pays: past 100 % the counter and
    // the job's pricing would give money away with each line.
    if (!discount(c.billDiscount))
        return discountError(5);
    if (!discount(c.temperedDiscount))
        return discountError(6);
    return std::nullopt;
}

int AddCustomer(const QString &db, const Customer &c, const QByteArray &picture)
{
    WriteToken press;
    return AddCustomer(db, c, picture, press);
}

int AddCustomer(const QString &db, const Customer &c, const QByteArray &picture, WriteToken &token)
{
    if (const auto bad = CheckCustomer(c))
        throw NamedError(bad->number, bad->name, QString(), QStringLiteral("customer entry"));
    checkPicture(picture);
    qint64 next = 0;
    StoreContent content;
    content << c.code << c.billDiscount << c.temperedDiscount << c.name << c.company << c.address << c.phone << c.taxId
            << picture;
    const StoreOutcome stored = RunStore(token, db, StoreKind::Customer, content, [&] {
        // The lock on the numbers also holds back a second desktop's check of the same code.
        // Nothing else keeps a customer's number (bills and jobs keep the code), so a number freed
        // by a delete is given again once the numbers reach the top, not before.
        next = DrawKey(db, customerColumn(true), customerRange());
        if (Db::scalar(db, QStringLiteral("select count(*) from customer where cs_id=?"), {c.code}).toLongLong())
            throw QvError(DuplicateCode);
        Db::execute(db,
                    QStringLiteral("insert into customer (cs_no,cs_id,cs_dis,cs_distmp,cs_comp,cs_name,cs_add,cs_tell,cs_image,cs_tax) "
                                   "values (?,?,?,?,?,?,?,?,?,?)"),
                    {next, c.code, *discount(c.billDiscount), *discount(c.temperedDiscount), c.company, c.name, c.address,
                     c.phone, picture.isEmpty() ? QByteArray("") : picture, c.taxId});
        NoteKeyGiven(db, customerColumn(), next);
        return StoredRecord{QString::number(next), c.code};
    });
    return stored.record.key.toInt();
}

qint64 UpdateCustomer(const QString &db, const Customer &c, const QString &login, const QByteArray &picture)
{
    WriteToken press;
    return UpdateCustomer(db, c, login, picture, press);
}

qint64 UpdateCustomer(const QString &db, const Customer &c, const QString &login, const QByteArray &picture,
                      WriteToken &token)
{
    if (const auto bad = CheckCustomer(c))
        throw NamedError(bad->number, bad->name, QString(), QStringLiteral("customer entry"));
    checkPicture(picture);
    StoreContent content;
    content << qint64(c.number) << c.billDiscount << c.temperedDiscount << c.name << c.company << c.address << c.phone
            << c.taxId << picture;
    const StoreOutcome stored = RunStore(token, db, StoreKind::CustomerUpdate, content, [&] {
        // Gone: RecordGone; saved at another desk since it was read: refused, naming that save.
        Customer listed = c;
        if (!c.listedName.isEmpty()) listed.name = c.listedName;
        const qint64 version = ClaimRecordVersion(db, QStringLiteral("customer"), c.number, c.version, login, CustomerShown(listed));
        Db::execute(db,
                    QStringLiteral("update customer set cs_dis=?,cs_distmp=?,cs_name=?,cs_comp=?,cs_add=?,cs_tell=?,cs_tax=? "
                                   "where cs_no=?"),
                    {*discount(c.billDiscount), *discount(c.temperedDiscount), c.name, c.company, c.address, c.phone,
                     c.taxId, c.number});
        if (!picture.isEmpty())
            Db::execute(db, QStringLiteral("update customer set cs_image=? where cs_no=?"), {picture, c.number});
        return StoredRecord{QString::number(c.number), c.code, version};
    });
    if (!SaveAgainOverOwnRecord(stored, db, QStringLiteral("customer"))) return stored.record.version;
    Customer again = c;
    again.version = stored.record.version;
    return UpdateCustomer(db, again, login, picture, token);
}

void DeleteCustomer(const QString &db, const Customer &listed)
{
    // The jobs go with the customer the register listed, and only when that customer is deleted:
    // a code given again since belongs to another customer, with jobs of its own.
    bool again = false;
    RunDeleteStore([&] {
        RunRepeatable(db, [&] {
            if (!LockListedRecord(db, QStringLiteral("customer"), listed.number, listed.version, CustomerShown(listed),
                                  std::exchange(again, true)))
                return;
            // The same statements whatever the number of its jobs: its jobs go with their own rows
            // (job/JobStore.h), then the customer.
            job::DeleteJobsWithTheirRows(db, QStringLiteral("jh_cs_id=?"), {listed.code});
            Db::execute(db, QStringLiteral("delete from customer where cs_no=?"), {listed.number});
        });
    });
}

QString CustomerShown(const Customer &c)
{
    return (c.code + QLatin1Char(' ') + c.name).simplified();
}

QByteArray CustomerPicture(const QString &db, const Customer &c)
{
    Recordset rs;
    OpenPickedRecord(db, rs, QStringLiteral("select cs_image from customer where cs_no=?"), {c.number},
                     RecordKindText(QStringLiteral("customer")) + QLatin1Char(' ') + CustomerShown(c));
    return rs.value(QStringLiteral("cs_image")).toByteArray();
}

void DeclareCustomerKeyList()
{
    DeclareKeyList({.name = QStringLiteral("customers"), .key = customerColumn(),
                   .range = [](const QVariantList &) { return customerRange(); }});
}

}  // namespace qv::parties
