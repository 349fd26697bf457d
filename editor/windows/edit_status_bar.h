#pragma once
// The edit window's status bar: the clipboard's text with the letters the current
// alphabet rejects in red (pane 0), the edit mode "INS" or "OVR" (pane 1) and the
// alphabet "DNA", "RNA" or "PROTEIN" (pane 2). It listens for clipboard changes and
// repaints its clipboard pane at each.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/ui/status_bar.h"

class CAlphabetFilter;

class CEditStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(CEditStatusBar)
public:
    // Indicators {separator, 140, 140}; panes 1 and 2 as wide as "OVR" and "PROTEIN";
    // joins the clipboard listeners. FALSE when the bar cannot be made.
    BOOL CreateInFrame(CWnd* pFrame);

    void SetModePanes(UINT alphabetId, UINT modeId);
    // Not owned; repaints the clipboard pane.
    void SetAlphabetFilter(const CAlphabetFilter* pFilter);

    // What the clipboard pane showed when it was painted last: the label (or the
    // empty note), the characters that fit, whether each was in red, and whether "..."
    // ended them.
    struct ClipboardPane {
        CString label;
        CString shown;
        std::vector<bool> rejected;
        bool ellipsis = false;
    };
    const ClipboardPane& GetClipboardPane() const { return m_drawn; }

protected:
    void DrawOverPanes(CDC* pDC) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDestroy() override;

private:
    void InvalidateClipboardPane();

    const CAlphabetFilter* m_pFilter = nullptr;
    ClipboardPane m_drawn;
};
