#pragma once
// A frame window: a main window with a menu bar built from a menu resource, the
// shortcut keys of the accelerator resource of the same id, and a status bar.
// Frames live on the heap and delete themselves once destroyed.
#include <memory>
#include <vector>

#include "platform/ui/wnd.h"

struct CCreateContext;
class CDocument;
class CFrameMenus;
class CMenu;
class CView;

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Makes the frame's widget with the menu, accelerators and icon registered under
    // the id (none when none is), then runs OnCreate; the context, when given, tells
    // OnCreateClient which view to make for which document. FALSE when the frame has
    // its widget already, or when it could not be made (the frame has then deleted
    // itself).
    virtual BOOL LoadFrame(UINT nIDResource, CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    UINT GetResourceId() const { return m_nIDResource; }

    // Offers the command to the active view (which offers it to its document), then
    // to the frame itself, then to the application.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

    CView* GetActiveView() const { return m_pViewActive; }
    // The frame's views, in the order they were made.
    const std::vector<CView*>& GetViews() const { return m_views; }
    void SetActiveView(CView* pView);
    // The frame whose view has the focus: this one, or the active MDI child.
    virtual CFrameWnd* GetActiveFrame();
    // The active view's document; nullptr when there is none.
    virtual CDocument* GetActiveDocument();

    // Shows the frame (nCmdShow -1: as it is, made visible) and brings it forward.
    virtual void ActivateFrame(int nCmdShow = -1);
    // Sends the initial update to the frame's views and activates the frame.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    // The frame's own title; the caption adds the active document's title to it.
    void SetTitle(const char* title);
    const CString& GetTitle() const { return m_strTitle; }
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);

    // Puts the menu and accelerators of another resource id in place of the current
    // ones (an id without a menu leaves an empty menu bar).
    void ShowMenu(UINT nIDResource);
    UINT GetMenuId() const;
    // The live menu of the id shown, shared with every frame showing it; nullptr
    // when none is.
    CMenu* GetMenu() const;

protected:
    // The base creation makes the client area.
    int OnCreate() override;
    // The main window first offers every changed document for saving and closes the
    // documents; another frame asks its document (CanCloseFrame). Cancel keeps it.
    void OnClose() override;
    virtual BOOL OnCreateClient();
    void PostNcDestroy() override;
    // The view the context asks for, inside this frame; nullptr when it fails.
    CView* CreateView(CCreateContext* pContext);
    void OnDestroy() override;
    // The main window that a view of this frame goes into.
    virtual QWidget* GetViewHost() const;
    // Builds the menus of the resource ids on the widget (a QMainWindow) the frame
    // owns; derived frames that make their own widget call it before AttachWidget.
    void SetUpMenus(CWndLink* link, UINT nIDResource, BOOL showMenu);

    UINT m_nIDResource = 0;
    CString m_strTitle;
    CCreateContext* m_pCreateContext = nullptr;  // only while the frame is being made
    CView* m_pViewActive = nullptr;

private:
    friend class CView;
    friend class CSplitterWnd;
    std::unique_ptr<CFrameMenus> m_pMenus;
    std::vector<CView*> m_views;
};
