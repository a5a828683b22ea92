#include "base/CompanyProfile.h"
#include "base/Database.h"
#include "base/Errors.h"
#include "base/NextKey.h"
#include "base/NumberKind.h"
#include "base/RecordVersion.h"
#include "base/WriteToken.h"
#include "base/Login.h"
#include "base/SharedState.h"
#include <QHash>
#include <QMutex>
#include <limits>

namespace qv {

namespace {

// Names read, by account database and company database: a name is read once a session, and a
// company out of reach later is still named as the clerk knows it.
QMutex namesLock;
QHash<QString, QString> namesRead;

QString nameKey(const QString &companyDb) { return Db::accountDbName() + QLatin1Char('/') + companyDb; }

void forgetName(const QString &companyDb)
{
    const QMutexLocker hold(&namesLock);
    namesRead.remove(nameKey(companyDb));
}

// The name of companyDb, read when not remembered; nullopt when it cannot be read now.
std::optional<QString> nameOf(const QString &companyDb, bool read)
{
    {
        const QMutexLocker hold(&namesLock);
        const auto known = namesRead.constFind(nameKey(companyDb));
        if (known != namesRead.constEnd()) return *known;
    }
    if (!read) return std::nullopt;
    QString name;
    try {
        name = Db::scalar(companyDb, QStringLiteral("select cp_comp from company order by cp_no limit 1")).toString().simplified();
    } catch (const QvError &) {
        return std::nullopt;
    }
    const QMutexLocker hold(&namesLock);
    namesRead.insert(nameKey(companyDb), name);
    return name;
}

// The companies of the signed-in login's group; none when the account cannot be read now.
QStringList groupCompanies()
{
    const QString group = App::instance().login.OemGroup.trimmed();
    if (group.isEmpty() || group == QLatin1String("0")) return {};
    QStringList dbs;
    try {
        Recordset rs;
        OpenAccountRecordset(rs, QStringLiteral("select distinct d2_db from db2go where d2_oem=? order by d2_db"), {group});
        for (; !rs.eof(); rs.moveNext())
            if (const QString db = rs.textOr(QStringLiteral("d2_db")); !db.isEmpty()) dbs << db;
        rs.close();
    } catch (const QvError &) {
        return {};
    }
    return dbs;
}

}  // namespace

QString CompanyName(const QString &companyDb)
{
    return nameOf(companyDb, true).value_or(QString());
}

void LearnCompanyNames(const QStringList &dbs)
{
    for (const QString &db : dbs)
        if (!nameOf(db, true)) return;
}

namespace {

// "บริษัท อัลฟา กระจก" as "อัลฟา กระจก": every message says "บริษัท" before the name already.
QString withoutCompanyWord(const QString &name)
{
    static const QString word = QStringLiteral("บริษัท");
    if (!name.startsWith(word)) return name;
    const QString rest = name.mid(word.size()).trimmed();
    return rest.isEmpty() ? name : rest;
}

}  // namespace

QString CompanyText(const QString &db, bool mayRead)
{
    if (mayRead) return CompaniesText({db});
    const std::optional<QString> name = nameOf(db, false);
    return name && !name->isEmpty() ? withoutCompanyWord(*name) : CompanyNumberText(db);
}

QString CompaniesText(const QStringList &dbs, const QStringList &among)
{
    QStringList all = dbs;
    for (const QStringList &more : {among, groupCompanies()})
        for (const QString &db : more)
            if (!all.contains(db)) all << db;
    bool reachable = true;
    QHash<QString, QString> names;
    QHash<QString, int> sharing;
    for (const QString &db : all) {
        const std::optional<QString> name = nameOf(db, reachable);
        if (!name) {
            reachable = false;
            continue;
        }
        if (name->isEmpty()) continue;
        names.insert(db, *name);
        ++sharing[*name];
    }
    QStringList out;
    for (const QString &db : dbs) {
        const QString name = withoutCompanyWord(names.value(db));
        if (name.isEmpty())
            out << CompanyNumberText(db);
        else if (sharing.value(names.value(db)) > 1)
            out << QStringLiteral("%1 (%2)").arg(name, CompanyNumberText(db));
        else
            out << name;
    }
    return out.join(QStringLiteral(", "));
}

QList<int> ProfileNumbers(const QString &companyDb)
{
    Recordset rs;
    OpenRecordset(companyDb, rs, QStringLiteral("select cp_no from company order by cp_no"));
    QList<int> nos;
    for (; !rs.eof(); rs.moveNext())
        nos << int(rs.integer(QStringLiteral("cp_no")));
    rs.close();
    return nos;
}

std::optional<CompanyProfile> LoadProfile(const QString &companyDb, int no)
{
    Recordset rs;
    OpenRecordset(companyDb, rs,
                  QStringLiteral("select cp_no,cp_id,cp_comp,cp_name,cp_add,cp_tell,cp_tax,cp_bank,cp_logo,cp_sign,cp_version "
                                 "from company where cp_no=?"),
                  {no});
    if (rs.eof())
        return std::nullopt;
    CompanyProfile p;
    p.no = int(rs.integer(QStringLiteral("cp_no")));
    p.company = rs.text(QStringLiteral("cp_comp"));
    p.manager = rs.text(QStringLiteral("cp_name"));
    p.address = rs.text(QStringLiteral("cp_add"));
    p.phone = rs.text(QStringLiteral("cp_tell"));
    p.taxId = rs.text(QStringLiteral("cp_id"));
    if (rs.isNull(QStringLiteral("cp_tax")))
        throw QvError(err::NullValue, QStringLiteral("cp_tax of profile %1").arg(p.no));
    p.taxBase = VatRateOf(rs.value(QStringLiteral("cp_tax")));
    p.bank = rs.textOr(QStringLiteral("cp_bank"));
    p.hasLogo = !rs.isNull(QStringLiteral("cp_logo"));
    p.hasSign = !rs.isNull(QStringLiteral("cp_sign"));
    p.logo = rs.bytes(QStringLiteral("cp_logo"));
    p.sign = rs.bytes(QStringLiteral("cp_sign"));
    p.version = rs.integer(QStringLiteral("cp_version"));
    rs.close();
    return p;
}

namespace {

const KeyColumn profileNumbers{.table = QStringLiteral("company"), .column = QStringLiteral("cp_no"), .lock = true};

// The number after the largest ever given; at the column's limit there is none.
int numberAfter(qint64 next)
{
    if (next > std::numeric_limits<int>::max())
        throw QvError(err::Overflow, QStringLiteral("profile number %1 is the largest cp_no holds").arg(next - 1));
    return int(next);
}

// A picture larger than the limit is refused before anything is sent: the server would drop the
// connection on a packet beyond its limit.
void checkPictureSize(const std::optional<QByteArray> &picture)
{
    if (picture && picture->size() > MaxProfilePictureBytes)
        throw QvError(err::ValueDoesNotFit, QStringLiteral("picture of %1 bytes").arg(picture->size()));
}

}  // namespace

int NextProfileNumber(const QString &companyDb)
{
    return numberAfter(ShownFreeKey(companyDb, profileNumbers));
}

int VatRateOf(const QString &text, const QString &boxName)
{
    return int(ReadTypedOrThrow(*ParseNumberDeclaration(QString::fromLatin1(kVatRateKind)), text, boxName).value);
}

int VatRateOf(const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return 0;
    return VatRateOf(stored.toString(), QStringLiteral("อัตราภาษีมูลค่าเพิ่มของบริษัท"));
}

int CompanyVatRate(const QString &companyDb, int cpNo)
{
    return VatRateOf(Db::scalar(companyDb, QStringLiteral("select cp_tax from company where cp_no=?"), {cpNo}));
}

namespace {
// Texts are bound as texts: an empty box is the empty text, never NULL.
QString nn(const QString &s) { return s.isNull() ? QString(u""_qs) : s; }
}  // namespace

int SaveProfile(const QString &companyDb, const CompanyProfile &p, bool isNew,
                const std::optional<QByteArray> &logo, const std::optional<QByteArray> &sign, WriteToken &token,
                const QString &savedBy)
{
    checkPictureSize(logo);
    checkPictureSize(sign);
    VatRateOf(QVariant(p.taxBase));
    StoreContent content;
    content << qint64(isNew) << qint64(p.no) << p.version << p.taxId << p.company << p.manager << p.address << p.phone
            << qint64(p.taxBase) << p.bank;
    for (const std::optional<QByteArray> &picture : {logo, sign})
        content << qint64(picture.has_value()) << picture.value_or(QByteArray());
    // A new profile is a new row: a press again after a commit never answered finds it by the
    // window's token instead of adding a second.
    const StoreOutcome stored = RunStore(token, companyDb, StoreKind::CompanyProfile, content, [&] {
        int no = p.no;
        if (isNew) {
            // Locks the table's last number so two windows adding a profile never collide.
            const int next = numberAfter(NextFreeKey(companyDb, profileNumbers));
            if (no < next)
                no = next;
            Db::execute(companyDb,
                        QStringLiteral("insert into company (cp_no,cp_id,cp_comp,cp_name,cp_add,cp_tell,cp_tax,cp_fee,"
                                       "cp_logo,cp_sign,cp_etc,cp_bank) values (?,?,?,?,?,?,?,0,'','','',?)"),
                        {no, nn(p.taxId), nn(p.company), nn(p.manager), nn(p.address), nn(p.phone), p.taxBase, nn(p.bank)});
        } else {
            // Saved at another desk since the window read it: refused, naming that save, and
            // nothing of this one written.
            ClaimRecordVersion(companyDb, QStringLiteral("company profile"), no, p.version, savedBy,
                               QStringLiteral("บริษัทที่ %1 %2").arg(no).arg(p.company));
            if (Db::execute(companyDb,
                            QStringLiteral("update company set cp_id=?,cp_comp=?,cp_name=?,cp_add=?,cp_tell=?,cp_tax=?,"
                                           "cp_bank=? where cp_no=?"),
                            {nn(p.taxId), nn(p.company), nn(p.manager), nn(p.address), nn(p.phone), p.taxBase, nn(p.bank), no}) == 0)
                throw QvError(err::NoCurrentRow, QStringLiteral("no profile %1").arg(no));
        }
        if (logo)
            Db::execute(companyDb, QStringLiteral("update company set cp_logo=? where cp_no=?"), {logo->isNull() ? QByteArray("") : *logo, no});
        if (sign)
            Db::execute(companyDb, QStringLiteral("update company set cp_sign=? where cp_no=?"), {sign->isNull() ? QByteArray("") : *sign, no});
        return StoredRecord{QString::number(no), QString::number(no),
                            ReadRecordVersion(companyDb, QStringLiteral("company profile"), no)};
    });
    // The company may be named anew: the next message reads its name again.
    forgetName(companyDb);
    return stored.record.key.toInt();
}

QString LicensedText(const QString &companyDb)
{
    Recordset rs;
    OpenRecordset(companyDb, rs,
                  QStringLiteral("select cp_name,cp_comp,cp_add,cp_tell from company where cp_no=1"));
    if (rs.eof())
        return QString();
    const QString text = rs.textOr(QStringLiteral("cp_name")) + QLatin1Char('\n') + rs.textOr(QStringLiteral("cp_comp")) +
                         QLatin1Char('\n') + rs.textOr(QStringLiteral("cp_add")) + QLatin1Char(' ') +
                         rs.textOr(QStringLiteral("cp_tell"));
    rs.close();
    return text;
}

std::optional<double> DefaultFee(const QString &companyDb)
{
    const QVariant v = Db::scalar(companyDb, QStringLiteral("select cp_fee from company where cp_no=1"));
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toDouble();
}

}  // namespace qv
