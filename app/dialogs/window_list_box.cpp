/*
 * Edits a fixed-size byte array of window entries and shows it in an owner-drawn list box. The
 * free functions check the arguments and change the bytes; the box calls them first and touches
 * its own items only when they succeed, so item and byte indexes keep matching. Each entry
 * combines a window code with flag bits, and a zero byte ends the list. Painting reads the bytes
 * afresh through GetEntry, so a changed flag needs only a redraw.
 */
#include "app/dialogs/window_list_box.h"

#include "app/drawing/drawing_utilities.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/system.h"

IMPLEMENT_DYNAMIC(CWindowListBox, CDragListBox)

int WindowListCount(const StartupWindowList& list) {
    int count = 0;
    // The bound is tested first, so a full list is not read past its end.
    while (count < kStartupWindowListSize && list[static_cast<std::size_t>(count)] != 0)
        ++count;
    return count;
}

bool WindowListHasCode(const StartupWindowList& list, int code) {
    const int count = WindowListCount(list);
    for (int i = 0; i < count; ++i)
        if ((list[static_cast<std::size_t>(i)] & STARTUP_WINDOW_CODE_MASK) == code)
            return true;
    return false;
}

// A window already in the list is not refused here; WindowListHasCode answers that question.
bool WindowListAdd(StartupWindowList& list, int index) {
    const int count = WindowListCount(list);
    if (index < 0 || index >= kStartupWindowListSize || count >= kStartupWindowListSize)
        return false;
    // The + 1 keeps the code off 0, which would end the list: index 2 is stored as 0xC3, code 3
    // with both flags.
    list[static_cast<std::size_t>(count)] =
        static_cast<BYTE>((index + 1) | STARTUP_WINDOW_ALWAYS | STARTUP_WINDOW_OPEN);
    return true;
}

bool WindowListRemove(StartupWindowList& list, int item) {
    if (item < 0 || item >= WindowListCount(list))
        return false;
    for (int i = item; i + 1 < kStartupWindowListSize; ++i)
        list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i + 1)];
    // Gives a list that was full its terminating 0.
    list[kStartupWindowListSize - 1] = 0;
    return true;
}

bool WindowListMove(StartupWindowList& list, int src, int dest) {
    const int count = WindowListCount(list);
    // dest may equal count, meaning the end; src and src + 1 both name the place the entry already
    // has.
    if (src < 0 || src >= count || dest < 0 || dest > count || dest == src || dest == src + 1)
        return false;
    const BYTE moved = list[static_cast<std::size_t>(src)];
    WindowListRemove(list, src);
    // The removal slid the entries after src down by one, so the target slides too. Moving entry 0
    // of A B C D to 3 leaves B C D, turns dest into 2 and gives B C A D.
    if (src < dest)
        --dest;
    // Opens the gap from the back, starting with the slot the removal freed, so no entry is
    // overwritten before it is copied.
    for (int i = count - 1; i > dest; --i)
        list[static_cast<std::size_t>(i)] = list[static_cast<std::size_t>(i - 1)];
    list[static_cast<std::size_t>(dest)] = moved;
    return true;
}

bool WindowListToggleAlways(StartupWindowList& list, int item) {
    if (item < 0 || item >= WindowListCount(list))
        return false;
    list[static_cast<std::size_t>(item)] ^= STARTUP_WINDOW_ALWAYS;
    return true;
}

void CWindowListBox::Fill(StartupWindowList* bytes) {
    m_pBytes = bytes;
    ResetContent();
    // Null detaches the box: it stays empty and the editing methods then do nothing.
    if (!bytes)
        return;
    const int count = WindowListCount(*bytes);
    for (int i = 0; i < count; ++i) {
        const char* name = StartupWindowName((*bytes)[static_cast<std::size_t>(i)] & STARTUP_WINDOW_CODE_MASK);
        // Index -1 appends. A code without a name still gets an item, or the later items would no
        // longer match their bytes.
        InsertString(-1, name ? name : "");
    }
}

void CWindowListBox::AddWindow(int index) {
    if (!m_pBytes || !WindowListAdd(*m_pBytes, index))
        return;
    const char* name = StartupWindowName(index + 1);
    InsertString(-1, name ? name : "");
}

void CWindowListBox::RemoveWindow(int item) {
    if (!m_pBytes || !WindowListRemove(*m_pBytes, item))
        return;
    // No item is selected once the removed one is gone, as the page's buttons expect.
    DeleteString(static_cast<UINT>(item));
    SetCurSel(-1);
}

void CWindowListBox::ToggleAlways(int item) {
    if (m_pBytes && WindowListToggleAlways(*m_pBytes, item))
        RedrawItem(item);
}

BYTE CWindowListBox::GetEntry(int item) const {
    if (!m_pBytes || item < 0 || item >= WindowListCount(*m_pBytes))
        return 0;
    return (*m_pBytes)[static_cast<std::size_t>(item)];
}

void CWindowListBox::Dropped(int nSrcIndex, CPoint pt) {
    // The bytes move first, while the items still stand where the drop point was aimed. A drop
    // outside the items or onto the same place is refused, and the base class then moves nothing.
    if (!m_pBytes || !WindowListMove(*m_pBytes, nSrcIndex, ItemFromPt(pt)))
        return;
    CDragListBox::Dropped(nSrcIndex, pt);
    NotifySelectionChanged();
}

void CWindowListBox::NotifySelectionChanged() {
    // Windows sends LBN_SELCHANGE only for the user's own selection changes, so the parent has to
    // be told here.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), LBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(this));
}

void CWindowListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    lpMeasureItemStruct->itemHeight = kItemHeight;
}

namespace {

// The state pictures: a window that is always shown, one that is not.
constexpr UINT kAlwaysPicture = 317;
constexpr UINT kSometimesPicture = 318;

void DrawStatePicture(CDC& dc, const CRect& item, bool always) {
    const UINT id = always ? kAlwaysPicture : kSometimesPicture;
    DrawBitmap(&dc, id, item.left, item.top + (item.Height() - BitmapSize(id).cy) / 2);
}

// The dotted frame of the item with the keyboard focus.
void DrawFocusFrame(CDC& dc, const CRect& item, COLORREF colour) {
    CPen dotted(PS_DOT, 1, colour);
    CPen* oldPen = dc.SelectObject(&dotted);
    // The null brush leaves the text inside the frame visible, and the transparent mode lets the
    // item's background show between the dots.
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.Rectangle(&item);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

}  // namespace

void CWindowListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CDC* dc = lpDrawItemStruct->hDC;
    if (!dc)
        return;
    const CRect item(lpDrawItemStruct->rcItem);
    const bool selected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    dc->FillSolidRect(&item, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An empty list box with the focus is drawn with item -1, for which GetEntry gives 0.
    const int index = static_cast<int>(lpDrawItemStruct->itemID);
    const BYTE entry = GetEntry(index);
    DrawStatePicture(*dc, item, (entry & STARTUP_WINDOW_ALWAYS) != 0);
    const char* name = StartupWindowName(entry & STARTUP_WINDOW_CODE_MASK);
    CRect text(item.left + kTextIndent, item.top, item.right, item.bottom);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    dc->DrawText(name ? name : "", -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (lpDrawItemStruct->itemState & ODS_FOCUS)
        DrawFocusFrame(*dc, item, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
}
