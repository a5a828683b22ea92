/*
 * Lists a company's logins, keeps their denied rights as dotted text and decides who may change
 * whom. A rights save merges the marked codes with the stored ones the grid does not show and
 * writes them under a version claim, so the version read with the list must be carried to the
 * save. Password and group changes run as repeatable stores, since each run writes the same value.
 * The pop-up menu and the check against the stored row share one rule function.
 */
#include "base/Rights.h"
#include <algorithm>
#include "base/Database.h"
#include "base/Repeatable.h"
#include "base/Errors.h"
#include "base/Password.h"
#include "base/RecordVersion.h"

namespace qv {

QString EncodeDenyList(const QList<int> &codes)
{
    // Never a null text: a null would be stored as NULL.
    QList<int> sorted;
    // Codes {14,3,0,3} pass as 14 and 3, and the sort turns them into .3.14. The same codes give
    // the same text in whatever order they arrive, also from a QSet, which has no order.
    for (int c : codes)
        if (c >= 1 && !sorted.contains(c))
            sorted.append(c);
    std::sort(sorted.begin(), sorted.end());
    QString out(u""_qs);
    for (int c : sorted)
        out += QLatin1Char('.') + QString::number(c);
    return out;
}

QString DenyListToSave(const QString &stored, const QSet<int> &shown, const QList<int> &marked)
{
    // With .3.14.40 stored, 3 and 14 shown and only 14 marked, the result is .14.40: 3 is granted
    // and 40 stays denied.
    QList<int> codes = marked;
    for (int c : DecodeDenyList(stored))
        if (!shown.contains(c))
            codes << c;
    return EncodeDenyList(codes);
}

QSet<int> DecodeDenyList(const QString &stored)
{
    QSet<int> codes;
    const QStringList pieces = stored.split(QLatin1Char('.'));
    for (int i = 1; i < pieces.size(); ++i) {
        // The whole part of the number at the piece's start (leading blanks skipped).
        const QString p = pieces[i].trimmed();
        int n = 0;
        int digits = 0;
        // Stops at nine digits, so n is at most 999999999 and can't overflow an int. A piece with
        // no leading digit leaves digits at 0 and adds no code.
        while (digits < p.size() && p[digits].isDigit() && digits < 9) {
            n = n * 10 + p[digits].digitValue();
            ++digits;
        }
        if (digits > 0 && n >= 1)
            codes.insert(n);
    }
    return codes;
}

std::vector<UserRow> LoadCompanyUsers(const QString &companyDb)
{
    Recordset rs;
    OpenAccountRecordset(rs, QStringLiteral("select d2_musra,d2_name,d2_admin,d2_oem from db2go where d2_db=?"),
                         {companyDb});
    std::vector<UserRow> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.textOr(QStringLiteral("d2_musra")), rs.textOr(QStringLiteral("d2_name")),
                        rs.textOr(QStringLiteral("d2_admin")), rs.textOr(QStringLiteral("d2_oem"))});
    rs.close();
    return rows;
}

std::vector<RightRow> LoadRightsCatalogue()
{
    Recordset rs;
    OpenAccountRecordset(rs, QStringLiteral("select dp_no,dp_tag,dp_desc from dbpermis order by dp_no"));
    std::vector<RightRow> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({int(rs.integer(QStringLiteral("dp_no"))), rs.textOr(QStringLiteral("dp_tag")),
                        rs.textOr(QStringLiteral("dp_desc"))});
    rs.close();
    return rows;
}

QString LoadDenyList(const QString &login, qint64 *version)
{
    Recordset rs;
    OpenAccountRecordset(rs, QStringLiteral("select d2_alth,d2_alth_version from db2go where d2_musra=?"), {login});
    const QString list = rs.text(QStringLiteral("d2_alth"));  // NoCurrentRow / NullValue reach the caller
    if (version) *version = rs.integer(QStringLiteral("d2_alth_version"));
    rs.close();
    return list;
}

qint64 SaveDenyList(const QString &login, const QSet<int> &shown, const QList<int> &marked, qint64 readVersion,
                    const QString &savedBy, WriteToken &token)
{
    const QString account = Db::accountDbName();
    QList<int> shownCodes(shown.begin(), shown.end());
    std::sort(shownCodes.begin(), shownCodes.end());
    StoreContent content;
    content << login << EncodeDenyList(shownCodes) << EncodeDenyList(marked) << readVersion;
    const StoreOutcome stored = RunStore(token, account, StoreKind::Rights, content, [&] {
        // Claimed before the stored list is read: merging first could put back hidden codes that
        // another save had changed in between.
        ClaimRecordVersion(account, QStringLiteral("rights"), login, readVersion, savedBy, login);
        // The codes the grid does not show are kept as stored: read under the claim's lock, they
        // are the ones the window read.
        const QString list = DenyListToSave(
            Db::scalar(account, QStringLiteral("select d2_alth from db2go where d2_musra=?"), {login}).toString(), shown, marked);
        Db::execute(account, QStringLiteral("update db2go set d2_alth=? where d2_musra=?"), {list, login});
        return StoredRecord{login, login, ReadRecordVersion(account, QStringLiteral("rights"), login)};
    });
    // When a second save is called for, it runs at the version the first one left, as readVersion
    // is then out of date.
    if (!SaveAgainOverOwnRecord(stored, account, QStringLiteral("rights"))) return stored.record.version;
    return SaveDenyList(login, shown, marked, stored.record.version, savedBy, token);
}

void ChangePassword(const QString &login, const QString &password)
{
    if (!password.isEmpty() && password.trimmed().isEmpty())
        throw QvError(err::InvalidValue, QStringLiteral("password of blanks only"));
    // Hashed once, outside the store, so a run again writes the same hash instead of making a new
    // one.
    const QString hash = HashPassword(password);
    if (RunRepeatable(Db::accountDbName(), [&] { return Db::executeAccount(QStringLiteral("update db2go set d2_passw=? where d2_musra=?"), {hash, login}); }) == 0)
        throw QvError(err::NoCurrentRow, QStringLiteral("no login row"));
}

void RemoveFromGroup(const QString &login)
{
    RunRepeatable(Db::accountDbName(), [&] { return Db::executeAccount(QStringLiteral("update db2go set d2_oem='0' where d2_musra=?"), {login}); });
}

UserMenuState UserPopupState(UserMenuState s, bool rowChosen, bool isMaintainer, const QString &adminFlag,
                             const QString &rowLevel, const QString &selectedKey, const QString &loginName)
{
    // Only the exact "Y" is an administrator; any other level ("N", empty, "y", anything) is a
    // plain user, so an odd stored value never opens a command.
    const bool admin = adminFlag == QLatin1String("Y");
    const bool rowAdmin = rowLevel == QLatin1String("Y");
    // Comes before the row check, so this state holds with or without a row chosen. Rights stay
    // closed here even for a plain user's row.
    if (isMaintainer && admin) {
        s.permitEnabled = false;
        s.passwordEnabled = true;
        s.showExitGroup = true;
        return s;
    }
    if (!rowChosen)
        return s;
    if (admin) {
        // An administrator may change the password of any row, but not the rights of a row that is
        // itself an administrator's.
        s.permitEnabled = !rowAdmin;
        s.passwordEnabled = true;
    } else {
        s.permitEnabled = false;
        // Even the login's own row is closed when its level reads Y while adminFlag does not, as
        // can happen if the level changes after adminFlag was read.
        s.passwordEnabled = !rowAdmin && selectedKey == loginName;
    }
    return s;
}

bool MayChangeLogin(const QString &target, bool rights, const QString &companyDb, bool isMaintainer,
                    const QString &adminFlag, const QString &loginName)
{
    Recordset rs;
    OpenAccountRecordset(rs, QStringLiteral("select d2_admin,d2_db from db2go where d2_musra=?"), {target});
    if (rs.eof() || rs.textOr(QStringLiteral("d2_db")) != companyDb)
        return false;
    // With rowChosen true both flags are set by the rules, so the defaults of UserMenuState never
    // decide. The level judged is the stored one, not the one the list showed.
    const UserMenuState s = UserPopupState(UserMenuState{}, true, isMaintainer, adminFlag,
                                           rs.textOr(QStringLiteral("d2_admin")), target, loginName);
    return rights ? s.permitEnabled : s.passwordEnabled;
}

}  // namespace qv
