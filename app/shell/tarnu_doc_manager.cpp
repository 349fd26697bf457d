/*
 * Opens paths as documents and builds the frames that show their viewers. An open first settles
 * which template is responsible and hands over to it; that template makes the document, joins it
 * to the application hub, fills it and lets it open its first windows. A memory table is instead
 * read into the document of its sequence, and saved work replaces the open documents. Two
 * file-wide requests steer the next open, whichever template receives it. Except in the editor
 * template, SelectViewerType has to set the window classes before CreateViewerFrame can use them.
 */
#include "app/shell/tarnu_doc_manager.h"

#include "app/dialogs/search_progress.h"
#include "app/documents/document_list.h"
#include "app/documents/saved_work.h"
#include "app/documents/sequence_doc.h"
#include "app/documents/tarnu_doc.h"
#include "app/shell/application_hub.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/doc_viewer.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "platform/ui/doc_manager.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/system.h"
#include "platform/ui/view.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/win_app.h"

IMPLEMENT_DYNAMIC(CTarnuDocManager, CMultiDocTemplate)

namespace {

// Both requests are shared by the templates, because the one asked to open the path need not be
// the one that ends up opening it; 0 means no request.
UINT g_openAsChoice = 0;
UINT g_openMode = 0;

// The document classes live in the layers above and are found by name.
const CRuntimeClass* DocumentClassOf(UINT id) {
    // The memory table and saved work ids get a null class, so OpenDocumentFile has to route them
    // elsewhere before a document is created.
    switch (id) {
        case IDR_NUCLEIC_ACID:
        case IDR_EDITOR: return CRuntimeClass::FromName("CNucleicAcidDoc");
        case IDR_PROTEIN: return CRuntimeClass::FromName("CProteinDoc");
        case IDR_DATABASE: return CRuntimeClass::FromName("CDatabaseDoc");
        default: return nullptr;
    }
}

UINT TemplateOfOpenMode(UINT mode, UINT id) {
    // Values other than 1, 2 and 4, including 0, leave the choice made so far in force.
    switch (mode) {
        case 1: return IDR_NUCLEIC_ACID;
        case 2: return IDR_PROTEIN;
        case 4: return IDR_DATABASE;
        default: return id;
    }
}

}  // namespace

// Outside the editor template the frame and view classes start null, and CreateViewerFrame returns
// nullptr until SelectViewerType has supplied a frame class.
CTarnuDocManager::CTarnuDocManager(UINT nIDResource)
    : CMultiDocTemplate(nIDResource, DocumentClassOf(nIDResource),
                        nIDResource == IDR_EDITOR ? CRuntimeClass::FromName("CEditFrame") : nullptr,
                        nIDResource == IDR_EDITOR ? CRuntimeClass::FromName("CSeqEditView") : nullptr) {}

void CTarnuDocManager::SetOpenAsChoice(UINT nIDResource) {
    g_openAsChoice = nIDResource;
}

void CTarnuDocManager::RequestOpenMode(UINT mode) {
    g_openMode = mode;
}

CDocument* CTarnuDocManager::OpenDocumentFile(const char* path, BOOL bMakeVisible) {
    UINT id = m_nIDResource;
    if (g_openAsChoice >= IDR_NUCLEIC_ACID && g_openAsChoice <= IDR_SAVED_WORK)
        id = g_openAsChoice;
    // Applied after the box's choice so that the mode wins: a choice of protein with mode 1 ends
    // as nucleic acid.
    id = TemplateOfOpenMode(g_openMode, id);
    // Cleared before the hand-over, so the nested OpenDocumentFile call sees no request and stays
    // with its own id. A failed open spends them too.
    g_openAsChoice = 0;
    g_openMode = 0;
    switch (id) {
        case IDR_NUCLEIC_ACID:
        case IDR_PROTEIN:
        case IDR_DATABASE:
            if (id != m_nIDResource) {
                CTarnuDocManager* other = FindTemplate(id);
                return other ? other->OpenDocumentFile(path, bMakeVisible) : nullptr;
            }
            return OpenOrCreateDocument(path, bMakeVisible);
        case IDR_MEMORY_TABLE: return OpenMemoryTable(path, bMakeVisible);
        // The null result says nothing about success here, as OpenSavedWork reports none.
        case IDR_SAVED_WORK: OpenSavedWork(path); return nullptr;
        default: return nullptr;
    }
}

CDocument* CTarnuDocManager::OpenMemoryTable(const char* path, BOOL bMakeVisible) {
    if (m_nIDResource != IDR_MEMORY_TABLE) {
        CTarnuDocManager* tables = FindTemplate(IDR_MEMORY_TABLE);
        return tables ? tables->OpenMemoryTable(path, bMakeVisible) : nullptr;
    }
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead))
        return nullptr;
    CArchive ar(&file, CArchive::load);
    ar.m_strFileName = path;
    WORD kind = 0;
    CString sequencePath;
    if (!CSequenceDoc::ReadMemoryTableHeader(ar, kind, sequencePath))
        return nullptr;
    CDocument* doc = FindDocumentByPath(sequencePath);
    if (!doc) {
        // Another kind finds no template, so a sequence that is not already open stays unopened
        // and the result is nullptr.
        const UINT id = kind == 1 ? IDR_NUCLEIC_ACID : kind == 2 ? IDR_PROTEIN : 0;
        if (CTarnuDocManager* sequences = id ? FindTemplate(id) : nullptr)
            doc = sequences->OpenDocumentFile(sequencePath, bMakeVisible);
    }
    auto* sequence = dynamic_cast<CSequenceDoc*>(doc);
    // The table is read from the same archive as the header, which therefore stays open while the
    // sequence's document is looked up or opened.
    if (sequence)
        sequence->ReadMemoryTableFromArchive(ar);
    return sequence;
}

CDocument* CTarnuDocManager::OpenOrCreateDocument(const char* path, BOOL bMakeVisible) {
    auto* doc = dynamic_cast<CTarnuDoc*>(CreateNewDocument());
    if (!doc) {
        AfxMessageBox(IDP_FAILED_TO_CREATE_DOC, MB_OK);
        return nullptr;
    }
    // Joined before the document is filled, so it is already a listener while it reads its file or
    // sets itself up as new.
    if (CNotifier* hub = GetApplicationHub())
        hub->AddListener(doc);
    if (path) {
        CWaitCursor wait;
        if (!doc->OnOpenDocument(path)) {
            delete doc;
            return nullptr;
        }
        doc->SetPathName(path, TRUE);
    } else {
        SetDefaultTitle(doc);
        if (!bMakeVisible)
            doc->m_bEmbedded = TRUE;
        if (!doc->OnNewDocument()) {
            delete doc;
            return nullptr;
        }
        // Counted only after success, so a failed creation does not advance the count.
        ++m_nUntitledCount;
    }
    doc->OpenInitialWindows();
    return doc;
}

void CTarnuDocManager::OpenSavedWork(const char* path) {
    // Closing the documents would pull them from under a computation that pumps.
    if (CSearchProgress::IsTaskRunning()) {
        MessageBeep(0);
        return;
    }
    if (CWinApp* app = AfxGetApp())
        app->CloseAllDocuments(FALSE);
    OpenWorkFile(path);
}

void CTarnuDocManager::OpenNew() {
    OpenOrCreateDocument(nullptr, TRUE);
}

void CTarnuDocManager::SelectViewerType(ViewerType type) {
    const ViewerTypeInfo* info = FindViewerTypeInfo(type);
    // An unknown type, or one without a frame, leaves the classes of the previous selection in
    // place.
    if (!info || !info->frameClass)
        return;  // no window of its own: the classes stay
    m_pFrameClass = CRuntimeClass::FromName(info->frameClass);
    // The multiplexing frame makes its own panes.
    if (info->viewClass)
        m_pViewClass = CRuntimeClass::FromName(info->viewClass);
}

CChildFrame* CTarnuDocManager::CreateViewerFrame(CTarnuDoc* pDoc, CDocViewer* pViewer) {
    if (!m_pFrameClass || !pViewer)
        return nullptr;
    // A type whose view class is missing gets no empty window.
    const ViewerTypeInfo* info = FindViewerTypeInfo(pViewer->GetType());
    if (info && info->viewClass && !m_pViewClass)
        return nullptr;
    CCreateContext context;
    // A frame that makes its own panes gets no view class: the template's is that of
    // the type framed before.
    context.m_pNewViewClass = info && !info->viewClass ? nullptr : m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CChildFrame*>(object);
    // The object may exist and still be of another class, in which case frame is null and only
    // object can free it.
    if (!frame) {
        delete object;
        return nullptr;
    }
    // Linked both ways before LoadFrame, so the frame already has its viewer while its windows are
    // being created.
    frame->SetViewer(pViewer);
    pViewer->AddListener(frame);
    // A frame that fails to load has deleted itself (and not the viewer).
    return frame->LoadFrame(m_nIDResource, nullptr, &context) ? frame : nullptr;
}

CTarnuDocManager* CTarnuDocManager::FindTemplate(UINT nIDResource) {
    CWinApp* app = AfxGetApp();
    CDocManager* manager = app ? app->GetDocManager() : nullptr;
    if (!manager)
        return nullptr;
    // GetNextDocTemplate moves pos on, and templates of other classes cast to null and are passed
    // over.
    for (POSITION pos = manager->GetFirstDocTemplatePosition(); pos;) {
        auto* docTemplate = dynamic_cast<CTarnuDocManager*>(manager->GetNextDocTemplate(pos));
        if (docTemplate && docTemplate->GetResourceId() == nIDResource)
            return docTemplate;
    }
    return nullptr;
}
