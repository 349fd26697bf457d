#pragma once
// The views of the LCR window: the host view with the scroll bar that moves the
// junction, the sequence strip around the junction, and the six probe strips of the
// selected set and the variants.
#include "app/viewers/long_scroll_bar.h"
#include "app/viewers/tarnu_view.h"
#include "platform/core/geometry.h"
#include "platform/ui/view.h"

class CLCRDialogBar;
class CLCRViewer;

// One probe text in one line (the text is the viewer's, not owned).
class CPrimerView : public CView {
    DECLARE_DYNCREATE(CPrimerView)
public:
    void Setup(int alignment, bool tail, char strand);
    void SetText(const char* text);
    const char* GetText() const { return m_text; }

protected:
    void OnDraw(CDC* pDC) override;

private:
    int m_alignment = 1;  // 0: the text ends at the right edge; 1: it starts at the left
    bool m_tail = false;
    char m_strand = 'U';
    const char* m_text = nullptr;
};

// Both strands around the junction, the junction column highlighted; a marker
// follows the pointer and measures the stretch from the junction to it.
class CLCRSeqView : public CView {
    DECLARE_DYNCREATE(CLCRSeqView)
public:
    void OnInitialUpdate() override;
    // The content moves by dx pixels and the junction column with it.
    void ScrollBy(int dx);
    // The sequence index under the client x; -1 outside the sequence.
    LONG IndexAt(int x) const;
    // The marker at the client point (or none with a point outside), the stretch's
    // length and Tm to the dialog bar and the position to the status bar.
    void PointAt(CPoint point);
    void SuspendMarker(bool suspend);
    LONG GetPointedIndex() const { return m_pointed; }
    CPoint GetLastPoint() const { return m_lastPoint; }
    LONG GetJunctionShown() const { return m_junction; }
    int GetStretchLength() const { return m_length; }
    float GetStretchTm() const { return m_tm; }

protected:
    void OnDraw(CDC* pDC) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnShowWindow(BOOL bShow, UINT nStatus) override;

private:
    CLCRViewer* Viewer() const;
    int CharWidth(CDC* pDC) const;
    void DrawJunctionColumn(bool highlighted, CDC* pDC);
    void DrawMarker();

    LONG m_junction = 0;
    LONG m_pointed = -1;
    std::int16_t m_length = 0;
    float m_tm = 0;
    int m_markerX = -1;
    CPoint m_lastPoint;
    bool m_suspended = true;  // until the strip shows and its window is active
};

class CLCRView : public CTarnuView {
    DECLARE_DYNCREATE(CLCRView)
public:
    static constexpr UINT kScrollBarId = 100;
    enum Strip { kUpperOriginal, kLowerOriginal, kUpperCommon, kLowerCommon, kUpperVariant, kLowerVariant };

    void OnInitialUpdate() override;
    // The junction moves by delta, the set is computed again, the strip and the bar follow.
    void MoveJunction(LONG delta);
    // The mutation choice for the selected position, when there is a selection.
    void ShowMutationChoice();

    CLongScrollBar& GetScrollBar() { return m_bar; }
    CLCRSeqView* GetSeqView() const { return m_pSeqView; }
    CPrimerView* GetStrip(int strip) const { return m_strips[strip]; }

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnDraw(CDC* pDC) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override;
    void OnViewerNotify(UINT code, void* record) override;

private:
    CLCRViewer* Viewer() const;
    CLCRDialogBar* Bar() const;
    void SetSelectedTexts();
    void SetVariantTexts();
    void RefreshPosition();
    void DrawLabels(CDC* pDC);

    CLCRSeqView* m_pSeqView = nullptr;
    CLongScrollBar m_bar;
    CPrimerView* m_strips[6] = {};
    int m_charWidth = 8;
    bool m_inactive = true;
};
