#include "base/KeyHelpers.h"

namespace qv {

void FilterKeyAscii(const QString &allowed, int &keyAscii)
{
    if (keyAscii >= 1 && keyAscii <= 26)
        return;
    if (keyAscii <= 0 || keyAscii > 0xFFFF || !allowed.contains(QChar(char16_t(keyAscii)), Qt::CaseSensitive))
        keyAscii = 0;
}

QString TypedCharacters(const QString &keyText)
{
    QString typed;
    for (QChar ch : keyText)
        if (ch.category() != QChar::Other_Control || (ch.unicode() >= 1 && ch.unicode() <= 26))
            typed += ch;
    return typed;
}

bool KeyTextAllowed(const QString &allowed, const QString &typed)
{
    for (QChar ch : TypedCharacters(typed)) {
        int code = ch.unicode();
        FilterKeyAscii(allowed, code);
        if (code == 0)
            return false;
    }
    return true;
}

bool DropsNumberPunctuation(const QString &allowed, const QString &typed)
{
    if (!allowed.contains(QLatin1Char('0')))
        return false;
    for (QChar ch : TypedCharacters(typed))
        if ((ch == QLatin1Char('.') || ch == QLatin1Char(',')) && !allowed.contains(ch))
            return true;
    return false;
}

}  // namespace qv
