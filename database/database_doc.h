#pragma once
// The document of a strand database file (.tdb): it owns the record list, reads and
// writes the text file, counts the records with the selected mark and is linked with
// at most one open sequence document, whose notifications it passes on to its window.
#include <memory>

#include "app/documents/tarnu_doc.h"
#include "chemistry/files/db_list.h"

class CCmdUI;

class CDatabaseDoc : public CTarnuDoc {
    DECLARE_DYNCREATE(CDatabaseDoc)
public:
    CDatabaseDoc();
    ~CDatabaseDoc() override;

    // Storing writes the .tdb text; loading reads it (a file that fits no layout shows
    // message 2 and throws CUserException, leaving the document as it was).
    void Serialize(CArchive& ar) override;
    void SetTitle(const char* title) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
    void OnCloseDocument() override;
    // The base part, u32 selected-mark count, u8 flag byte, u32 record count, and the
    // list as an object when the count is above 0.
    void SaveDocState(CArchive& ar) override;
    void LoadDocState(CArchive& ar) override;
    void OpenInitialWindows() override;
    BOOL CanOpenViewer(ViewerType type) override;

    CTarnuDoc* GetLinkedSequenceDoc() const override { return m_pLinked; }
    // Nothing when the document is the present link; else the listener moves to the
    // new link's notifier and NOTIFY_DB_LINK_CHANGED goes to this document's viewers.
    void LinkSequenceDoc(CTarnuDoc* pDoc) override;
    void LinkFirstSequenceDoc();
    // Links with the first sequence document and tells the hub the database is loaded.
    void AnnounceLoaded();
    void OnNotify(UINT code, void* record) override;
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

    // The list (none for a new document until a record goes in).
    CDBList* GetList() const { return m_pList.get(); }
    // Takes the list over; the old one goes.
    void SetList(std::unique_ptr<CDBList> list) { m_pList = std::move(list); }
    LONG m_selectedCount = 0;
    BYTE m_flagByte = 0;

    void OnFileRevert();
    void OnOriginalDefaults();

private:
    void OnFileSave();
    void OnUpdateFileSave(CCmdUI* pCmdUI);
    void OnUpdateFileRevert(CCmdUI* pCmdUI);
    void OnLinkSequence(UINT nID);
    void OnUpdateLinkSequence(CCmdUI* pCmdUI);
    // Document list, merge menu, announcement.
    void JoinProgram();

    std::unique_ptr<CDBList> m_pList;
    CTarnuDoc* m_pLinked = nullptr;
};
