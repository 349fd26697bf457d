/*
 * Maps the help contexts of menu entries made at run time to one fixed page per menu, and collects
 * the contexts that need a help page. The collected list comes back sorted and without repeats.
 */
#include "app/shell/help_contexts.h"

#include <algorithm>

#include "app/dialogs/file_set_dialog.h"
#include "app/dialogs/open_dialog.h"
#include "app/viewers/viewer_types.h"
#include "platform/ui/help.h"

namespace {

// The entries of each run-time menu: ids from its first, 16 at most.
constexpr UINT kLinkFirst = 32864;
constexpr UINT kMergeDatabaseFirst = 32966;
constexpr UINT kRunTimeEntries = 16;

bool InEntries(DWORD context, UINT first) {
    // The upper bound is exclusive: for the Link menu 98400 to 98415 match and 98416 does not.
    return context >= HID_BASE_COMMAND + first && context < HID_BASE_COMMAND + first + kRunTimeEntries;
}

}  // namespace

DWORD RemapHelpContext(DWORD context) {
    if (InEntries(context, kLinkFirst))
        return HELP_DATABASE_LINK;
    if (InEntries(context, kMergeDatabaseFirst))
        return HELP_EDITOR_MERGE_DATABASE;
    return context;
}

std::vector<DWORD> NamedHelpContexts() {
    std::vector<DWORD> contexts;
    for (int type = VT_PRINT; type <= kLastViewerType; ++type) {
        // A window kind whose context is 0 has no help page and is left out.
        if (const UINT context = GetViewerHelpContext(static_cast<ViewerType>(type)))
            contexts.push_back(context);
    }
    contexts.push_back(HELP_DATABASE_LINK);
    contexts.push_back(HELP_EDITOR_MERGE_DATABASE);
    for (const UINT control : {IDC_OPEN_AS})
        contexts.push_back(FileDialogHelpId(IDD_OPEN_AS_TEMPLATE, control));
    for (const UINT control : {IDC_PREVIEW, IDC_ADD_ALL, IDC_REMOVE_ALL, IDC_REMOVE, IDC_DONE, IDC_SELECTED_FILES})
        contexts.push_back(FileDialogHelpId(IDD_FILE_SET_TEMPLATE, control));
    std::sort(contexts.begin(), contexts.end());
    // std::unique drops only neighbouring repeats, so the sort has to come first.
    contexts.erase(std::unique(contexts.begin(), contexts.end()), contexts.end());
    return contexts;
}
