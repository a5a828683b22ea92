#pragma once
// The design's control arrays (txtShop(0) .. txtShop(6)) live in the .ui files as name_0, name_1
// ...; a window gathers them into an array by those names after setupUi.
#include <QWidget>
#include <array>
#include <cstddef>

namespace qv {

template <typename T, std::size_t N>
void GatherControls(QWidget *window, const QString &name, T *(&controls)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        controls[i] = window->findChild<T *>(name + QLatin1Char('_') + QString::number(i));
        Q_ASSERT_X(controls[i], "GatherControls", qPrintable(name));
    }
}

template <typename T, std::size_t N>
void GatherControls(QWidget *window, const QString &name, std::array<T *, N> &controls)
{
    for (std::size_t i = 0; i < N; ++i) {
        controls[i] = window->findChild<T *>(name + QLatin1Char('_') + QString::number(i));
        Q_ASSERT_X(controls[i], "GatherControls", qPrintable(name));
    }
}

}  // namespace qv
