#pragma once
// A window's control by its object name; a missing control ends the test at once with its name.
#include <QWidget>

namespace qv::test {
template <typename T>
T *child(QWidget &w, const QString &name) {
    T *c = w.findChild<T *>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}
}  // namespace qv::test
