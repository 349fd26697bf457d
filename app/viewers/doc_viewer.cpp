/*
 * Runs a viewer from opening to deletion. A new viewer and one read from an archive both pass
 * through OpenWith, which fills and computes the viewer before it asks a document template for a
 * frame. The static functions then judge the outcome by m_pFrame: a viewer with flags 0 that has
 * none is deleted. Document and frame both refer to the viewer, so the destructor has to undo both
 * links.
 */
#include "app/viewers/doc_viewer.h"

#include "app/documents/tarnu_doc.h"
#include "app/shell/tarnu_doc_manager.h"
#include "app/viewers/child_frame.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/framework_ids.h"

IMPLEMENT_DYNCREATE(CDocViewer, CObject)

bool MarkStartupWindowInList(std::span<BYTE> list, int code, bool open) {
    // Code 0 must not reach the loop: an entry with empty low bits but the open bit set would
    // match it.
    if (code <= 0)
        return false;
    for (BYTE& entry : list) {
        if (entry == 0)
            break;
        // The mask leaves the open bit out of the comparison, so an entry matches whether or not
        // it is marked. Marking it twice gives the same byte.
        if ((entry & STARTUP_WINDOW_CODE_MASK) == code) {
            entry =
                open ? static_cast<BYTE>(entry | STARTUP_WINDOW_OPEN) : static_cast<BYTE>(entry & ~STARTUP_WINDOW_OPEN);
            return true;
        }
    }
    return false;
}

CDocViewer::CDocViewer() = default;

CDocViewer::CDocViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc)
    : m_wType(static_cast<WORD>(type)), m_wFlags(flags), m_pDoc(pDoc) {}

CDocViewer::~CDocViewer() {
    if (CTarnuDoc* doc = m_pDoc) {
        // Cleared before the call, so that anything RemoveViewer calls back on this viewer finds
        // no document.
        m_pDoc = nullptr;
        doc->RemoveViewer(this);
    }
    if (CChildFrame* frame = m_pFrame) {
        m_pFrame = nullptr;
        // The frame stores its placement for this viewer's type while it still knows it.
        frame->StorePlacement();
        // Closing a frame deletes its viewer, so the frame must forget this one before its window
        // goes; otherwise the destructor could be entered again.
        frame->m_pViewer = nullptr;
        frame->DestroyWindow();
    }
}

void CDocViewer::Serialize(CArchive&) {}
void CDocViewer::Prepare() {}
void CDocViewer::Compute() {}
void CDocViewer::UpdateTitle() {}
void CDocViewer::Report(CReportWriter&) {}
void CDocViewer::InitFromDoc() {}

void CDocViewer::Activate() {
    if (m_pFrame)
        m_pFrame->MDIActivate();
}

void CDocViewer::Open() {
    OpenWith(nullptr);
}

void CDocViewer::OpenFromArchive(CArchive& ar) {
    OpenWith(&ar);
}

void CDocViewer::OpenWith(CArchive* ar) {
    if (m_pDoc)
        m_pDoc->AddListener(this);
    if (m_wFlags == 0)
        MarkStartupWindowOpen();
    InitFromDoc();
    Prepare();
    // Stored data is read after InitFromDoc and Prepare, so that it can replace what they took
    // from the document, and before Compute, which needs the final values.
    if (ar)
        Serialize(*ar);
    Compute();
    // Report viewers are complete here. A viewer with flags 0 but no document also stops without a
    // frame, and DropIfUnframed deletes it.
    if (m_wFlags != 0 || !m_pDoc)
        return;
    CTarnuDocManager* docTemplate = nullptr;
    if (IsEditorWindowType(GetType())) {
        docTemplate = CTarnuDocManager::FindTemplate(IDR_EDITOR);
    } else {
        docTemplate = m_pDoc->GetTarnuTemplate();
        // The template is told the type before it is asked for the frame.
        if (docTemplate)
            docTemplate->SelectViewerType(GetType());
    }
    CChildFrame* frame = docTemplate ? docTemplate->CreateViewerFrame(m_pDoc, this) : nullptr;
    if (!frame) {
        // The failure is shown here, but the deletion is left to DropIfUnframed, because this
        // method still runs on the viewer.
        AfxMessageBox(IDP_COMMAND_FAILURE, MB_OK);
        return;
    }
    // Set before the initial update, so that a SetTitle call made during it reaches the frame.
    m_pFrame = frame;
    docTemplate->InitialUpdateFrame(frame, m_pDoc, TRUE);
}

CDocViewer* CDocViewer::CreateAndOpen(ViewerType type, WORD flags, CTarnuDoc* pDoc) {
    CDocViewer* viewer = CreateViewer(type, flags, pDoc);
    if (!viewer)
        return nullptr;
    viewer->Open();
    return DropIfUnframed(viewer);
}

CDocViewer* CDocViewer::DropIfUnframed(CDocViewer* viewer) {
    if (viewer->m_wFlags == 0 && !viewer->m_pFrame) {
        delete viewer;
        return nullptr;
    }
    return viewer;
}

CDocViewer* CDocViewer::LoadFromArchive(CArchive& ar, CTarnuDoc* pDoc) {
    WORD type = 0;
    WORD flags = 0;
    ar >> type >> flags;
    // Saved work holds window viewers only; another would be made and computed, then
    // belong to no one.
    if (flags != 0)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    CDocViewer* viewer = CreateViewer(static_cast<ViewerType>(type), flags, pDoc);
    if (!viewer)
        return nullptr;
    try {
        viewer->OpenFromArchive(ar);
    } catch (...) {
        // A record that ends before the viewer has its frame leaves it to no one; once
        // framed, the frame deletes it when the document closes.
        if (!viewer->m_pFrame)
            delete viewer;
        throw;
    }
    return DropIfUnframed(viewer);
}

void CDocViewer::Store(CArchive& ar) {
    // Same order as LoadFromArchive reads. The frame's state comes last and is not read there.
    ar << m_wType << m_wFlags;
    Serialize(ar);
    if (m_pFrame)
        m_pFrame->SaveFrameState(ar);
}

void CDocViewer::SetTitleId(UINT nID) {
    const char* text = LookupString(nID);
    SetTitle(text ? text : "");
}

void CDocViewer::SetTitle(const char* text) {
    if (!m_pFrame || !m_pDoc)
        return;
    // Title "A" with text "B" gives "A - B"; a null text gives "A - ".
    m_pFrame->SetWindowText(m_pDoc->GetTitle() + " - " + (text ? text : ""));
}

void CDocViewer::MarkStartupWindowOpen() {
    // The result is dropped: a type whose code is not in the list changes nothing.
    MarkStartupWindowInList(GetStartupWindowList(), GetStartupWindowCode(GetType()));
}
