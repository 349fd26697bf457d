#include "platform/ui/doc_manager.h"

#include "platform/ui/doc_template.h"
#include "platform/ui/document.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/view.h"

CDocManager::CDocManager() = default;

CDocManager::~CDocManager() {
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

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
        if (match == CDocTemplate::yesAlreadyOpen) {
            POSITION viewPos = open->GetFirstViewPosition();
            if (viewPos)
                if (CFrameWnd* frame = open->GetNextView(viewPos)->GetParentFrame())
                    frame->ActivateFrame();
            return open;
        }
        if (match > bestMatch) {
            bestMatch = match;
            best = docTemplate;
        }
    }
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

int CDocManager::GetOpenDocumentCount() const {
    int count = 0;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(pos);
        for (POSITION docPos = docTemplate->GetFirstDocPosition(); docPos; docTemplate->GetNextDoc(docPos))
            ++count;
    }
    return count;
}
