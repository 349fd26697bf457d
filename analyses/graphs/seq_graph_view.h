#pragma once
// The graph views that run along the whole sequence (main graph, internal stability,
// frequency): the document's current position moved by buttons, keys and clicks,
// zoom 0 with the panes or 1 and 2 with the overview, the mean and threshold options,
// all graph windows of a document kept on the same stretch, and the context menu.
#include <functional>

#include "analyses/graphs/graph_view.h"
#include "platform/ui/button.h"
#include "platform/ui/gdi_objects.h"

class CLargeView;
class CSequenceDoc;

inline constexpr UINT ID_GRAPH_FIRST = 101;
inline constexpr UINT ID_GRAPH_LAST = 102;
inline constexpr UINT ID_GRAPH_GOTO = 103;
inline constexpr UINT ID_GRAPH_CENTRE = 104;
inline constexpr UINT ID_ZOOM_1 = 32943;
inline constexpr UINT ID_ZOOM_2 = 32944;
inline constexpr UINT ID_ZOOM_3 = 32945;
inline constexpr UINT ID_SHOW_MEAN = 32958;
inline constexpr UINT ID_SHOW_THRESHOLDS = 32957;
inline constexpr UINT ID_CHANGE_FREQUENCY_DATA = 32956;

// A bitmap button with its three pictures (up, down, disabled) by resource id.
class CGraphButton : public CBitmapButton {
    DECLARE_DYNAMIC(CGraphButton)
public:
    BOOL CreateButton(UINT id, CWnd* parent, DWORD extraStyle = 0);
    void SetPictures(UINT up, UINT down, UINT disabled);
    UINT GetUpPicture() const { return m_up; }

private:
    CBitmap m_pictures[3];
    UINT m_up = 0;
};

class CSeqGraphView : public CGraphView {
    DECLARE_DYNAMIC(CSeqGraphView)
public:
    CSeqGraphView();
    ~CSeqGraphView() override;

    virtual void ApplyZoom();
    virtual void SetCurrentPosition(LONG position, BOOL notify);

    void OnInitialUpdate() override;
    void LoadScrollState(CArchive& ar) override;
    void SaveScrollState(CArchive& ar) override;
    void Deactivate(CWnd* pGaining) override;
    void Activate() override;
    void UpdateScrollRange() override;
    void EnableCursor() override;
    void DisableCursor() override;
    void ScrollBy(LONG n, BOOL moveCurrent) override;
    void OnScrollEnded(LONG firstVisible) override;
    void GoTo(LONG position) override;
    void ShowContextMenu(CPoint screen) override;
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

    // The last valid current position.
    LONG LastValidPosition() const;
    // Letters the current tarnu covers.
    LONG TarnuWidth() const;
    void MakeCurrentVisible();
    // Centres the current tarnu; with broadcast the other graph windows follow.
    void Centre(bool broadcast);
    CLargeView* GetOverview() const { return m_pOverview; }
    bool IsKeyMovePending() const { return m_keyMovePending; }
    CSequenceDoc* GetSequenceDoc() const;

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnViewerNotify(UINT code, void* record) override;
    void OnContextMenu(CWnd* pWnd, CPoint point) override;
    bool DrawsFrames() const override;

    // The context menu's resource id.
    virtual UINT ContextMenuId() const = 0;
    // The curve highlight and the info marker moved to the current position.
    void RedrawCurrent();
    void ShowButtons(bool show);
    void OnUpdateThresholds(CCmdUI* pCmdUI);

private:
    void OnZoom1();
    void OnZoom2();
    void OnZoom3();
    void OnShowMean();
    void OnShowThresholds();
    void OnFirst();
    void OnLast();
    void OnGoTo();
    void OnCentre();
    void OnUpdateZoom1(CCmdUI* pCmdUI);
    void OnUpdateZoom2(CCmdUI* pCmdUI);
    void OnUpdateZoom3(CCmdUI* pCmdUI);
    void OnUpdateMean(CCmdUI* pCmdUI);
    void SetZoom(BYTE zoom);
    // A key moved the current position: no notification until the key is released.
    void KeyMove(LONG position);

    CGraphButton m_buttons[4];
    CLargeView* m_pOverview = nullptr;
    bool m_keyMovePending = false;
};

// Lets the user choose and load another k-mer frequency file for the document: by
// default its frequency data loading, not only when missing and asking first
// (tests put their own in its place; nullptr brings the default back).
using FrequencyDataChooser = std::function<void(CSequenceDoc& doc)>;
void SetFrequencyDataChooser(FrequencyDataChooser chooser);

class CFrequencyView : public CSeqGraphView {
    DECLARE_DYNCREATE(CFrequencyView)
public:
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

protected:
    UINT ContextMenuId() const override { return 137; }
    void OnViewerNotify(UINT code, void* record) override;

private:
    void OnChangeData();
    void OnUpdateChangeData(CCmdUI* pCmdUI);
    void OnUpdateThresholdValue(CCmdUI* pCmdUI);
};
