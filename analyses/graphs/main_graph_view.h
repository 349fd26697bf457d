#pragma once
// The main graph's view: stability, Tm, GC% or degeneracy of every tarnu-length window
// along the sequence, with the plot kind, reading frame and translation commands, the
// Upper and Lower Primer buttons and the margin arrows that tell which way the
// primers lie.
#include "analyses/graphs/seq_graph_view.h"

inline constexpr UINT ID_GRAPH_TM = 32939;
inline constexpr UINT ID_GRAPH_GC = 32940;
inline constexpr UINT ID_GRAPH_STABILITY_KIND = 32941;
inline constexpr UINT ID_GRAPH_DEGENERACY_KIND = 32942;
inline constexpr UINT ID_SHOW_TRANSLATION = 32950;
inline constexpr UINT ID_FRAME_1 = 32951;
inline constexpr UINT ID_FRAME_2 = 32952;
inline constexpr UINT ID_FRAME_3 = 32953;
inline constexpr UINT ID_UPPER_BUTTON = 105;
inline constexpr UINT ID_LOWER_BUTTON = 106;

class CMainGraphView : public CSeqGraphView {
    DECLARE_DYNCREATE(CMainGraphView)
public:
    void OnInitialUpdate() override;
    void ApplyZoom() override;
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;

    CGraphButton& GetPrimerButton(char which) { return which == 'U' ? m_upper : m_lower; }
    // Where each margin arrow stands and whether it shows now.
    CRect ArrowRect(char which) const;
    bool ShowsArrow(char which) const;

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDraw(CDC* pDC) override;
    void OnViewerNotify(UINT code, void* record) override;
    UINT ContextMenuId() const override { return 135; }

private:
    void RefreshButton(char which);
    void DrawArrow(char which, CDC* pDC);
    void PlaceButtons();
    void SetKind(BYTE kind);
    void SetFrame(BYTE frame);
    void OnTm();
    void OnGC();
    void OnStability();
    void OnDegeneracy();
    void OnFrame1();
    void OnFrame2();
    void OnFrame3();
    void OnTranslation();
    void OnUpperButton();
    void OnLowerButton();
    void OnUpdateTm(CCmdUI* pCmdUI);
    void OnUpdateGC(CCmdUI* pCmdUI);
    void OnUpdateStability(CCmdUI* pCmdUI);
    void OnUpdateDegeneracy(CCmdUI* pCmdUI);
    void OnUpdateFrame(CCmdUI* pCmdUI);
    void OnUpdateTranslation(CCmdUI* pCmdUI);

    CGraphButton m_upper;
    CGraphButton m_lower;
};
