#pragma once
// Company profiles (table `company`): the shop or company that issues the documents. Profile 1
// is the default most prints and the About box read; its name is the name the clerk knows the
// company by, and the messages of a save over a group name its companies by it.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include "base/WriteToken.h"

namespace qv {

struct CompanyProfile {
    int no = 0;          // cp_no
    QString taxId;       // cp_id
    QString company;     // cp_comp
    QString manager;     // cp_name
    QString address;     // cp_add
    QString phone;       // cp_tell
    int taxBase = 0;     // cp_tax: VAT rate in percent
    QString bank;        // cp_bank (empty when NULL)
    bool hasLogo = false;
    bool hasSign = false;
    QByteArray logo;     // cp_logo
    QByteArray sign;     // cp_sign
    qint64 version = 0;  // the version read (base/RecordVersion.h), claimed by the save of a shown profile
};

// The name the clerk knows company database `companyDb` by: the name of its first profile
// (cp_comp), remembered once read. Empty when it has none, or it cannot be read now (its server
// not answering): the caller names the company by its number then.
QString CompanyName(const QString &companyDb);
// Reads and remembers the names of `dbs` not known yet, while their server answers: a company out
// of reach later (when a save over the group stops there) is still named as the clerk knows it.
// Never fails; after the first that cannot be read, the rest are not tried.
void LearnCompanyNames(const QStringList &dbs);
// The companies (databases) `dbs` as messages name them, in order: each by its name, with its number
// in brackets where another company of the signed-in login's group, or of `among`, shares the name
// ("ร้านกระจกสยาม (12)"); by its number alone where it has no name or the name cannot be read. Names
// not remembered yet are read; after the first that cannot be, the rest are not tried (a silent
// server is waited for once).
QString CompaniesText(const QStringList &dbs, const QStringList &among = {});
// Messages put the word "บริษัท" before these texts: a name that begins with it is given without it.
// One company as above; without `mayRead`, a name not remembered is not asked for (a failure of a
// server that does not answer is not made to wait for it again): its number stands instead.
QString CompanyText(const QString &db, bool mayRead);

// Profile numbers in order.
QList<int> ProfileNumbers(const QString &companyDb);
// One profile with its pictures; nullopt when there is no such row. A NULL in cp_comp..cp_tax
// throws QvError(err::NullValue).
std::optional<CompanyProfile> LoadProfile(const QString &companyDb, int no);
// The largest number plus one (1 for an empty table). At the column's limit (2147483647) there
// is no next number: QvError(6, overflow).
int NextProfileNumber(const QString &companyDb);

// The largest logo or signature a profile takes (2 MB).
constexpr qsizetype MaxProfilePictureBytes = 2 * 1024 * 1024;

// The company's VAT rate (cp_tax): a whole percent, 0 (no VAT) to 100. The shop window's box
// declares it, and every reader of a stored rate reads it, through VatRateOf: one range for the
// rate typed and the rate stored, so a rate the window would refuse is never used by a bill or a
// print either. A blank box is no rate: clearing it must not turn the company's VAT off unseen.
inline constexpr char kVatRateKind[] = "whole:0-100";
// A typed rate (the box named boxName) or a stored one (cp_tax as read, NULL as 0): the rate, or
// QvError 100 naming the rate and what it takes.
int VatRateOf(const QString &text, const QString &boxName);
int VatRateOf(const QVariant &stored);
// The VAT rate of profile cpNo (0 when there is no such profile), read by VatRateOf.
int CompanyVatRate(const QString &companyDb, int cpNo = 1);

// Saves the texts of a shown profile (update by p.no) or adds a new one, and, when given, the
// logo and signature bytes, all in one transaction. A new profile takes the number p.no unless
// that number is taken by then, in which case it takes the next free number: a new profile never
// overwrites or reuses an existing one. Returns the number saved. A picture above
// MaxProfilePictureBytes is refused with QvError(-2147217887) ("the picture's size does not meet
// the program's limits") before anything is sent; a new profile after number 2147483647 with
// QvError(6). A shown profile is saved only at the version its window read (p.version): saved at
// another desk since, the save is refused with RecordChanged (140) naming that desk's login and
// time, and nothing is written (a VAT rate set there is never put back by a phone number changed
// here); gone since, RecordGone (3001). `savedBy` is the login named as the last save.
// With the press's token, kept by the window until the outcome is known (base/WriteToken.h):
// a press again after message 138 finds the profile its first press stored, never adds a second.
int SaveProfile(const QString &companyDb, const CompanyProfile &p, bool isNew,
                const std::optional<QByteArray> &logo, const std::optional<QByteArray> &sign, WriteToken &token,
                const QString &savedBy = QString());

// The About box's licensee text: manager, company, then address + " " + telephone, one per line
// (NULLs as empty). Empty when there is no profile 1.
QString LicensedText(const QString &companyDb);

// The fee of profile 1 (cp_fee) a bill of quantities proposes; nullopt when there is no profile 1
// or it has no fee.
std::optional<double> DefaultFee(const QString &companyDb);

}  // namespace qv
