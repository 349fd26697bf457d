#pragma once
// Command and string ids the framework itself uses. Each layer keeps its ids in
// one such header (app/shell/app_ids.h, chemistry/common/chemistry_ids.h, ...);
// tests/app/command_ids_test.cpp checks that no two command ids collide.
#include "platform/core/types.h"

constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT ID_FILE_PRINT_DIRECT = 57608;
constexpr UINT ID_FILE_PRINT_PREVIEW = 57609;
// The recent-file entries, one id each: ID_FILE_MRU_FILE1 is the first, 16 at most.
constexpr UINT ID_FILE_MRU_FIRST = 57616;
constexpr UINT ID_FILE_MRU_FILE1 = ID_FILE_MRU_FIRST;
constexpr UINT ID_FILE_MRU_LAST = 57631;
constexpr UINT ID_WINDOW_ARRANGE = 57649;
constexpr UINT ID_WINDOW_CASCADE = 57650;
constexpr UINT ID_WINDOW_TILE_HORZ = 57651;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_HELP_FINDER = 57667;
// Shift+F1 (the question-mark pointer), F1, and the default help (the contents).
constexpr UINT ID_CONTEXT_HELP = 57669;
constexpr UINT ID_HELP = 57670;
constexpr UINT ID_DEFAULT_HELP = 57671;

// Bar ids, which are also the View menu's commands.
constexpr UINT AFX_IDW_TOOLBAR = 0xE800;
constexpr UINT AFX_IDW_STATUS_BAR = 0xE801;
constexpr UINT ID_VIEW_TOOLBAR = AFX_IDW_TOOLBAR;
constexpr UINT ID_VIEW_STATUS_BAR = AFX_IDW_STATUS_BAR;
// The panes of a splitter: the pane in row r and column c has the id
// AFX_IDW_PANE_FIRST + r * 16 + c; a splitter in a frame has AFX_IDW_PANE_FIRST itself.
constexpr UINT AFX_IDW_PANE_FIRST = 0xE900;
constexpr UINT AFX_IDW_PANE_LAST = 0xE9FF;
// The status-bar indicator id of a pane with no text of its own.
constexpr UINT ID_SEPARATOR = 0;
// "Ready"
constexpr UINT AFX_IDS_IDLEMESSAGE = 0xE001;

// "Open", "Save As" and "All Files (*.*)": titles and filter of the file dialogs.
constexpr UINT IDS_OPENFILE = 61440;
constexpr UINT IDS_SAVEFILE = 61441;
constexpr UINT IDS_ALLFILTER = 61442;

// "Untitled": base of the default title when the document string names none.
constexpr UINT IDS_UNTITLED = 61443;
// "%s already exists. Do you want to replace it?"
constexpr UINT IDP_REPLACE_FILE = 61446;
// "Failed to open document."
constexpr UINT IDP_FAILED_TO_OPEN_DOC = 61697;
// "Failed to save document."
constexpr UINT IDP_FAILED_TO_SAVE_DOC = 61698;
// "Save changes to %s?"
constexpr UINT IDP_ASK_TO_SAVE = 61699;
// "Failed to create empty document."
constexpr UINT IDP_FAILED_TO_CREATE_DOC = 61700;
// "Command failed."
constexpr UINT IDP_COMMAND_FAILURE = 61705;

// The data exchange's own messages: "Please enter an integer.", "Please enter a
// number.", the two range messages (with %1 and %2 for the limits) and the length
// message (%1 for the most characters).
constexpr UINT AFX_IDP_PARSE_INT = 61712;
constexpr UINT AFX_IDP_PARSE_REAL = 61713;
constexpr UINT AFX_IDP_PARSE_INT_RANGE = 61714;
constexpr UINT AFX_IDP_PARSE_REAL_RANGE = 61715;
constexpr UINT AFX_IDP_PARSE_STRING_SIZE = 61716;
