#pragma once
// The command, resource and string ids of the search. tests/app/command_ids_test.cpp
// reads this header with every other layer's: no two command ids may collide.
#include "platform/core/types.h"

// The Multiplexing window's commands: its bar's two push buttons and the zoom
// commands of its context menu (resource 139).
constexpr UINT ID_MPLX_PAIRS = 40000;
constexpr UINT ID_MPLX_UNSELECT = 40001;
constexpr UINT ID_MPLX_ZOOM_FIRST = 32960;
constexpr UINT ID_MPLX_ZOOM_LAST = 32964;
constexpr UINT IDR_MPLX_CONTEXT = 139;
