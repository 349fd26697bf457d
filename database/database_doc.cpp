/*
 * Keeps a strand database document in step with its file, the program's menus and the sequence
 * document it is linked with. New and opened documents join the program the same way: document
 * list, merge menu, link, then the announcement through the hub. Restoring a saved state takes its
 * own path. Loading builds a fresh list first and swaps it in afterwards, so the list and the mark
 * count change together. Notifications about sequence documents arrive in OnNotify, which repairs
 * the link before passing them to the viewers.
 */
#include "database/database_doc.h"

#include "app/shell/application_hub.h"
#include "app/documents/document_list.h"
#include "app/shell/document_menus.h"
#include "app/shell/notify_codes.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/tarnu_app.h"
#include "chemistry/files/database_text_reader.h"
#include "chemistry/files/database_text_writer.h"
#include "chemistry/files/text_scanner.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/framework_ids.h"

IMPLEMENT_DYNCREATE(CDatabaseDoc, CTarnuDoc)

CDatabaseDoc::CDatabaseDoc() = default;

CDatabaseDoc::~CDatabaseDoc() {
    // The linked document may already be gone, so the pointer is looked up among the notifiers
    // before it is called.
    if (m_pLinked && GetNotifiers().Find(static_cast<CNotifier*>(m_pLinked)))
        m_pLinked->RemoveListener(this);
}

void CDatabaseDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        if (m_pList)
            WriteDatabaseText(ar, *m_pList);
        return;
    }
    CTextScanner scanner(ar);
    LONG marks = 0;
    // The reader may throw; the members are assigned after it returns, so the old list and count
    // survive a bad file.
    std::unique_ptr<CDBList> list = LoadDatabaseText(scanner, marks);
    m_pList = std::move(list);
    m_selectedCount = marks;
}

void CDatabaseDoc::SetTitle(const char* title) {
    CTarnuDoc::SetTitle(title);
    RenameDatabaseInMergeMenu(this);
}

void CDatabaseDoc::JoinProgram() {
    AddToDocumentList(this);
    AddDatabaseToMergeMenu(this);
    AnnounceLoaded();
}

BOOL CDatabaseDoc::OnNewDocument() {
    if (!CTarnuDoc::OnNewDocument())
        return FALSE;
    JoinProgram();
    return TRUE;
}

BOOL CDatabaseDoc::OnOpenDocument(const char* path) {
    try {
        if (!CTarnuDoc::OnOpenDocument(path))
            return FALSE;
        // The file is opened here and parsed as text by Serialize. The document joins the program
        // after that succeeds, so a file that cannot be read leaves no entry in the merge menu.
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load);
        ar.m_strFileName = path;
        Serialize(ar);
        m_bCloseWithLastWindow = 0;
        JoinProgram();
        return TRUE;
    } catch (const CException&) {
        // The reader has shown its own message.
        return FALSE;
    }
}

void CDatabaseDoc::OnCloseDocument() {
    // The menu entry and the link go before the base class closes the document, while this object
    // can still be called.
    RemoveDatabaseFromMergeMenu(this);
    LinkSequenceDoc(nullptr);
    CTarnuDoc::OnCloseDocument();
}

void CDatabaseDoc::SaveDocState(CArchive& ar) {
    CTarnuDoc::SaveDocState(ar);
    // No list and an empty list both store 0, so an empty list comes back as no list.
    const DWORD count = m_pList ? static_cast<DWORD>(m_pList->GetSize()) : 0;
    ar << static_cast<DWORD>(m_selectedCount) << m_flagByte << count;
    if (count > 0)
        ar.WriteObject(m_pList.get());
}

void CDatabaseDoc::LoadDocState(CArchive& ar) {
    CTarnuDoc::LoadDocState(ar);
    DWORD marks = 0;
    BYTE flag = 0;
    DWORD count = 0;
    ar >> marks >> flag >> count;
    std::unique_ptr<CDBList> list;
    if (count > 0) {
        // The unique_ptr keeps the object until its type and size have been checked, so a throw
        // frees it. After release the same pointer passes to the list, which leaves one owner.
        std::unique_ptr<CObject> object(ar.ReadNewObject(RUNTIME_CLASS(CDBList)));
        auto* read = dynamic_cast<CDBList*>(object.get());
        if (!read || static_cast<DWORD>(read->GetSize()) != count)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        object.release();
        list.reset(read);
    }
    // There cannot be more marks than records: 3 marks with 2 records is refused. This is the last
    // check before the members below are assigned.
    if (marks > count)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    m_selectedCount = static_cast<LONG>(marks);
    m_flagByte = flag;
    m_pList = std::move(list);
    if (CNotifier* hub = GetApplicationHub())
        hub->AddListener(this);
    // The base record has joined the document list already.
    AddDatabaseToMergeMenu(this);
    // The same announcement as in AnnounceLoaded, but without linking to the first sequence
    // document.
    NotifyRecord record;
    record.m_first = this;
    if (CNotifier* hub = GetApplicationHub())
        hub->Notify(NOTIFY_DOC_LOADED, &record);
}

void CDatabaseDoc::OpenInitialWindows() {
    OpenViewer(VT_DATABASE, 0);
}

BOOL CDatabaseDoc::CanOpenViewer(ViewerType type) {
    return type == VT_DATABASE;
}

void CDatabaseDoc::LinkSequenceDoc(CTarnuDoc* pDoc) {
    // A null argument is let through on purpose of unlinking: it drops the link and notifies the
    // viewers even when there was no link.
    if (pDoc && pDoc == m_pLinked)
        return;
    // A linked document that is gone has left the subscription itself.
    if (m_pLinked && GetNotifiers().Find(static_cast<CNotifier*>(m_pLinked)))
        m_pLinked->RemoveListener(this);
    m_pLinked = pDoc;
    if (m_pLinked)
        m_pLinked->AddListener(this);
    // Sent after the link and the subscription are in place, so a viewer that asks for the linked
    // document now gets the new one.
    Notify(NOTIFY_DB_LINK_CHANGED, nullptr);
}

void CDatabaseDoc::LinkFirstSequenceDoc() {
    // Positions count from 1. A null result clears the link.
    LinkSequenceDoc(GetNthDocument(1, DOC_KIND_SEQUENCE));
}

void CDatabaseDoc::AnnounceLoaded() {
    LinkFirstSequenceDoc();
    NotifyRecord record;
    record.m_first = this;
    if (CNotifier* hub = GetApplicationHub())
        hub->Notify(NOTIFY_DOC_LOADED, &record);
}

void CDatabaseDoc::OnNotify(UINT code, void* record) {
    if (code == NOTIFY_DOC_LOADED || code == NOTIFY_DOC_CLOSING) {
        const auto* note = static_cast<const NotifyRecord*>(record);
        auto* doc = note ? static_cast<CTarnuDoc*>(note->m_first) : nullptr;
        // Databases announce themselves with the same code; they are dropped here because they are
        // not sequence documents.
        if (!doc || !IsDocumentOfKind(doc, DOC_KIND_SEQUENCE))
            return;
        // The link never outlives its document, whether or not a window relinks.
        if (code == NOTIFY_DOC_CLOSING && doc == m_pLinked) {
            // The closing document may still be in the list. If A closes while the list is A, B,
            // the first entry is A itself and the second, B, is taken; with B, A the first already
            // serves. If no other is found, the link is cleared.
            CTarnuDoc* next = GetNthDocument(1, DOC_KIND_SEQUENCE);
            if (next == doc)
                next = GetNthDocument(2, DOC_KIND_SEQUENCE);
            LinkSequenceDoc(next);
        }
        // Passed on after relinking, so viewers hear of the link change before the closing.
        Notify(code, record);
        return;
    }
    CTarnuDoc::OnNotify(code, record);
}

void CDatabaseDoc::OnFileRevert() {
    const CString path = GetPathName();
    try {
        CTextScanner scanner(path);
        LONG marks = 0;
        std::unique_ptr<CDBList> list = LoadDatabaseText(scanner, marks);
        // The old list goes only once the new one is in place.
        std::unique_ptr<CDBList> old = std::move(m_pList);
        m_pList = std::move(list);
        m_selectedCount = marks;
        m_flagByte = 0;
        SetModifiedFlag(FALSE);
        NotifyRecord note;
        note.m_first = this;
        // The old list lives until the end of this block, so records a viewer still points to stay
        // valid while it handles the reload.
        Notify(NOTIFY_DB_RELOADED, &note);
    } catch (const CException&) {
        // The reader showed its message; the records stay.
    }
}

void CDatabaseDoc::OnOriginalDefaults() {
    // The cast also gives null when nothing is linked, and the request then goes to the
    // application.
    if (auto* sequence = dynamic_cast<CSequenceDoc*>(m_pLinked)) {
        sequence->OnOriginalDefaults();
        return;
    }
    if (auto* app = dynamic_cast<CTarnuApp*>(AfxGetApp()))
        app->OnOriginalDefaults();
}

void CDatabaseDoc::OnFileSave() {
    DoFileSave();
}

void CDatabaseDoc::OnUpdateFileSave(CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsModified());
}

void CDatabaseDoc::OnUpdateFileRevert(CCmdUI* pCmdUI) {
    // A document without a path has no file to read back.
    pCmdUI->Enable(IsModified() && !GetPathName().IsEmpty());
}

void CDatabaseDoc::OnLinkSequence(UINT nID) {
    // The first menu id stands for document 1, so first id + 2 picks document 3. An id without a
    // document does nothing.
    if (CTarnuDoc* doc = GetNthDocument(static_cast<int>(nID - kLinkMenuFirstId) + 1, DOC_KIND_SEQUENCE))
        LinkSequenceDoc(doc);
}

void CDatabaseDoc::OnUpdateLinkSequence(CCmdUI* pCmdUI) {
    if (CountDocuments(DOC_KIND_SEQUENCE) == 0) {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    pCmdUI->Enable(TRUE);
    const int index = static_cast<int>(pCmdUI->m_nID - kLinkMenuFirstId);
    // The test for a link matters: a position without a document gives null, which would equal a
    // null link and set a check mark.
    pCmdUI->SetCheck(m_pLinked && GetNthDocument(index + 1, DOC_KIND_SEQUENCE) == m_pLinked ? 1 : 0);
}

BOOL CDatabaseDoc::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    // The link menu is a range of ids, so it is handled before the table of single commands. With
    // a pCmdUI the call asks for the item's state; without one it carries the command out. Ids in
    // the range end here even when no document matches.
    if (nID >= kLinkMenuFirstId && nID < kLinkMenuFirstId + kDocumentMenuMaxItems) {
        if (pCmdUI)
            OnUpdateLinkSequence(pCmdUI);
        else
            OnLinkSequence(nID);
        return TRUE;
    }
    using D = CDatabaseDoc;
    static constexpr CommandEntry<D> kCommands[] = {
        {ID_FILE_SAVE, &D::OnFileSave, &D::OnUpdateFileSave},
        {ID_REVERT, &D::OnFileRevert, &D::OnUpdateFileRevert},
        {ID_ORIGINAL_DEFAULTS, &D::OnOriginalDefaults, nullptr},
    };
    return DispatchCommand<D>(*this, kCommands, nID, pCmdUI) || CTarnuDoc::OnCmdMsg(nID, pCmdUI);
}
