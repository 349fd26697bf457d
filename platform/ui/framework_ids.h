#pragma once
// Command and string ids the framework itself uses.
#include "platform/core/types.h"

constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_CLOSE = 57602;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
// The recent-file entries: ID_FILE_MRU_FILE1 is the first, 16 at most.
constexpr UINT ID_FILE_MRU_FILE1 = 57616;
constexpr UINT ID_FILE_MRU_LAST = 57631;
constexpr UINT ID_APP_EXIT = 57665;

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
