#pragma once
// Menus loaded from menu resources, for context menus: a popup shown at a screen
// point whose chosen command goes to the owner window as WM_COMMAND, through the
// normal command routing.
#include <QMenu>
#include <QPointer>
#include <memory>

#include "platform/ui/menu_resource.h"

class CWnd;


// TrackPopupMenu flags.
constexpr UINT TPM_LEFTALIGN = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;

class CMenu {
public:
    CMenu();
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // FALSE when no menu resource has the id.
    BOOL LoadMenu(UINT nIDResource);
    // The popup at the position, owned by this menu; nullptr when there is none.
    CMenu* GetSubMenu(int nPos);
    int GetMenuItemCount() const;

    // Shows the popup at the screen point; the command chosen is sent to the owner.
    // Returns at once; the popup stays until chosen from or dismissed.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd);
    // The popup shown last while it is open; nullptr otherwise.
    QMenu* GetShownMenu() const;

private:
    MenuResource m_items;
    std::unique_ptr<CMenu[]> m_subMenus;
    QPointer<QMenu> m_shown;
};
