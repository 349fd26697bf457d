#pragma once
// Command and string ids the framework itself uses.
#include "platform/core/types.h"

constexpr UINT ID_APP_EXIT = 57665;

// "Untitled": base of the default title when the document string names none.
constexpr UINT IDS_UNTITLED = 61443;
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
