/*
 * Connects the documents and the platform to actual dialogs. CTarnuDialogs answers the documents'
 * questions, passing file requests on to RunSequenceFileRequest, while the install and remove
 * functions set and clear the platform's select-file and save-path hooks.
 */
#include "app/dialogs/program_dialogs.h"

#include <memory>

#include "app/dialogs/number_entry_dlg.h"
#include "app/dialogs/open_dialog.h"
#include "app/dialogs/select_file_dialog.h"
#include "app/reports/document_report.h"
#include "platform/core/message_box.h"
#include "platform/core/select_file.h"
#include "platform/ui/file_dialog.h"

BOOL CTarnuDialogs::AskNumber(NumberEntry entry, LONG& value, LONG minimum, LONG maximum) {
    std::unique_ptr<CNumberEntryDlg> dialog;
    if (entry == NumberEntry::currentPosition)
        dialog = std::make_unique<CCurrentPositionDlg>();
    else
        dialog = std::make_unique<CCurrentTarnuLengthDlg>();
    // The value and its limits have to be in the dialog before it runs; the caller's value is
    // replaced only after OK.
    dialog->m_value = value;
    dialog->m_minimum = minimum;
    dialog->m_maximum = maximum;
    if (dialog->DoModal() != IDOK)
        return FALSE;
    value = dialog->m_value;
    return TRUE;
}

int CTarnuDialogs::AskUnknownPartGC(char, int defaultGC) {
    return defaultGC;
}

BOOL CTarnuDialogs::ChooseSequenceSavePath(SequenceFileRequest& request, CString& path) {
    return RunSequenceFileRequest(request, path, FALSE);
}

BOOL CTarnuDialogs::ChooseSequenceOpenPath(SequenceFileRequest& request, CString& path) {
    return RunSequenceFileRequest(request, path, TRUE);
}

// Built on the first call and shared by every caller from then on.
CTarnuDialogs& ProgramDialogs() {
    static CTarnuDialogs dialogs;
    return dialogs;
}

void InstallProgramDialogs() {
    InstallSelectFileDialog();
    // The lambda captures nothing, so it can be called long after this function has returned. It
    // leaves path alone on a cancel.
    SetSaveDataPathChooser([](const char* defaultExt, const char* fileName, const char* filter, CString& path) {
        CFileDialog dialog(FALSE, defaultExt, fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
        if (dialog.DoModal() != IDOK)
            return FALSE;
        path = dialog.GetPathName();
        return TRUE;
    });
}

// Null clears both hooks that InstallProgramDialogs sets, so the two functions must be kept in
// step.
void RemoveProgramDialogs() {
    SetSelectFileSink(nullptr);
    SetSaveDataPathChooser(nullptr);
}
