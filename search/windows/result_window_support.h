#pragma once
// Small helpers the result table windows share.
#include "app/shell/notify_codes.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/grid_scroll_view.h"
#include "app/viewers/sort_header_view.h"
#include "platform/core/archive.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CDC;

namespace result_windows {

// The viewer of the frame that holds the window (a pane's frame is its container's).
template <class Viewer>
Viewer* ViewerOfWindow(const CWnd* wnd) {
    for (; wnd; wnd = wnd->GetParent())
        if (auto* frame = dynamic_cast<const CChildFrame*>(wnd))
            return dynamic_cast<Viewer*>(frame->GetViewer());
    return nullptr;
}

inline CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// 1052 {MINMAXINFO*}: the frame keeps the width (maximum size, minimum and maximum
// tracking width); the heights stay.
void FixFrameWidth(const void* record, LONG width);

// Text whose first 'D' is drawn in the symbol font (a capital delta), moved down so
// that the two fonts share their bottom line; the rest in the context's font, which
// the call leaves selected. The width is the drawn text's.
void DrawDeltaText(CDC* pDC, int x, int y, const CString& text);
int DeltaTextWidth(CDC* pDC, const CString& text);

// A sort header over its grid in saved work (NOTIFY_LOAD_STATE or NOTIFY_SAVE_STATE):
// the header's keys, then the grid's scroll position and selected row.
inline void ExchangeHeaderAndGrid(UINT code, CArchive& ar, CSortHeaderView& header, CGridScrollView& grid) {
    if (code == NOTIFY_LOAD_STATE) {
        header.LoadSortKeys(ar);
        grid.LoadScrollState(ar);
    } else {
        header.SaveSortKeys(ar);
        grid.SaveScrollState(ar);
    }
}

}  // namespace result_windows
