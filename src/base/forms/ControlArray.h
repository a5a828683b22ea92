#pragma once
// The design's control arrays (txtShop(0) .. txtShop(6)) live in the .ui files as name_0, name_1
// ...; a window gathers them into an array (plain or std::array of pointers) by those names after
// setupUi.
#include <QWidget>
#include <iterator>
#include <type_traits>

namespace qv {

template <typename Controls>
void GatherControls(QWidget *window, const QString &name, Controls &controls)
{
    using Control = std::remove_pointer_t<std::remove_reference_t<decltype(controls[0])>>;
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        controls[i] = window->findChild<Control *>(name + QLatin1Char('_') + QString::number(i));
        Q_ASSERT_X(controls[i], "GatherControls", qPrintable(name));
    }
}

}  // namespace qv
