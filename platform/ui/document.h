#pragma once
// A document: the data that views show. Its template made it and lists it; it lists
// its views. With the auto-delete flag set (the default) a document closes itself
// when its last view goes.
#include <vector>

#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/ui/cmd_target.h"

class CDocTemplate;
class CException;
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
    // Whether the frame may close: TRUE while another frame shows the document,
    // else what SaveModified says.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);

    // Saving. OnSaveDocument writes the file through Serialize into a CAtomicFile:
    // the old file is replaced only once the whole new one is on the disk, and a
    // failure is reported to the user and leaves the old file as it was.
    virtual BOOL OnSaveDocument(const char* path);
    // Save (path given) or Save As (path null: asks for the name through the
    // application's DoPromptFileName). With bReplace the document takes the new
    // path. FALSE when cancelled or failed.
    virtual BOOL DoSave(const char* path, BOOL bReplace = TRUE);
    // Save: DoSave with the document's path, or Save As when it has none.
    virtual BOOL DoFileSave();
    // An unchanged document may close; a changed one asks "save changes?": Yes
    // saves (and may close only when the save worked), No closes, Cancel keeps it.
    virtual BOOL SaveModified();
    // Tells the user why a save or open failed (the exception's message under the
    // prompt's text).
    virtual void ReportSaveLoadException(const char* path, const CException* e, BOOL bSaving, UINT nIDPDefault);

    // Commands ID_FILE_CLOSE, ID_FILE_SAVE and ID_FILE_SAVE_AS.
    void OnFileClose();
    void OnFileSave();
    void OnFileSaveAs();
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
