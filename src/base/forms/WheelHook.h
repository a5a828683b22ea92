#pragma once
// Mouse-wheel routing for windows with long grids or lists: once a window is hooked, a turn of
// the wheel anywhere over it goes to the first control under the pointer (in the window's
// control order): a grid scrolls by one visible page per notch, a picture box shows the
// direction, a list, text or combo box gets the focus (a further turn then scrolls the focused
// list or text natively; a combo's value never changes by a turn over it while it is not focused).
#include <QPoint>

class QLabel;
class QWidget;

namespace qv {

class GridView;

// A control whose dynamic property of this name is true is left out of the routing: its window
// handles the turns that reach it itself.
inline constexpr char OwnWheelProperty[] = "ownWheel";

// Installs the routing for window and its controls; hooking a hooked window again does nothing.
void HookMouseWheel(QWidget *window);
// Removes it; a window that is not hooked is left as it is.
void UnhookMouseWheel(QWidget *window);
bool IsWheelHooked(const QWidget *window);

// The point (global pixels) lies in the widget's screen rectangle, edges included.
bool IsPointOverWindow(const QWidget *w, const QPoint &global);
void ScrollGridByWheel(GridView *grid, int mouseKeys, int rotation, int xpos, int ypos);
// Writes "MouseWheel Down" (rotation < 0) or "MouseWheel Up" on the picture box.
void ShowWheelDirection(QLabel *picture, int mouseKeys, int rotation, int xpos, int ypos);
// The shared body of the windows' MouseWheel: acts on the first matching control under the point.
// True when the turn was used up (the control must not handle it as well).
bool MouseWheel(QWidget *window, int mouseKeys, int rotation, int xpos, int ypos);

}  // namespace qv
