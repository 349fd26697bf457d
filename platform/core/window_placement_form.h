#pragma once
// A window's placement as the program stores it: its show state (normal, minimized
// or maximized), the corners it takes when minimized and maximized, and its
// rectangle when normal. The stored form is 44 bytes, little-endian: u32 length,
// u32 flags, u32 show command, minimized x and y, maximized x and y, normal left,
// top, right and bottom (i32 each). The window layer reads and applies placements
// (platform/ui/window_placement.h); the settings keep one per viewer type.
#include <array>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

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
