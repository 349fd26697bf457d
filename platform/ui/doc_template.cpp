/*
 * Builds documents with their frames and views from runtime classes and keeps documents and
 * template linked. CMultiDocTemplate::OpenDocumentFile drives the sequence: create and list the
 * document, load a frame, fill the document, then run the frame's initial update. AddDocument and
 * RemoveDocument maintain two links, the document's back pointer and the entry in m_docList.
 * CloseAllDocuments walks a snapshot, because closing a document changes that list.
 */
#include "platform/ui/doc_template.h"

#include <vector>

#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/document.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/view.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                           const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass) {
    const char* strings = LookupString(nIDResource);
    m_strDocStrings = strings ? strings : "";
}

CDocTemplate::~CDocTemplate() = default;

// Steps over index separators, then takes the text up to the next one or the end. With "A\nB\nC",
// index 1 starts at 2, meets the next separator at 3 and yields "B"; index 2 starts at 4 and
// yields "C". A field that is present but empty still returns TRUE, so a caller that needs text
// must test for that too.
BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const {
    text.Empty();
    int start = 0;
    for (int field = 0; field < index; ++field) {
        start = m_strDocStrings.Find('\n', start);
        if (start < 0)
            return FALSE;
        ++start;
    }
    const int end = m_strDocStrings.Find('\n', start);
    text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return TRUE;
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (!m_pDocClass)
        return nullptr;
    CObject* object = m_pDocClass->CreateObject();
    // A null object gives a null doc, and deleting null does nothing, so one test covers both a
    // failed creation and a class that is no document.
    auto* doc = dynamic_cast<CDocument*>(object);
    if (!doc) {
        delete object;
        return nullptr;
    }
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    if (!m_pFrameClass)
        return nullptr;
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    // A frame that fails to load has deleted itself.
    return frame->LoadFrame(m_nIDResource, nullptr, &context) ? frame : nullptr;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    if (pFrame)
        pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = nullptr;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(const char* path, CDocument*& rpDocMatch) {
    rpDocMatch = nullptr;
    const CString target(path);
    for (POSITION pos = GetFirstDocPosition(); pos;) {
        CDocument* doc = GetNextDoc(pos);
        if (doc->GetPathName() == target) {
            rpDocMatch = doc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    GetDocString(ext, filterExt);
    // The length test is strict, so a bare extension does not count: ".seq" has 4 characters
    // against 4, while "a.SEQ" has 5 and matches whatever the case.
    if (!ext.IsEmpty() && target.GetLength() > ext.GetLength() && target.Right(ext.GetLength()).CompareNoCase(ext) == 0)
        return yesAttemptNative;
    return yesAttemptForeign;
}

bool CDocTemplate::HasDocument(const CDocument* pDoc) const {
    for (POSITION pos = GetFirstDocPosition(); pos;)
        if (GetNextDoc(pos) == pDoc)
            return true;
    return false;
}

std::vector<CTargetRef<CDocument>> CDocTemplate::DocumentsNow() const {
    std::vector<CTargetRef<CDocument>> docs;
    for (POSITION pos = GetFirstDocPosition(); pos;)
        docs.emplace_back(GetNextDoc(pos));
    return docs;
}

CDocument* CDocTemplate::StillOpen(const CTargetRef<CDocument>& ref) const {
    CDocument* doc = ref.Get();
    return doc && HasDocument(doc) ? doc : nullptr;
}

void CDocTemplate::CloseAllDocuments(BOOL) {
    // Closing one document may have closed another with it.
    for (const CTargetRef<CDocument>& ref : DocumentsNow())
        if (CDocument* doc = StillOpen(ref))
            doc->OnCloseDocument();
}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                                     const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

// RemoveHead has already taken the entry, so the base RemoveDocument is named outright to clear
// only the back pointer.
CMultiDocTemplate::~CMultiDocTemplate() {
    // Documents still open outlive their template; they must not call back into it.
    while (!m_docList.IsEmpty())
        CDocTemplate::RemoveDocument(static_cast<CDocument*>(m_docList.RemoveHead()));
}

CDocument* CMultiDocTemplate::OpenDocumentFile(const char* path, BOOL bMakeVisible) {
    CDocument* doc = CreateNewDocument();
    if (!doc) {
        AfxMessageBox(IDP_FAILED_TO_CREATE_DOC);
        return nullptr;
    }
    // The document must not close itself while its frame is being made. If loading failed after a
    // view was attached, the loss of that view would delete the document, and the delete below
    // would be a second one.
    const BOOL autoDelete = doc->m_bAutoDelete;
    doc->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(doc, nullptr);
    doc->m_bAutoDelete = autoDelete;
    if (!frame) {
        AfxMessageBox(IDP_FAILED_TO_CREATE_DOC);
        delete doc;
        return nullptr;
    }
    if (!path) {
        SetDefaultTitle(doc);
        if (!bMakeVisible)
            doc->m_bEmbedded = TRUE;
        if (!doc->OnNewDocument()) {
            // The auto-delete flag is back in force, so the frame takes the document with it: when
            // its last view goes, the document closes and deletes itself.
            frame->DestroyWindow();
            return nullptr;
        }
        // Counted only on success, so a number given to a document that failed is used again.
        ++m_nUntitledCount;
    } else {
        if (!doc->OnOpenDocument(path)) {
            frame->DestroyWindow();
            return nullptr;
        }
        // The path is set only after the file has been read, so a failed open never reaches the
        // recent-file list.
        doc->SetPathName(path);
    }
    InitialUpdateFrame(frame, doc, bMakeVisible);
    return doc;
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    if (POSITION pos = m_docList.Find(pDoc))
        m_docList.RemoveAt(pos);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDoc) {
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty()) {
        const char* untitled = LookupString(IDS_UNTITLED);
        name = untitled ? untitled : "";
    }
    CString number;
    // The count is still 0 for the first document, which therefore gets the number 1.
    number.Format("%u", m_nUntitledCount + 1);
    pDoc->SetTitle(name + number);
}
