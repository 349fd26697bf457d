#pragma once
// Scroll bars as the program's windows know them: a bar holds a range, a page and a
// position, and it never moves itself. Every user action on it (an arrow, the track,
// the thumb, Home and End) reaches the owner as WM_HSCROLL or WM_VSCROLL with its SB_
// code, and the owner decides the new position. Thumb positions travel in 16 bits.
#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "platform/ui/wnd.h"

class QScrollBar;
class CWindowScrollBars;

// Scroll-bar control styles.
constexpr DWORD SBS_HORZ = 0x0000;
constexpr DWORD SBS_VERT = 0x0001;

// The bars of a window (ShowScrollBar, SetScrollInfo, ...) and a bar control.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;
constexpr int SB_CTL = 2;
constexpr int SB_BOTH = 3;

// SCROLLINFO masks.
constexpr UINT SIF_RANGE = 0x0001;
constexpr UINT SIF_PAGE = 0x0002;
constexpr UINT SIF_POS = 0x0004;
constexpr UINT SIF_TRACKPOS = 0x0010;
constexpr UINT SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

struct SCROLLINFO {
    UINT cbSize = sizeof(SCROLLINFO);
    UINT fMask = 0;
    int nMin = 0;
    int nMax = 0;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
};
using LPSCROLLINFO = SCROLLINFO*;

// The state of one bar, apart from its widget: the thumb runs from nMin to
// nMax - nPage + 1 (to nMax with no page), as on Windows.
class CScrollBarState {
public:
    void SetRange(int nMin, int nMax);
    void SetPage(UINT nPage);
    // Clamped to the thumb's run; returns the position before.
    int SetPos(int nPos);
    int GetPos() const { return m_pos; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    UINT GetPage() const { return m_page; }
    // The highest position the thumb reaches.
    int GetThumbLimit() const;

private:
    int m_min = 0;
    int m_max = 0;
    UINT m_page = 0;
    int m_pos = 0;
};

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar();
    ~CScrollBar() override;

    // A bar control in the parent; SBS_VERT makes it vertical. Its scroll messages
    // go to the parent with the bar as their scroll-bar argument.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The window form makes the same bar; class and window name are not used.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID) override;

    int GetScrollPos() const;
    // Returns the position before.
    int SetScrollPos(int nPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int* lpMinPos, int* lpMaxPos) const;
    void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
    void ShowScrollBar(BOOL bShow = TRUE);
    BOOL IsVertical() const { return m_bVertical; }

    // What the bar sends for a user action: the code, and for the thumb codes the
    // thumb position. Tests and keyboard handling drive the bar through it.
    void SendScroll(UINT nSBCode, int nThumb = 0);

private:
    friend class CWindowScrollBars;
    // Puts the state on the widget without letting the widget report it back.
    void Apply();
    void OnAction(int action);
    void OnReleased();

    CScrollBarState m_state;
    BOOL m_bVertical = FALSE;
    // The owner of a window's own bar; null for a bar control.
    CWnd* m_pWindowOwner = nullptr;
    bool m_bApplying = false;
    int m_trackPos = 0;
};

// The two bars of a window made with WS_HSCROLL | WS_VSCROLL: bar children along its
// right and bottom edges, sending their messages to the window with a null scroll-bar
// argument. The window's usable client area is what the shown bars leave.
class CWindowScrollBars {
public:
    CWindowScrollBars() = default;
    ~CWindowScrollBars();
    CWindowScrollBars(const CWindowScrollBars&) = delete;
    CWindowScrollBars& operator=(const CWindowScrollBars&) = delete;

    // Makes both bars, hidden, in the window.
    void Create(CWnd* pOwner);
    void Destroy();
    CScrollBar* GetBar(int nBar) const;

    void SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL) const;
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void ShowScrollBar(int nBar, BOOL bShow = TRUE);
    BOOL IsBarShown(int nBar) const;
    // The window's client rectangle less the shown bars.
    void GetClientRect(LPRECT lpRect) const;
    // Lays the bars out again after the window changed size.
    void Layout();

private:
    CWnd* m_pOwner = nullptr;
    CScrollBar* m_bars[2] = {nullptr, nullptr};
    bool m_shown[2] = {false, false};
};
