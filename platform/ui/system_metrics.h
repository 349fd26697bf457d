#pragma once
// System colours, metrics and the beep, as the program's drawing asks for them.
#include "platform/core/types.h"

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;

// The colour of the current style's palette; black for an unknown index.
COLORREF GetSysColor(int nIndex);

constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
// Bar sizes of the current style; 0 for an unknown index.
int GetSystemMetrics(int nIndex);

// The number of beeps so far, for windows whose only answer is a beep.
int GetBeepCount();
BOOL MessageBeep(UINT uType);
