#pragma once
// The base of every document: it owns the document's viewers (at most one window per
// viewer type is reached through FindViewer), shows a placeholder window while a
// sequence document has no analysis window, and closes a new document together
// with its last window. Its relay hears the application hub and speaks to the
// document's viewers.
#include "app/shell/app_ids.h"
#include "app/shell/notifier.h"
#include "app/viewers/viewer_types.h"
#include "platform/core/collections.h"
#include "platform/ui/document.h"

class CArchive;
class CCloseFrame;
class CDocViewer;
class CTarnuDocManager;

class CTarnuDoc : public CDocument, public CNotifyRelay {
    DECLARE_DYNCREATE(CTarnuDoc)
public:
    CTarnuDoc();
    // Empties the viewer list without deleting the viewers (they go with their
    // frames) and leaves the document list.
    ~CTarnuDoc() override;

    // Saved work: the document's record, its document part, then its viewers (or,
    // without viewers, the placement of its placeholder window). Loading joins the
    // document list and re-creates the viewers; a viewer that cannot be re-created
    // makes the record invalid (CArchiveException).
    virtual void SaveState(CArchive& ar);
    virtual void LoadState(CArchive& ar);
    // Saved work: the document part of the document's record (class name, flags,
    // title, path, close-with-last-window); each document class appends its own.
    virtual void SaveDocState(CArchive& ar);
    virtual void LoadDocState(CArchive& ar);
    // A strand database's link to a sequence document (saved work keeps it); none in
    // the base, which also ignores the request.
    virtual CTarnuDoc* GetLinkedSequenceDoc() const { return nullptr; }
    virtual void LinkSequenceDoc(CTarnuDoc*) {}
    // Records the open mode of the document's class with the application before the
    // path enters the recent-file list (1 nucleic acid, 2 protein, 4 database).
    void SetPathName(const char* path, BOOL bAddToMRU = TRUE) override;

    // Opens the document's first windows; empty in the base.
    virtual void OpenInitialWindows();
    // Whether the document supports the viewer type now; TRUE in the base.
    virtual BOOL CanOpenViewer(ViewerType type);

    // A new viewer of the type; a window viewer replaces the placeholder window.
    CDocViewer* CreateViewer(ViewerType type, WORD flags);
    // The open window of the type, brought to the front; else a new viewer.
    CDocViewer* OpenViewer(ViewerType type, WORD flags);
    CDocViewer* FindViewer(ViewerType type) const;
    // Deletes the viewer FindViewer gives; its window goes with it.
    void CloseViewer(ViewerType type);
    // The viewer is being deleted.
    void RemoveViewer(CDocViewer* pViewer);
    int GetViewerCount() const { return m_viewers.GetCount(); }
    POSITION GetFirstViewerPosition() const { return m_viewers.GetHeadPosition(); }
    CDocViewer* GetNextViewer(POSITION& pos) const { return static_cast<CDocViewer*>(m_viewers.GetNext(pos)); }

    // The placeholder window, shown while the document has no analysis window.
    void CreateDocumentFrame();
    void ActivateDocumentFrame();
    CCloseFrame* GetDocumentFrame() const { return m_pDocumentFrame; }
    // Tells the document that its placeholder window is gone.
    void DocumentFrameDestroyed(CCloseFrame* pFrame);

    // "Revert to the last saved version of\n%s?" with the path; TRUE for Yes.
    BOOL AskYesNo();

    BOOL OnOpenDocument(const char* path) override;
    // Tells the hub first (NOTIFY_DOC_CLOSING), then closes the windows.
    void OnCloseDocument() override;
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

    // Save Data and Save Data As; the report writer gives them their work.
    virtual void OnSaveData();
    virtual void OnSaveDataAs();

    CTarnuDocManager* GetTarnuTemplate() const;
    BOOL GetCloseWithLastWindow() const { return m_bCloseWithLastWindow; }

protected:
    // 1 for a new document, 0 for one opened from a file.
    BYTE m_bCloseWithLastWindow = 1;

private:
    CPtrList m_viewers{10};
    CCloseFrame* m_pDocumentFrame = nullptr;
    BYTE m_bBeingDestroyed = 0;
    bool m_bClosing = false;
};
