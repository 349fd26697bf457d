#pragma once
// Command and string ids the framework itself uses. Each layer keeps its ids in
// one such header (app/app_ids.h, chemistry/chemistry_ids.h, ...);
// tests/app/command_ids_test.cpp checks that no two command ids collide.
#include "platform/core/types.h"

// The recent-file items, one id each.
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
constexpr UINT ID_FILE_MRU_FIRST = 57616;
constexpr UINT ID_FILE_MRU_LAST = 57631;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_HELP_FINDER = 57667;

// Bar ids, which are also the View menu's commands.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT ID_VIEW_TOOLBAR = AFX_IDW_TOOLBAR;
constexpr UINT ID_VIEW_STATUS_BAR = AFX_IDW_STATUS_BAR;
// The status-bar indicator id of a pane with no text of its own.
constexpr UINT ID_SEPARATOR = 0;
// "Ready"
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// "Untitled": base of the default title when the document string names none.
constexpr UINT IDS_UNTITLED = 61443;
// "Failed to create empty document."
// "Failed to save document."
constexpr UINT IDP_FAILED_TO_SAVE_DOC = 61698;
constexpr UINT IDP_FAILED_TO_CREATE_DOC = 61700;
// "Command failed."
constexpr UINT IDP_COMMAND_FAILURE = 61705;
