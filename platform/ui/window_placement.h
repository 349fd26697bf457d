#pragma once
// A window's placement: its show state (normal, minimized or maximized), the corners
// it takes when minimized and maximized, and its rectangle when normal. A top-level
// window's rectangle is in screen coordinates, an MDI child's in its MDI area's.
// The stored form is 44 bytes, little-endian: u32 length, u32 flags, u32 show
// command, minimized x and y, maximized x and y, normal left, top, right and bottom
// (i32 each).
#include <array>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CWnd;

constexpr UINT kWindowPlacementBytes = 44;

// Flags.
constexpr UINT WPF_SETMINPOSITION = 0x0001;
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

struct WINDOWPLACEMENT {
    UINT length = kWindowPlacementBytes;
    UINT flags = 0;
    UINT showCmd = 0;
    POINT ptMinPosition{-1, -1};
    POINT ptMaxPosition{-1, -1};
    RECT rcNormalPosition{0, 0, 0, 0};
};

using WindowPlacementBytes = std::array<BYTE, kWindowPlacementBytes>;

WindowPlacementBytes EncodeWindowPlacement(const WINDOWPLACEMENT& placement);
// FALSE (and the placement untouched) for fewer than 44 bytes.
BOOL DecodeWindowPlacement(const BYTE* data, UINT size, WINDOWPLACEMENT& placement);

// Reads the frame's placement: SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED or SW_SHOWNORMAL.
// FALSE for a window without a widget.
BOOL GetWindowPlacement(const CWnd& wnd, WINDOWPLACEMENT* lpwndpl);
// Applies the normal rectangle, then the show command (any minimizing command
// minimizes, SW_SHOWMAXIMIZED maximizes, SW_HIDE hides, the rest show normal).
// FALSE for a window without a widget or a length other than 44.
BOOL SetWindowPlacement(CWnd& wnd, const WINDOWPLACEMENT* lpwndpl);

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
