#pragma once
// A window's control by its object name; a missing control ends the test at once with its name.
#include <QComboBox>
#include <QWidget>

namespace qv::test {
template <typename T>
T *child(QWidget &w, const QString &name) {
    T *c = w.findChild<T *>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}
// A user's choice in a combo: the entry, then the combo's own notice of it (activated).
inline void choose(QComboBox *c, int entry) {
    c->setCurrentIndex(entry);
    emit c->activated(entry);
}
inline void chooseText(QComboBox *c, const QString &text) {
    const int i = c->findText(text);
    if (i < 0) qFatal("no entry %s", qPrintable(text));
    choose(c, i);
}
}  // namespace qv::test
