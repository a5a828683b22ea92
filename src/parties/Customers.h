#pragma once
// The company's customers (table `customer`) and their removal with their stored jobs. A
// customer's code is the key the rest of the program uses; its number only orders the register
// and keys the edit and the picture.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>
#include "base/WriteToken.h"

namespace qv::parties {

struct Customer {
    int number = 0;      // cs_no
    QString code;        // cs_id, as typed
    QString billDiscount = QStringLiteral("0");      // cs_dis, as shown/typed
    QString temperedDiscount = QStringLiteral("0");  // cs_distmp
    QString name;
    QString company;
    QString address;
    QString phone;
    QString taxId;
    qint64 version = 0;  // the version read (base/RecordVersion), checked by the update
    // The name as it was read (the register's row): a save finding the customer deleted since
    // names it so, not by the name typed over it, which no list ever showed. Empty: `name`.
    QString listedName;
};

// Every customer by number; with a search text only those whose name holds it. The text is a
// LIKE pattern on purpose: a typed "%" or "_" matches as a wildcard.
std::vector<Customer> ListCustomers(const QString &db, const std::optional<QString> &nameLike = std::nullopt);

// The checks of the entry dialog, in its order: message 100 for a blank code, and for a bill or
// tempered-glass discount its percent kind does not take (an empty one included, above 100 %, more
// than two places), naming the discount and what it takes.
struct CustomerInputError {
    int number = 0;
    int field = 0;  // the txtCustomer index the focus goes to
    QString name;   // what the message names (empty for the code)
};
std::optional<CustomerInputError> CheckCustomer(const Customer &c);

// Stores a new customer under the largest number + 1, drawn under a lock in the insert's
// transaction; QvError(129) when the code is taken, QvError(6) past 32767. Returns the number.
int AddCustomer(const QString &db, const Customer &c, const QByteArray &picture = {});
// The same with the press's token, kept by the window until the outcome is known (base/WriteToken.h).
int AddCustomer(const QString &db, const Customer &c, const QByteArray &picture, WriteToken &token);
// Rewrites all but code and number; the picture only when one is given. RecordGone (3001) when the
// customer is gone; RecordChanged (140) when it was saved since c.version was read, naming that
// save's login and time, and nothing is written. Returns the version the save leaves; `login` is
// named to a desk whose save it refuses in turn. With the press's token: a save whose commit went
// unanswered is found by it, at the version it left (base/WriteToken.h).
qint64 UpdateCustomer(const QString &db, const Customer &c, const QString &login, const QByteArray &picture = {});
qint64 UpdateCustomer(const QString &db, const Customer &c, const QString &login, const QByteArray &picture,
                      WriteToken &token);
// One customer as stored now (the reload after a refused save); nullopt when it is gone.
std::optional<Customer> ReadCustomer(const QString &db, int number);
// Removes the customer a register listed (its number, at the version read: `code`, `name` and
// `version` as listed) and the stored jobs of its code together; sale bills keep the code. Gone
// since: 3001 naming it as listed; saved since: 140; nothing deleted either way.
void DeleteCustomer(const QString &db, const Customer &listed);

// The stored picture's bytes (empty for none).
QByteArray CustomerPicture(const QString &db, const Customer &c);
// A customer as the windows show it, code and name: how a message names it.
QString CustomerShown(const Customer &c);

// The list of customers, in the key-list table (DeclareKeyList); shell/KeyLists.h calls it at each
// start.
void DeclareCustomerKeyList();

}  // namespace qv::parties
