#pragma once
// A document: the data that views show. Its template made it and lists it; it lists
// its views. With the auto-delete flag set (the default) a document closes itself
// when its last view goes.
#include <vector>

#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/ui/cmd_target.h"

class CDocTemplate;
class CFrameWnd;
class CView;

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    ~CDocument() override;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const CString& GetTitle() const { return m_strTitle; }
    // Sets the title and re-captions the document's frames.
    virtual void SetTitle(const char* title);
    const CString& GetPathName() const { return m_strPathName; }
    // Sets the path; the title becomes the file's name. The recent-file list is the
    // application's business (bAddToMRU is for the overrides).
    virtual void SetPathName(const char* path, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
    CView* GetNextView(POSITION& pos) const { return static_cast<CView*>(m_viewList.GetNext(pos)); }
    int GetViewCount() const { return m_viewList.GetCount(); }
    // Calls OnUpdate of every view but the sender.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

    virtual BOOL OnNewDocument();
    // The base empties the document; the document classes read their files.
    virtual BOOL OnOpenDocument(const char* path);
    // Destroys the frames of every view, empties the document and, with the
    // auto-delete flag, deletes it.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    // A view came or went; with the auto-delete flag and no view left the document
    // closes.
    virtual void OnChangedViewList();
    // Whether the frame may close; TRUE in the base.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    // Re-captions the frames of the document's views.
    void UpdateFrameTitles();

    // Offers the command to the document, then to its template.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

    BOOL m_bAutoDelete = TRUE;
    // A document made without showing a window.
    BOOL m_bEmbedded = FALSE;

protected:
    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;

private:
    friend class CDocTemplate;
    // The views as they are now, for a loop whose calls may close some of them.
    std::vector<CTargetRef<CView>> ViewsNow() const;
    // The view while it exists and is still one of this document's; nullptr otherwise.
    CView* StillMine(const CTargetRef<CView>& ref) const;

    CDocTemplate* m_pDocTemplate = nullptr;
    CPtrList m_viewList;
};
