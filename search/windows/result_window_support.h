#pragma once
// Small helpers the result table windows share.
#include "app/shell/notify_codes.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/grid_scroll_view.h"
#include "app/viewers/sort_header_view.h"
#include "platform/core/archive.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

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

// A window exactly as wide as its table: only its height can change.
inline void HoldFrameWidth(MINMAXINFO& info, LONG width) {
    info.ptMaxSize.x = width;
    info.ptMinTrackSize.x = width;
    info.ptMaxTrackSize.x = width;
}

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
