#pragma once
// The status bar: a row of panes along the bottom of a frame. Pane 0 is usually the
// message pane, which stretches and shows the prompt of the menu item or button under
// the cursor, and the idle message ("Ready") otherwise. The bar paints its panes
// itself; a derived bar may draw over them after (DrawOverPanes).
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/framework_ids.h"

class CDC;

// Pane styles.
constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    using CWnd::Create;
    // A bar along the bottom of the frame.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    // The window form makes the same bar; the bar finds its own place in the frame,
    // so only style, parent and id are used.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                UINT nID) override;
    // One pane per id: ID_SEPARATOR panes start empty (the first of them stretches);
    // any other pane shows the string of its id and is as wide as that text.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    void GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const;
    void SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth);
    UINT GetPaneStyle(int nIndex) const;
    void SetPaneStyle(int nIndex, UINT nStyle);
    CString GetPaneText(int nIndex) const;
    // With bUpdate the pane is repainted.
    BOOL SetPaneText(int nIndex, const char* lpszNewText, BOOL bUpdate = TRUE);
    // The pane's rectangle in the bar; empty for an unknown pane.
    void GetItemRect(int nIndex, LPRECT lpRect) const;

    // The message pane (the stretching one, or pane 0).
    void SetMessageText(const char* text);
    void ShowIdleMessage();

    void ShowBar(BOOL bShow) override;
    BOOL IsBarVisible() const override;

protected:
    void OnPaint() override;
    void OnSize(UINT nType, int cx, int cy) override;
    // Called at the end of the bar's paint; the base draws nothing.
    virtual void DrawOverPanes(CDC* pDC);

private:
    struct Pane {
        UINT id = ID_SEPARATOR;
        UINT style = SBPS_NORMAL;
        int width = 0;
        CString text;
    };
    void Layout();
    int MessagePane() const;

    std::vector<Pane> m_panes;
    std::vector<CRect> m_rects;
};

// Shows the prompt of the command (the text before the line break of its string) in
// the message pane of the frame's status bar; 0 shows the idle message.
void ShowCommandPrompt(CWnd* pFrame, UINT nID);
