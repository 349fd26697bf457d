#pragma once
// A view: a window inside a frame that shows one document. The frame's creation
// context names the view class and the document; the frame makes the view, the
// document lists it, and the view goes with its frame.
#include "platform/core/types.h"
#include "platform/ui/wnd.h"

class CDC;
class CDocTemplate;
class CPrintInfo;
class CDocument;
class CFrameWnd;
class CView;

// What a frame needs to make its view: the view's class (dynamically creatable, a
// CView), the document it shows and the template that made the frame.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    // Makes the view's widget in the frame (the frame's central widget when it has
    // none yet) and joins the context's document. A view that cannot be made is
    // destroyed and deletes itself; the result is then FALSE.
    virtual BOOL Create(CFrameWnd* pFrame, CCreateContext* pContext);
    // Makes the view as a child window of the parent (a splitter, say) with the id, at
    // the rectangle in the parent's client coordinates. It belongs to the frame at or
    // above the parent and joins the context's document; FALSE (the view deleted) as
    // above, and when no frame holds the parent.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext);
    using CWnd::Create;

    CDocument* GetDocument() const { return m_pDocument; }
    CFrameWnd* GetParentFrame() const { return m_pFrame; }

    // The first update, after the frame is made and before it shows; the base calls
    // OnUpdate.
    virtual void OnInitialUpdate();
    // The document changed (CDocument::UpdateAllViews); sender is the view that
    // caused it, or nullptr.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // The frame's active view changed.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    // Offers the command to the view, then to its document.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

    // Prints the view's pages (printing.h): FALSE when the dialog was cancelled or
    // the printer could not be opened.
    BOOL OnFilePrint();
    // Opens the preview window on the view's pages; it returns at once.
    BOOL OnFilePrintPreview();

protected:
    // The print steps. The base asks DoPreparePrinting; OnBeginPrinting and
    // OnEndPrinting do nothing; OnPrepareDC goes on past page 1 only when the last
    // page is known; OnPrint draws with OnDraw.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // The print dialog (none for a preview or a direct print); FALSE when cancelled.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // The preview window closed (after OnEndPrinting).
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo);

    // Makes the view's widget; the base makes a plain one with a retained surface,
    // painted by OnDraw.
    virtual CWndLink* CreateViewWidget(QWidget* parent);
    void OnDestroy() override;
    // Views live on the heap and delete themselves once destroyed.
    void PostNcDestroy() override;

private:
    friend class CDocument;
    friend class CPrintJob;
    void LeaveFrame();
    // Joins the frame and the document and makes the widget in the host.
    BOOL CreateIn(CFrameWnd* pFrame, QWidget* host, CCreateContext* pContext, UINT nID, DWORD dwStyle,
                  const RECT* rect);

    CDocument* m_pDocument = nullptr;
    CFrameWnd* m_pFrame = nullptr;
};
