#pragma once
// The one error type of the program: a number of the message table (a platform or data-access
// number, or one of the program's own 0 and 100..133) plus a detail for developers, never shown.
#include <QDate>
#include <QString>
#include <stdexcept>

namespace qv {

namespace err {
constexpr int Saved = 0;
constexpr int InvalidArgument = 5;
constexpr int Overflow = 6;
constexpr int Subscript = 9;
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;
constexpr int FileNotFound = 53;
constexpr int NullValue = 94;
constexpr int InvalidValue = 100;
constexpr int NoRights = 111;
constexpr int DocumentNumber = 115;
constexpr int RecordBusy = 131;    // another desk holds the record: nothing was stored
constexpr int DuplicateKey = 132;  // a key or code already stored: nothing was stored
constexpr int ServerRefused = 133; // the server refused the save for another reason
constexpr int NoCurrentRow = 3021;
constexpr int ObjectClosed = 3704;
constexpr int ObjectOpen = 3705;
constexpr int ConnectionFailed = -2147467259;   // 0x80004005
constexpr int StatementFailed = -2147217900;    // 0x80040E14
constexpr int ValueDoesNotFit = -2147217887;    // 0x80040E21
constexpr int ReportEngine = -2147206429;       // 0x80043AE3
}  // namespace err

class QvError : public std::runtime_error {
public:
    explicit QvError(int number, const QString &detail = QString());
    int number() const noexcept { return number_; }
    const QString &detail() const noexcept { return detail_; }

private:
    int number_;
    QString detail_;
};

// Message text and title for a number; every number gets one (unknown numbers the default row).
void GetErrorText(int number, QString &errMsg, QString &errTitle);

struct ErrorText {
    QString message;
    QString title;
};
ErrorText errorText(int number);
// The same, for a message that names a month (120, a month's time stamps made): that month's name
// instead of today's.
ErrorText errorText(int number, const QDate &month);

}  // namespace qv
