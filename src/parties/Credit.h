#pragma once
// The client-credit registry (table `db2credit` of the account database), shared by every company:
// clients who left money unpaid, with a picture. Any login adds entries; only the login that
// added an entry sees its reporter and may change it, and the server decides both: the list
// masks the reporter in its statement and the save reads the entry under lock naming the login. An
// entry is never deleted.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>
#include "base/WriteToken.h"

namespace qv::parties {

inline const QString MaskedReporter = QStringLiteral("xxxxxxxxxx");

struct CreditListRow {
    int number = 0;      // cd_no
    QString name;        // cd_name
    QString amount;      // cd_money, two decimals with grouping
    QString reporter;    // cd_regis for the login's own entries, MaskedReporter otherwise
    QString date;        // the first ten characters of cd_date
};
// Every entry by number; with a search text only those whose name or company holds it (a typed
// "%" or "_" acts as a wildcard). Never reads the pictures.
std::vector<CreditListRow> ListCredit(const QString &accountDb, const QString &loginName,
                                      const std::optional<QString> &search = std::nullopt);

struct CreditEntry {
    int number = 0;  // 0: a new entry
    QString name, shop, address, phone, detail;
    QString amount;  // the amount box's text (grouping accepted)
    QString login;   // cd_login (read only)
    qint64 version = 0;  // the version read (base/RecordVersion.h), claimed by the save of an entry
};
// The entry: RecordGone (3001) naming it when there is none (deleted since it was listed).
CreditEntry ReadCredit(const QString &accountDb, int number);
// The stored picture's bytes (empty for none).
QByteArray CreditPicture(const QString &accountDb, int number);

// The amount box's text as a number: nullopt for an empty text or one that is no number.
std::optional<double> CreditAmount(const QString &text);

// Stores the entry and, when given, its picture in one transaction, stamped with the server's
// date; returns its number. A new entry takes the largest number + 1 under a lock (QvError(6)
// past 32767) with reporter display name and login; an existing one is changed only when
// loginName added it (QvError(111) otherwise, RecordGone (3001) when it is gone) and only at the
// version the window read (entry.version): saved at another desk since, it is refused with
// RecordChanged (140) naming that desk's login and time, and nothing is written. QvError(13) for an amount
// that is no number and -2147217887 for a picture past the logo limit, before anything is sent.
int SaveCredit(const QString &accountDb, const CreditEntry &entry, const QString &loginName,
               const QString &reporter, const QByteArray &picture = {});
// The same with the press's token, kept by the window until the outcome is known
// (base/WriteToken.h); the account database keeps the tokens as a company does. `version`, when
// given, takes the version the save leaves: the window's next save claims it. `savedBy` is the
// login the entry's last save names (d2_musra; empty: loginName as typed).
int SaveCredit(const QString &accountDb, const CreditEntry &entry, const QString &loginName,
               const QString &reporter, const QByteArray &picture, WriteToken &token, qint64 *version = nullptr,
               const QString &savedBy = QString());

}  // namespace qv::parties
