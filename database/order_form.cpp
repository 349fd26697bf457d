#include "database/order_form.h"

#include <cstdio>

#include "chemistry/settings/parameters.h"
#include "database/database_ids.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "platform/core/select_file.h"
#include "platform/core/string_table.h"
#include "platform/ui/process.h"

namespace {

constexpr int kOrderFormGroup = 21;

CString Text(UINT id) {
    const char* text = LookupString(id);
    return CString(text ? text : "");
}

// The program the user chose in this run.
CString& ChosenProgram() {
    static CString chosen;
    return chosen;
}

// A program path is run without asking only when the user's own settings name it (or
// the user chose it in this run): a saved-work file from elsewhere may carry any path.
bool IsTrustedProgram(const CString& program) {
    if (program.IsEmpty())
        return false;
    if (program == ChosenProgram())
        return true;
    CParameters own;
    own.SetDefaults(kOrderFormGroup);
    if (!GetResetAtStart())
        own.LoadFromRegistry(kOrderFormGroup);
    return own.m_quillbox == program;
}

}  // namespace

void WriteOrderForm(CArchive& ar, const CDBList& list) {
    DWORD marked = 0;
    for (int i = 0; i < list.GetSize(); ++i)
        if (list.GetAt(i).m_flags & DBF_SELECTED)
            ++marked;
    const bool all = marked == 0;
    ar << Text(IDS_DB_ORDER_FORM_TAG);
    ar << static_cast<LONG>(-200);
    ar << (all ? static_cast<DWORD>(list.GetSize()) : marked);
    for (int i = 0; i < list.GetSize(); ++i) {
        const DBRecord& r = list.GetAt(i);
        if (!all && !(r.m_flags & DBF_SELECTED))
            continue;
        ar << CString(r.m_id ? r.m_id : "");
        ar << CString(r.m_sequence ? r.m_sequence : "");
    }
}

CString WriteOrderFormFile(const CDBList& list) {
    const CString path = CreateUniqueTempFile("order-form-");
    if (path.IsEmpty())
        return path;
    try {
        CFile file(path, CFile::modeWrite);
        {
            CArchive ar(&file, CArchive::store);
            WriteOrderForm(ar, list);
            ar.Close();
        }
        file.Close();
        return path;
    } catch (const CException&) {
        std::remove(path);
        return CString();
    }
}

BOOL SendToOrderForm(const CDBList& list) {
    CParameters* settings = GetGlobalParameters();
    if (!settings)
        return FALSE;
    CString program = settings->m_quillbox;
    // A program that is not there, not executable or not the user's own is never run:
    // the user chooses one.
    if (!IsExecutableFile(program) || !IsTrustedProgram(program)) {
        if (!AfxSelectFileWithPreview(Text(IDS_DB_WHERE_IS_ORDER_FORM), Text(IDS_DB_PROGRAMS), "*", program))
            return FALSE;
        if (!IsExecutableFile(program))
            return FALSE;
        ChosenProgram() = program;
        settings->m_quillbox = program;
        MarkGroupModified(kOrderFormGroup);
    }
    const CString path = WriteOrderFormFile(list);
    if (path.IsEmpty()) {
        AfxMessageBox(Text(IDS_DB_ORDER_FORM_FAILED), MB_ICONEXCLAMATION | MB_OK);
        return FALSE;
    }
    return StartProgram(program, {path});
}
