#pragma once
// Command and string ids the framework itself uses.
#include "platform/core/types.h"

// The recent-file items, one id each.
constexpr UINT ID_FILE_MRU_FIRST = 57616;
constexpr UINT ID_FILE_MRU_LAST = 57631;
constexpr UINT ID_APP_EXIT = 57665;

// "Untitled": base of the default title when the document string names none.
constexpr UINT IDS_UNTITLED = 61443;
// "Failed to create empty document."
constexpr UINT IDP_FAILED_TO_CREATE_DOC = 61700;
// "Command failed."
constexpr UINT IDP_COMMAND_FAILURE = 61705;
