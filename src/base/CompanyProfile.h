#pragma once
// Company profiles (table `company`): the shop or company that issues the documents. Profile 1
// is the default most prints and the About box read.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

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
};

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

// The tax box's text as the tax base: empty gives 0; anything but digits is QvError(InvalidValue).
int ParseTaxBase(const QString &text);

// Saves the texts of a shown profile (update by p.no) or adds a new one, and, when given, the
// logo and signature bytes, all in one transaction. A new profile takes the number p.no unless
// that number is taken by then, in which case it takes the next free number: a new profile never
// overwrites or reuses an existing one. Returns the number saved. A picture above
// MaxProfilePictureBytes is refused with QvError(-2147217887) ("the picture's size does not meet
// the program's limits") before anything is sent; a new profile after number 2147483647 with
// QvError(6).
int SaveProfile(const QString &companyDb, const CompanyProfile &p, bool isNew,
                const std::optional<QByteArray> &logo, const std::optional<QByteArray> &sign);

// The About box's licensee text: manager, company, then address + " " + telephone, one per line
// (NULLs as empty). Empty when there is no profile 1.
QString LicensedText(const QString &companyDb);

// The fee of profile 1 (cp_fee) a bill of quantities proposes; nullopt when there is no profile 1
// or it has no fee.
std::optional<double> DefaultFee(const QString &companyDb);

}  // namespace qv
