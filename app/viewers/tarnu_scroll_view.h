#pragma once
// A view that scrolls content of up to 2^31 pixels each way with its window's bars,
// whose thumbs carry 16 bits: positions and extents are 32-bit and mapped onto the
// bars. The position is the content point at the client area's top-left corner.
#include "app/viewers/tarnu_view.h"
#include "platform/core/geometry.h"
#include "platform/ui/scroll_bar.h"

class CArchive;

class CTarnuScrollView : public CTarnuView {
    DECLARE_DYNCREATE(CTarnuScrollView)
public:
    // A position beyond the new extent comes back to it; then the bars follow.
    void SetScrollSizes(LONG cx, LONG cy);
    void SetLineSize(LONG x, LONG y);
    // Clamped to [0, extent] each way; the thumbs follow.
    void ScrollToPosition(LONG x, LONG y);
    // Moves the content by the amounts, no further than the last page; nothing when
    // the position stays.
    virtual void ScrollBy(LONG dx, LONG dy);
    // u32 x, u32 y.
    virtual void LoadScrollState(CArchive& ar);
    virtual void SaveScrollState(CArchive& ar);

    CSize GetExtent() const { return m_extent; }
    CSize GetLineSize() const { return m_lineStep; }
    CPoint GetPosition() const { return m_position; }
    // The client area less the bars shown.
    CRect GetScrollClientRect() const;
    CWindowScrollBars& GetWindowBars() { return m_bars; }
    const CWindowScrollBars& GetWindowBars() const { return m_bars; }

protected:
    int OnCreate() override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void UpdateScrollBars();

private:
    CWindowScrollBars m_bars;
    CSize m_extent{0, 0};
    CSize m_lineStep{10, 10};
    CPoint m_position{0, 0};
};
