/*
 * Keeps the program's document templates in a list and carries out the operations that span them:
 * opening, creating, saving, closing and counting documents, and asking for a file name. Documents
 * belong to the templates, so each operation walks the list and delegates to them. The order of
 * registration matters, because the first template serves new documents and files that none claims
 * natively.
 */
#include "platform/ui/doc_manager.h"

#include <utility>
#include <vector>

#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/document.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/view.h"

CDocManager::CDocManager() = default;

// The manager owns the templates added to it, so they must be heap objects that nobody else
// deletes.
CDocManager::~CDocManager() {
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

// Null and repeated templates are ignored; a template listed twice would be deleted twice by the
// destructor.
void CDocManager::AddDocTemplate(CDocTemplate* pTemplate) {
    if (pTemplate && !m_templateList.Find(pTemplate))
        m_templateList.AddTail(pTemplate);
}

CDocument* CDocManager::OpenDocumentFile(const char* path) {
    CDocTemplate* best = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        CDocument* open = nullptr;
        const CDocTemplate::Confidence match = docTemplate->MatchDocType(path, open);
        // An open document ends the search at once: its first view's frame is brought forward, if
        // it has one, and the document is returned without being read again.
        if (match == CDocTemplate::yesAlreadyOpen) {
            POSITION viewPos = open->GetFirstViewPosition();
            if (viewPos)
                if (CFrameWnd* frame = open->GetNextView(viewPos)->GetParentFrame())
                    frame->ActivateFrame();
            return open;
        }
        // Strictly greater, so among equal matches the template registered first wins.
        if (match > bestMatch) {
            bestMatch = match;
            best = docTemplate;
        }
    }
    // A best match weaker than yesAttemptNative gives way to the first template. With an empty
    // list best stays null and so does the result.
    if (bestMatch < CDocTemplate::yesAttemptNative && !m_templateList.IsEmpty())
        best = static_cast<CDocTemplate*>(m_templateList.GetHead());
    return best ? best->OpenDocumentFile(path) : nullptr;
}

void CDocManager::OnFileNew() {
    if (!m_templateList.IsEmpty())
        static_cast<CDocTemplate*>(m_templateList.GetHead())->OpenDocumentFile(nullptr);
}

void CDocManager::CloseAllDocuments(BOOL bEndSession) {
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

// Works in two passes: it first collects references to the open documents, then looks each one up
// again before asking. The first refusal returns FALSE, and the remaining documents are not asked.
BOOL CDocManager::SaveAllModified() {
    // Saving one document may close others (or the templates' documents may change):
    // a document that went meanwhile is not asked.
    std::vector<std::pair<CTargetRef<CDocTemplate>, CTargetRef<CDocument>>> docs;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        for (const CTargetRef<CDocument>& doc : docTemplate->DocumentsNow())
            docs.emplace_back(docTemplate, doc);
    }
    for (const auto& [templateRef, docRef] : docs) {
        CDocTemplate* docTemplate = templateRef.Get();
        CDocument* doc = docTemplate ? docTemplate->StillOpen(docRef) : nullptr;
        if (doc && !doc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

// The name goes in as the dialog's initial file name and comes back as the chosen path; on cancel
// it is unchanged.
BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate) {
    CFileDialog dialog(bOpenFileDialog, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, nullptr);
    const char* title = LookupString(nIDSTitle);
    const CString titleText = title ? title : "";
    dialog.m_ofn.lpstrTitle = titleText;
    dialog.m_ofn.Flags |= lFlags;
    CString filter;
    CString defaultExt;
    if (pTemplate) {
        // Only a single given template supplies a default extension; when all are listed, none is
        // set.
        AppendTemplateFilter(filter, dialog.m_ofn, pTemplate, &defaultExt);
    } else {
        for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
            AppendTemplateFilter(filter, dialog.m_ofn, GetNextDocTemplate(pos), nullptr);
    }
    AppendAllFilesFilter(filter, dialog.m_ofn);
    // Taken after the last append, since growing the string could move its buffer. The strings
    // must stay unchanged until DoModal returns.
    dialog.m_ofn.lpstrFilter = filter.str().data();
    dialog.m_ofn.lpstrDefExt = defaultExt.IsEmpty() ? nullptr : defaultExt.c_str();
    dialog.SetFileName(fileName);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

int CDocManager::GetOpenDocumentCount() const {
    int count = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        // GetNextDoc is called only to advance docPos; the document it returns is not needed.
        for (POSITION docPos = docTemplate->GetFirstDocPosition(); docPos; docTemplate->GetNextDoc(docPos))
            ++count;
    }
    return count;
}
