/*
 * Decides which typed characters an entry field accepts: FilterKeyAscii judges one code, and
 * KeyTextAllowed runs a whole text through it once TypedCharacters has taken out the control
 * characters that type nothing.
 */
#include "base/KeyHelpers.h"

namespace qv {

void FilterKeyAscii(const QString &allowed, int &keyAscii)
{
    if (keyAscii >= 1 && keyAscii <= 26)
        return;
    // The range is tested before the cast, which keeps 16 bits only: 0x10030 would otherwise pass
    // as "0".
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

bool DropsDecimalPoint(const QString &allowed, const QString &typed)
{
    return allowed.contains(QLatin1Char('0')) && !allowed.contains(QLatin1Char('.')) &&
           TypedCharacters(typed).contains(QLatin1Char('.'));
}

}  // namespace qv
