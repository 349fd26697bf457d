#pragma once
// What the program asks of the desktop: its colours, the sizes of window parts
// the beep and the mouse position.
#include "platform/core/geometry.h"
#include "platform/core/types.h"

// GetSysColor indices.
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNTEXT = 18;

// GetSystemMetrics indices.
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXFRAME = 32;
constexpr int SM_CYFRAME = 33;

// The desktop palette's colour for the index; black for an unknown one.
COLORREF GetSysColor(int nIndex);
// Pixels: the width of a vertical scroll bar, the height of a horizontal one,
// the caption height and the sizing frame of a child window, the screen size; 0
// for an unknown index.
int GetSystemMetrics(int nIndex);
// The desktop's beep, or the sink's when one is set; the sound type is not told apart.
BOOL MessageBeep(UINT uType);
// The mouse position in screen coordinates.
BOOL GetCursorPos(LPPOINT lpPoint);
// Routes the beeps to the sink (tests count them); nullptr restores the desktop's.
// Returns the sink set before.
using MessageBeepSink = void (*)(UINT uType);
MessageBeepSink SetMessageBeepSink(MessageBeepSink sink);
