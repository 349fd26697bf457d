#pragma once
// The start-up window list of the Preferences sheet: the byte operations on the
// 12-byte list (chemistry/settings/window_settings.h) and the owner-drawn list box that shows
// it, one item per non-zero byte in byte order. A full list has no terminating 0
// inside its 12 bytes.
#include "chemistry/settings/window_settings.h"
#include "platform/ui/list_box.h"

// The entries before the first 0 byte (12 for a full list).
int WindowListCount(const StartupWindowList& list);
// Whether a listed entry has the window code (1-12).
bool WindowListHasCode(const StartupWindowList& list, int code);
// Appends window index 0-11 (code index + 1) as always shown and open (0xC0); false
// for a bad index or a full list.
bool WindowListAdd(StartupWindowList& list, int index);
// Removes the entry, shifting the following ones down and clearing the last byte;
// false for an entry that is not listed.
bool WindowListRemove(StartupWindowList& list, int item);
// Moves entry src to the place before entry dest (the count: the end); dropped on
// itself or right below itself, or outside the list, nothing moves (false).
bool WindowListMove(StartupWindowList& list, int src, int dest);
// Toggles "always shown" (0x80) of a listed entry.
bool WindowListToggleAlways(StartupWindowList& list, int item);

class CWindowListBox : public CDragListBox {
    DECLARE_DYNAMIC(CWindowListBox)
public:
    static constexpr int kItemHeight = 16;
    // The name's distance from the item's left edge, past the state picture.
    static constexpr int kTextIndent = 20;

    // Remembers the bytes (not owned; they must outlive the list) and adds one item
    // per listed entry.
    void Fill(StartupWindowList* bytes);
    void AddWindow(int index);
    void RemoveWindow(int item);
    // Toggles the item's 0x80 and redraws it.
    void ToggleAlways(int item);
    // The item's byte; 0 for no such item.
    BYTE GetEntry(int item) const;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    // The byte moves with the item; the parent hears LBN_SELCHANGE, as the selection
    // moved with it.
    void Dropped(int nSrcIndex, CPoint pt) override;

private:
    void NotifySelectionChanged();
    StartupWindowList* m_pBytes = nullptr;
};
