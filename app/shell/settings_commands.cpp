/*
 * Runs the settings dialogs on working copies and writes the results back only after OK, so Cancel
 * needs no undo. Each command takes the global settings, fills its dialog, stores the answer and
 * calls MarkGroupModified for the group that has to be saved. The codon table dialog can also work
 * on a caller's own name, counts and file, in which case the settings may stay partly or wholly
 * untouched.
 */
#include "app/shell/settings_commands.h"

#include <memory>

#include "app/dialogs/codon_tables_dlg.h"
#include "app/dialogs/non_search_params_dlg.h"
#include "app/dialogs/prefs_dlg.h"
#include "app/dialogs/ps_options_dlg.h"
#include "chemistry/common/error_code.h"
#include "chemistry/files/file_types.h"
#include "chemistry/files/reference_file_readers.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"

namespace {

CString BaseName(const CString& name) {
    CString title;
    FileTitle(name.c_str(), title, true);
    return title;
}

// Stores a changed flag and marks the general group.
void StoreFlag(BYTE& setting, BYTE value) {
    // Any nonzero byte counts as 1, so a stored 1 and an incoming 4 are equal and mark nothing.
    const BYTE flag = value ? 1 : 0;
    if (setting == flag)
        return;
    setting = flag;
    MarkGroupModified(SG_GENERAL);
}

BOOL ReadCodonCounts(const CString& path, const CString& tableName, CodonCounts& counts) {
    // A CException while opening or reading becomes FALSE, which gives the caller a single failure
    // path.
    try {
        CTextScanner scanner(path);
        return ReadCodonTable(scanner, tableName, counts);
    } catch (const CException&) {
        return FALSE;
    }
}

}  // namespace

BOOL DoPrintSaveOptionsCommand(CWnd* parent) {
    CParameters* global = GetGlobalParameters();
    if (!global)
        return FALSE;
    // The dialog writes through m_pChoices into this local copy, which therefore has to outlive
    // DoModal.
    auto choices = global->m_psOptions;
    CPSOptionsDlg dialog(IDS_PS_OPTIONS, parent);
    dialog.m_pChoices = choices.data();
    if (dialog.DoModal() != IDOK)
        return FALSE;
    global->m_psOptions = choices;
    MarkGroupModified(SG_PRINT_SAVE);
    return TRUE;
}

BOOL DoNonSearchParametersCommand(CWnd* parent) {
    CParameters* global = GetGlobalParameters();
    if (!global)
        return FALSE;
    NonSearchRecord record = NonSearchRecordOf(*global);
    CNonSearchParamsDlg dialog(parent);
    dialog.m_pRecord = &record;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    global->m_mnvConc = record.mono;
    global->m_mgConc = record.mg;
    global->m_conc = record.conc;
    global->m_degrC = static_cast<short>(record.temperature);
    // Has to follow the four stores above, since the derived values are worked out from the new
    // settings.
    global->UpdateDerivedValues();
    MarkGroupModified(SG_NON_SEARCH);
    return TRUE;
}

BOOL DoPreferencesCommand(CWnd* parent) {
    CParameters* global = GetGlobalParameters();
    if (!global)
        return FALSE;
    CPrefsDlg dialog(IDS_PREFERENCES, parent);
    PreferencesRecord& record = dialog.m_record;
    // The dialog is given this short form, so the test after OK has to compare with it and not
    // with the stored m_savedWork.
    const CString name = BaseName(global->m_savedWork);
    record.savedWorkName = name;
    record.applyToCurrent = global->m_applyToCurrent;
    record.saveAsDefault = global->m_savePrefs;
    record.saveSizeAndPosition = global->m_saveSizeAndPosition;
    record.saveWorkOnQuit = global->m_saveProgramState;
    record.loadWorkOnStart = global->m_loadProgramState;
    record.windowList = GetStartupWindowList();
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // StoreFlag marks the group by itself for a flag that differs, so OK without a change marks
    // nothing.
    StoreFlag(global->m_applyToCurrent, record.applyToCurrent);
    StoreFlag(global->m_savePrefs, record.saveAsDefault);
    StoreFlag(global->m_saveSizeAndPosition, record.saveSizeAndPosition);
    StoreFlag(global->m_saveProgramState, record.saveWorkOnQuit);
    StoreFlag(global->m_loadProgramState, record.loadWorkOnStart);
    if (record.savedWorkName != name) {
        global->m_savedWork = BaseName(record.savedWorkName);
        MarkGroupModified(SG_GENERAL);
    }
    // The documents write the list to the profile when they close.
    if (record.windowList != GetStartupWindowList())
        GetStartupWindowList() = record.windowList;
    return TRUE;
}

BOOL DoCodonTableCommand(CWnd* parent) {
    CParameters* global = GetGlobalParameters();
    // The three nulls select the settings' own name, counts and file, which also lets the dialog
    // switch the method.
    return global ? RunCodonTableDialog(*global, nullptr, nullptr, nullptr, parent) : FALSE;
}

BOOL RunCodonTableDialog(CParameters& settings, CString* tableName, CodonCounts* counts, CString* filePath,
                         CWnd* parent) {
    // Each destination is chosen separately: a caller that passes a name and counts but no path
    // still has m_codonFileSpec updated.
    CString& name = tableName ? *tableName : settings.m_codonTable;
    CString& file = filePath ? *filePath : settings.m_codonFileSpec;
    CodonCounts& target = counts ? *counts : settings.m_codonCounts;
    CCodonTablesDlg dialog(parent);
    dialog.m_tableName = name;
    dialog.m_codonFile = file;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // The list showed the names only: a table that breaks off leaves everything as it was.
    CodonCounts read{};
    if (!ReadCodonCounts(dialog.m_codonFile, dialog.m_tableName, read)) {
        SetErrorCode(kBadCodonFileCode);
        ShowErrorMessage(dialog.m_codonFile);
        return FALSE;
    }
    file = dialog.m_codonFile;
    name = dialog.m_tableName;
    target = read;
    // A caller with its own name or counts is not changing the settings' table, so their method
    // stays. A path of its own makes no difference here.
    if (!tableName && !counts) {
        settings.m_rtMethod = RT_CODON_TABLE;
        // Only the global settings are marked; another CParameters object is changed without it.
        if (&settings == GetGlobalParameters())
            MarkGroupModified(SG_REVERSE_TRANSLATION);
    }
    return TRUE;
}
