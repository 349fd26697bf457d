#pragma once
// Menus: a copy loaded from a menu resource (for context menus: a popup shown at a
// screen point whose chosen command goes to the owner window as WM_COMMAND), or the
// live menu of a resource id that frames show, changed while the program runs
// (items inserted, appended, deleted, renamed, checked), which every menu bar built
// from it follows.
#include <memory>

#include "platform/core/cstring.h"
#include "platform/ui/menu_resource.h"

class CWnd;
class QMenu;

// TrackPopupMenu flags.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;

// Menu item flags: how nPosition is meant, what the item is, its check state.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
// A greyed item cannot be chosen; MF_ENABLED clears it.
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MFT_RADIOCHECK = 0x0200;
// GetMenuState for an item that is a popup; the low byte holds nothing else here.
constexpr UINT MF_POPUP = 0x0010;

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // A copy of the resource, this menu's own. FALSE when no menu resource has the id.
    BOOL LoadMenu(UINT nIDResource);
    // The live menu of the resource id that frames build their menu bars from;
    // nullptr when no menu resource has the id. It lives as long as the program.
    static CMenu* FromResource(UINT nIDResource);

    // The popup at the position, owned by this menu; nullptr when there is none.
    CMenu* GetSubMenu(int nPos);
    // -1 when the menu is gone (its popup deleted).
    int GetMenuItemCount() const;
    // 0 for a separator, -1 for a popup or a position beyond the end.
    UINT GetMenuItemID(int nPos) const;
    // The item's text; 0 and an empty text when there is no such item.
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // MF_CHECKED, MF_GRAYED, MFT_RADIOCHECK, MF_SEPARATOR, MF_POPUP; (UINT)-1 for no such item.
    UINT GetMenuState(UINT nID, UINT nFlags) const;

    // Inserts before the item named by nPosition (by position, a position at or
    // beyond the end appends).
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // Removes the item (a popup with everything in it).
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // Gives the item a new text and id (a separator with MF_SEPARATOR).
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    // MF_CHECKED or MF_UNCHECKED; the previous state, (UINT)-1 for no such item.
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    // MF_GRAYED or MF_ENABLED; the previous state, (UINT)-1 for no such item. A
    // popup shown by TrackPopupMenu shows greyed items disabled.
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    // Checks the item with a radio mark and clears the others from first to last.
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);

    // Shows the popup at the screen point; the command chosen is sent to the owner.
    // Returns at once; the popup stays until chosen from or dismissed.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd);
    // The popup shown last while it is open; nullptr otherwise.
    QMenu* GetShownMenu() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
