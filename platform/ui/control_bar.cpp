/*
 * Finds a frame's control bars by walking its widget tree, and shows, updates, docks and saves
 * them from that list. A bar's side lives in its own style bits, while the sides the frame allows
 * are a property of the frame's widget. SaveBarState goes through GetDockState and Encode to the
 * profile, and LoadBarState comes back through Decode and SetDockState; Serialize moves the same
 * bytes through an archive. The bars must exist before a state is applied, since records without a
 * matching bar are skipped.
 */
#include "platform/ui/control_bar.h"

#include <vector>

#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
#include <QWidget>
#include <algorithm>

#include "platform/core/archive.h"
#include "platform/core/profile.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace {

constexpr const char* kBarStateEntry = "BarState";
constexpr const char* kDockingProperty = "tarnuDockingSides";
// 4 bytes of id, 1 of visibility and 4 of side; Encode and Decode both depend on this layout.
constexpr UINT kBarRecordBytes = 9;

}  // namespace

void CControlBar::SetBarStyle(DWORD dwStyle) {
    m_dwStyle = dwStyle;
}

void CControlBar::EnableDocking(DWORD dwDockStyle) {
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
}

// Gives a single side even when the style holds several: the first of top, bottom, left, right. A
// style with no side counts as top.
DWORD CControlBar::GetDockedSide() const {
    const DWORD side = m_dwStyle & CBRS_ALIGN_ANY;
    for (DWORD bit : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
        if (side & bit)
            return bit;
    return CBRS_ALIGN_TOP;
}

void CControlBar::DockOnSide(DWORD dwSide) {
    // The rest of the style must survive, so just the side bits are replaced.
    m_dwStyle = (m_dwStyle & ~CBRS_ALIGN_ANY) | (dwSide & CBRS_ALIGN_ANY);
}

void CControlBar::ShowBar(BOOL bShow) {
    ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

BOOL CControlBar::IsBarVisible() const {
    const QWidget* widget = GetWidget();
    // isHidden() tells the bar's own state. isVisible() would also be false while the frame is not
    // shown, and a state saved then would record the bars as hidden.
    return widget && !widget->isHidden();
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

std::vector<CControlBar*> GetControlBars(CFrameWnd& frame) {
    std::vector<CControlBar*> bars;
    QWidget* widget = frame.GetWidget();
    if (!widget)
        return bars;
    // The search goes through all levels, so the parent test below is what keeps out bars that
    // belong to a frame nested in this one.
    for (QWidget* child : widget->findChildren<QWidget*>()) {
        auto* link = dynamic_cast<CWndLink*>(child);
        auto* bar = link ? dynamic_cast<CControlBar*>(link->Owner()) : nullptr;
        if (bar && bar->GetParent() == &frame)
            bars.push_back(bar);
    }
    // Sorting by id makes the order independent of Qt's child order; bars with equal ids stay as
    // found.
    std::stable_sort(bars.begin(), bars.end(),
                     [](CControlBar* a, CControlBar* b) { return a->GetDlgCtrlID() < b->GetDlgCtrlID(); });
    return bars;
}

CControlBar* GetControlBar(CFrameWnd& frame, UINT nID) {
    for (CControlBar* bar : GetControlBars(frame))
        if (static_cast<UINT>(bar->GetDlgCtrlID()) == nID)
            return bar;
    return nullptr;
}

void ShowControlBar(CFrameWnd&, CControlBar* pBar, BOOL bShow) {
    if (pBar)
        pBar->ShowBar(bShow);
}

BOOL RouteBarCommand(CFrameWnd& frame, UINT nID, CCmdUI* pCmdUI) {
    if (nID != ID_VIEW_TOOLBAR && nID != ID_VIEW_STATUS_BAR)
        return FALSE;
    CControlBar* bar = GetControlBar(frame, nID);
    // A bar's control id is also the id of the command that toggles it. Without such a bar the
    // command stays unhandled and can go to the next target.
    if (!bar)
        return FALSE;
    if (pCmdUI) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(bar->IsBarVisible() ? 1 : 0);
    } else {
        ShowControlBar(frame, bar, !bar->IsBarVisible());
    }
    return TRUE;
}

void UpdateControlBars(CFrameWnd& frame) {
    // The command states come from handlers that may close the frame.
    const CTargetRef<CFrameWnd> owner(&frame);
    // Weak links are collected first because a handler may delete bars further down the list,
    // which plain pointers would not notice.
    std::vector<CTargetRef<CControlBar>> bars;
    for (CControlBar* bar : GetControlBars(frame))
        bars.emplace_back(bar);
    for (const CTargetRef<CControlBar>& ref : bars) {
        if (!LiveWindow(owner))
            return;
        if (CControlBar* bar = LiveWindow(ref))
            bar->OnUpdateCmdUI(&frame, TRUE);
    }
}

void EnableFrameDocking(CFrameWnd& frame, DWORD dwDockStyle) {
    if (QWidget* widget = frame.GetWidget())
        widget->setProperty(kDockingProperty, static_cast<uint>(dwDockStyle & CBRS_ALIGN_ANY));
}

DWORD GetFrameDockingSides(CFrameWnd& frame) {
    QWidget* widget = frame.GetWidget();
    // A property that was never set reads as 0, so no side is allowed until EnableFrameDocking has
    // run.
    return widget ? widget->property(kDockingProperty).toUInt() : 0;
}

void DockControlBar(CFrameWnd& frame, CControlBar* pBar) {
    if (!pBar)
        return;
    const DWORD allowed = GetFrameDockingSides(frame) & pBar->GetDockingSides();
    const DWORD side = pBar->GetDockedSide();
    if (allowed & side)
        pBar->DockOnSide(side);
}

std::vector<BYTE> CDockState::Encode() const {
    std::vector<BYTE> bytes;
    // The count is stored in two bytes, so bars beyond 65535 are left out.
    const std::size_t count = std::min<std::size_t>(m_bars.size(), 0xFFFF);
    bytes.reserve(2 + count * kBarRecordBytes);
    // Writes the lowest byte first, whatever the machine's byte order: 0x1234 in 4 bytes becomes
    // 34 12 00 00.
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<BYTE>(value >> (8 * i)));
    };
    put(static_cast<std::uint32_t>(count), 2);
    for (std::size_t i = 0; i < count; ++i) {
        put(m_bars[i].id, 4);
        put(m_bars[i].visible ? 1 : 0, 1);
        put(m_bars[i].side, 4);
    }
    return bytes;
}

BOOL CDockState::Decode(const BYTE* data, UINT size) {
    if (!data || size < 2)
        return FALSE;
    auto get = [data](UINT at, int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<std::uint32_t>(data[at + i]) << (8 * i);
        return value;
    };
    const UINT count = get(0, 2);
    // The size must fit the count exactly: 2 bars need 2 + 2 * 9 = 20 bytes. This also keeps the
    // reads below within the data.
    if (size != 2 + count * kBarRecordBytes)
        return FALSE;
    // Filled apart from m_bars, so a bad record leaves the old state whole.
    std::vector<BarInfo> bars(count);
    for (UINT i = 0; i < count; ++i) {
        const UINT at = 2 + i * kBarRecordBytes;
        bars[i].id = get(at, 4);
        if (data[at + 4] > 1)
            return FALSE;
        bars[i].visible = data[at + 4];
        bars[i].side = get(at + 5, 4);
    }
    m_bars = std::move(bars);
    return TRUE;
}

void CDockState::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        const std::vector<BYTE> bytes = Encode();
        ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        return;
    }
    WORD count = 0;
    ar >> count;
    // Checked before the buffer is allocated, so a damaged count cannot ask for more than the
    // archive holds: 3 bars need 27 more bytes.
    if (static_cast<std::uint64_t>(count) * kBarRecordBytes > ar.Remaining())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    std::vector<BYTE> bytes(2 + static_cast<std::size_t>(count) * kBarRecordBytes);
    // Puts the count already read back in front, since Decode expects the whole block. The size
    // then fits by construction, and what Decode can still refuse is a visibility byte above 1.
    bytes[0] = static_cast<BYTE>(count & 0xFF);
    bytes[1] = static_cast<BYTE>(count >> 8);
    ar.ReadExact(bytes.data() + 2, static_cast<UINT>(bytes.size() - 2));
    if (!Decode(bytes.data(), static_cast<UINT>(bytes.size())))
        AfxThrowArchiveException(CArchiveException::badIndex);
}

void GetDockState(CFrameWnd& frame, CDockState& state) {
    state.m_bars.clear();
    for (CControlBar* bar : GetControlBars(frame))
        state.m_bars.push_back({static_cast<UINT>(bar->GetDlgCtrlID()), bar->IsBarVisible(), bar->GetDockedSide()});
}

void SetDockState(CFrameWnd& frame, const CDockState& state) {
    for (const CDockState::BarInfo& info : state.m_bars) {
        CControlBar* bar = GetControlBar(frame, info.id);
        if (!bar)
            continue;
        // A side the bar does not allow is ignored, but the saved visibility still applies. Bars
        // that the state does not name keep theirs.
        if (info.side & bar->GetDockingSides())
            bar->DockOnSide(info.side);
        ShowControlBar(frame, bar, info.visible);
    }
}

void SaveBarState(CFrameWnd& frame, const char* section) {
    CProfile* profile = AfxGetProfile();
    if (!profile)
        return;
    CDockState state;
    GetDockState(frame, state);
    const std::vector<BYTE> bytes = state.Encode();
    profile->WriteProfileBinary(section, kBarStateEntry, bytes.data(), static_cast<UINT>(bytes.size()));
}

BOOL LoadBarState(CFrameWnd& frame, const char* section) {
    CProfile* profile = AfxGetProfile();
    std::vector<BYTE> bytes;
    if (!profile || !profile->GetProfileBinary(section, kBarStateEntry, bytes))
        return FALSE;
    CDockState state;
    // Decoding finishes before any bar is touched, so missing or malformed data leaves the frame
    // as it was.
    if (!state.Decode(bytes.data(), static_cast<UINT>(bytes.size())))
        return FALSE;
    SetDockState(frame, state);
    return TRUE;
}
