#pragma once
// The design editor's small widget helpers, shared by its window file and its composer file.
#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>
#include <QWidget>
#include <initializer_list>
#include "base/Numeric.h"
#include "base/SharedState.h"

namespace qv::jobprofile {

// A pricing box shows its number with two decimals; a text that is no number shows "0.00".
inline QString pricingText(const QString &t)
{
    return formatMoney(parseRequiredNumber(t).value_or(0));
}
inline void fillList(QComboBox *c, const QStringList &items)
{
    const QSignalBlocker block(c);
    c->clear();
    c->addItems(items);
}

inline void selectEntry(QComboBox *c, int entry)
{
    const QSignalBlocker block(c);
    c->setCurrentIndex(entry < c->count() ? entry : -1);
}

inline void enable(std::initializer_list<QWidget *> widgets, bool on)
{
    for (QWidget *w : widgets) w->setEnabled(on);
}

inline QString unitCaption(const QString &word) { return word + App::instance().login.LengthUnitLabel + QLatin1Char(')'); }

}  // namespace qv::jobprofile
