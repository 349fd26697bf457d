#pragma once
// A trackbar: a thumb the user moves along a range of whole positions. Unlike a
// scroll bar it moves itself, then tells its parent: each user action arrives as
// WM_HSCROLL (WM_VSCROLL when vertical) with its TB_ code, the thumb position for the
// thumb codes and the control as the scroll-bar argument, then as the control
// notification TRBN_THUMBPOSCHANGING; letting go of the mouse ends with TB_ENDTRACK
// and NM_RELEASEDCAPTURE. Notifications go to the parent's OnControlNotify, which a
// dialog bar passes on to its owner. SetPos and the other setters tell nobody.
#include "platform/core/types.h"
#include "platform/ui/wnd.h"

// Trackbar styles.
constexpr DWORD TBS_AUTOTICKS = 0x0001;
constexpr DWORD TBS_HORZ = 0x0000;
constexpr DWORD TBS_VERT = 0x0002;
constexpr DWORD TBS_BOTTOM = 0x0000;
constexpr DWORD TBS_TOP = 0x0004;
constexpr DWORD TBS_BOTH = 0x0008;
constexpr DWORD TBS_NOTICKS = 0x0010;

// The codes of the scroll messages.
constexpr UINT TB_LINEUP = 0;
constexpr UINT TB_LINEDOWN = 1;
constexpr UINT TB_PAGEUP = 2;
constexpr UINT TB_PAGEDOWN = 3;
constexpr UINT TB_THUMBPOSITION = 4;
constexpr UINT TB_THUMBTRACK = 5;
constexpr UINT TB_TOP = 6;
constexpr UINT TB_BOTTOM = 7;
constexpr UINT TB_ENDTRACK = 8;

// Control notifications (16-bit codes): the user moved the thumb (sent after the
// move); the user let go of the mouse.
constexpr UINT TRBN_THUMBPOSCHANGING = 0xFA22;
constexpr UINT NM_RELEASEDCAPTURE = 0xFFF0;

class CSliderCtrl : public CWnd {
    DECLARE_DYNAMIC(CSliderCtrl)
public:
    using CWnd::Create;
    // The range starts as 0 to 100, the position at 0, the line size 1, the page size
    // a fifth of the range, ticks (with TBS_AUTOTICKS) at every position.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The position is kept inside the range; a maximum below the minimum is taken as
    // the minimum.
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    void GetRange(int& nMin, int& nMax) const;
    int GetRangeMin() const;
    int GetRangeMax() const;
    int GetPos() const;
    // Clamped to the range.
    void SetPos(int nPos);
    // The step of the page keys and of a click beside the thumb; returns the one before.
    int SetPageSize(int nSize);
    int GetPageSize() const;
    // The step of the arrow keys; returns the one before.
    int SetLineSize(int nSize);
    int GetLineSize() const;
    // Ticks every nFreq positions from the start of the range (with TBS_AUTOTICKS).
    void SetTicFreq(int nFreq);
    int GetTicFreq() const { return m_nTicFreq; }

protected:
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    void OnAction(int action);
    // The scroll message, then the control notification.
    void Report(UINT nCode, int nPos);
    void Notify(UINT nCode);

    int m_nTicFreq = 1;
    bool m_bPageSet = false;
    bool m_bMouseDown = false;
    bool m_bDragged = false;
};
