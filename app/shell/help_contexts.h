#pragma once
// The program's help contexts: the remapping of the menu entries made at run time,
// and the contexts its windows, dialogs and controls give the help pages.
#include <vector>

#include "platform/core/types.h"

// The Link entries of the database menu (32864 ...) and the Merge with > Database
// entries of the editor menu (32966 ...) change with the open documents; all of them
// share one page each.
constexpr DWORD HELP_DATABASE_LINK = 0x21004;
constexpr DWORD HELP_EDITOR_MERGE_DATABASE = 0x21005;

// The context the application's WinHelp shows for a context: the F1 help of a Link
// entry (98400 to 98415) is HELP_DATABASE_LINK, of a Merge entry (98502 to 98517)
// HELP_EDITOR_MERGE_DATABASE; every other context stays as it is.
DWORD RemapHelpContext(DWORD context);

// Every context that a window kind, the placeholder, a run-time menu or an added
// control of a file dialog gives the help, each once. Dialogs give theirs from their
// template id (HID_BASE_RESOURCE + id).
std::vector<DWORD> NamedHelpContexts();
