#pragma once
// Reading and applying a window's placement (WINDOWPLACEMENT and its stored form are
// in platform/core/window_placement_form.h). A top-level window's rectangle is in
// screen coordinates, an MDI child's in its MDI area's.
#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "platform/core/window_placement_form.h"

#include <functional>

class CWnd;
class QRect;
class QSize;
class QWidget;

// Reads the frame's placement: SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED or SW_SHOWNORMAL.
// FALSE for a window without a widget.
BOOL GetWindowPlacement(const CWnd& wnd, WINDOWPLACEMENT* lpwndpl);
// Applies the normal rectangle, held inside the parent's client area (a top-level
// window's inside the screens), then the show command (any minimizing command
// minimizes, SW_SHOWMAXIMIZED maximizes, SW_HIDE hides, the rest show normal).
// FALSE for a window without a widget or a length other than 44.
BOOL SetWindowPlacement(CWnd& wnd, const WINDOWPLACEMENT* lpwndpl);

// For the layer's MDI children: gives the child the rectangle `place` makes of its
// area's room. While the area has no size of its own yet (the main window not shown,
// as at start-up) the child waits; it takes the place again each time the area is
// resized for as long as it keeps the place given (a move or resize by the user or
// the program ends it), so a child made before the main window shows its final size
// lands in that size.
void PlaceInArea(QWidget* child, std::function<QRect(const QSize& room)> place);
// PlaceInArea for a frame of the layer (an MDI child), in the area's coordinates;
// nothing for a top-level window or one without a widget.
void PlaceInArea(CWnd& child, std::function<CRect(const CSize& room)> place);
// The program placed the child itself (MoveWindow, SetWindowPos): no waiting place
// overrides it.
void ForgetAreaPlace(QWidget* child);

// The sizes a window may take while the user drags its border.
struct MINMAXINFO {
    POINT ptReserved{0, 0};
    POINT ptMaxSize{0, 0};
    POINT ptMaxPosition{0, 0};
    POINT ptMinTrackSize{0, 0};
    POINT ptMaxTrackSize{0, 0};
};

// Keeps the user from sizing the window below the minimum track size.
void ApplyMinTrackSize(CWnd& wnd, const MINMAXINFO& info);
