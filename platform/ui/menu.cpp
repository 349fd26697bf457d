/*
 * Holds menus as trees of MenuItem, edits and queries them, and shows them as Qt popups. A menu
 * object keeps no pointer to its items: each call finds them afresh from the root, which is a
 * registered resource or a private copy, going down through popup positions. An edit changes the
 * vector that holds the item, moves the popup objects along when positions shift, and then, if the
 * root is live, reports the resource id to the watchers. A popup shown on screen is built from the
 * items as they are at that moment, and its chosen command returns to the owner window as
 * WM_COMMAND.
 */
#include "platform/ui/menu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/ui/wnd.h"

namespace {

// Recurses into popups, handing the same owner down, so a command chosen at any depth reaches the
// one window that asked for the menu.
void AddItems(QMenu* menu, const std::vector<MenuItem>& items, QPointer<QWidget> ownerWidget) {
    for (const MenuItem& item : items) {
        const QString text = QString::fromUtf8(item.text.c_str());
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            AddItems(menu->addMenu(text), item.items, ownerWidget);
        } else {
            QAction* action = menu->addAction(text);
            action->setData(item.id);
            if (item.state & MF_GRAYED)
                action->setEnabled(false);
            if (item.state & MF_CHECKED) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            // The lambda runs long after this loop, when the item may have been changed or
            // deleted, so it takes the id by value. The owner is held through a QPointer and
            // looked up when the action fires: if its widget has gone by then, the command is
            // dropped.
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, action, [ownerWidget, id] {
                if (CWnd* owner = ownerWidget ? CWnd::FromWidget(ownerWidget.data()) : nullptr)
                    owner->SendMessage(WM_COMMAND, id, 0);
            });
        }
    }
}

// Has every bit set, so each flag test on it succeeds: a caller of GetMenuState, CheckMenuItem or
// EnableMenuItem must compare with this value before testing MF_CHECKED or MF_GRAYED.
constexpr UINT kNoItem = static_cast<UINT>(-1);

}  // namespace

// A menu is a path into its items: the root is a resource (the live one) or a copy
// of its own, a popup is a position in its parent. Popups handed out stay valid
// while items move around them; a deleted popup's menu is kept, empty.
struct CMenu::Impl {
    bool live = false;
    UINT resourceId = 0;
    MenuResource own;
    CMenu* parent = nullptr;
    // Position in the parent's items, kept current by Shift; -1 for a root and for a popup whose
    // item was deleted.
    int index = -1;
    // Popup objects by position, made by GetSubMenu on first request; a popup nobody asked for has
    // no entry.
    std::map<int, std::unique_ptr<CMenu>> subMenus;
    // Popups whose items are gone. They are kept until this menu is destroyed, because callers may
    // still hold pointers to them.
    std::vector<std::unique_ptr<CMenu>> detached;
    QPointer<QMenu> shown;

    // Resolves the path on each call, since inserting into any vector on the way may move the
    // items in memory. For the same reason the result must not be kept across an edit. It is null
    // when the resource is not registered, or when this popup or one above it has been deleted.
    std::vector<MenuItem>* Items() {
        if (!parent)
            return live ? EditMenuResource(resourceId) : &own;
        std::vector<MenuItem>* above = parent->m_pImpl->Items();
        if (!above || index < 0 || index >= static_cast<int>(above->size()))
            return nullptr;
        MenuItem& item = (*above)[static_cast<std::size_t>(index)];
        return item.IsPopup() ? &item.items : nullptr;
    }

    // Climbs to the root, as only the root knows whether the tree is a live resource and under
    // which id. Changes to a private copy are reported to nobody.
    void Changed() {
        const Impl* root = this;
        while (root->parent)
            root = root->parent->m_pImpl.get();
        if (root->live)
            MenuResourceChanged(root->resourceId);
    }

    // Keeps the popups handed out on their items when one is inserted or deleted.
    void Shift(int position, int by) {
        // Built as a second map, because renumbering in place could overwrite a neighbour not yet
        // moved. With popups at 0, 1 and 3, deleting item 1 detaches the second and moves the
        // third to 2; inserting at 1 instead leaves the first and gives 2 and 4.
        std::map<int, std::unique_ptr<CMenu>> moved;
        for (auto& [pos, menu] : subMenus) {
            if (by < 0 && pos == position) {
                menu->m_pImpl->index = -1;
                detached.push_back(std::move(menu));
            } else {
                const int now = pos >= position ? pos + by : pos;
                menu->m_pImpl->index = now;
                moved[now] = std::move(menu);
            }
        }
        subMenus = std::move(moved);
    }
};

namespace {

// The menu holding the item and its position there: by position in this menu, or
// by command in it and its popups, depth first.
std::pair<CMenu*, int> Locate(CMenu* menu, UINT nPosition, UINT nFlags) {
    // A deleted menu gives -1 here, so neither search finds anything in it.
    const int count = menu->GetMenuItemCount();
    if (nFlags & MF_BYPOSITION) {
        if (count <= 0 || nPosition >= static_cast<UINT>(count))
            return {nullptr, -1};
        return {menu, static_cast<int>(nPosition)};
    }
    // The search goes through GetSubMenu, so it creates the popup objects it passes. A popup never
    // matches by its own id, and command 0 matches nothing, which keeps separators from being
    // found.
    for (int i = 0; i < count; ++i) {
        if (CMenu* sub = menu->GetSubMenu(i)) {
            if (auto found = Locate(sub, nPosition, nFlags); found.first)
                return found;
        } else if (menu->GetMenuItemID(i) == nPosition && nPosition != 0) {
            return {menu, i};
        }
    }
    return {nullptr, -1};
}

// A separator is the default item, with text and id left empty, since IsSeparator recognises it by
// just that; any id or text passed along with MF_SEPARATOR is ignored.
MenuItem MakeItem(UINT nFlags, UINT_PTR nID, LPCTSTR text) {
    MenuItem item;
    if (nFlags & MF_SEPARATOR)
        return item;
    item.text = text ? text : "";
    item.id = static_cast<UINT>(nID);
    item.state = nFlags & (MF_CHECKED | MFT_RADIOCHECK);
    return item;
}

}  // namespace

CMenu::CMenu() : m_pImpl(std::make_unique<Impl>()) {}
CMenu::~CMenu() = default;

BOOL CMenu::LoadMenu(UINT nIDResource) {
    const MenuResource* menu = FindMenuResource(nIDResource);
    if (!menu)
        return FALSE;
    m_pImpl->live = false;
    m_pImpl->own = *menu;
    // The popup objects belong to the old items and are destroyed here, so pointers taken from
    // GetSubMenu before a reload must not be used after it.
    m_pImpl->subMenus.clear();
    return TRUE;
}

// Hands out one shared object per id, which stores the id and not the items. A menu registered
// again under the same id is therefore seen through pointers handed out earlier.
CMenu* CMenu::FromResource(UINT nIDResource) {
    static std::map<UINT, std::unique_ptr<CMenu>> menus;
    if (!FindMenuResource(nIDResource))
        return nullptr;
    std::unique_ptr<CMenu>& menu = menus[nIDResource];
    if (!menu) {
        menu = std::make_unique<CMenu>();
        menu->m_pImpl->live = true;
        menu->m_pImpl->resourceId = nIDResource;
    }
    return menu.get();
}

CMenu* CMenu::GetSubMenu(int nPos) {
    std::vector<MenuItem>* items = m_pImpl->Items();
    if (!items || nPos < 0 || nPos >= static_cast<int>(items->size()) ||
        !(*items)[static_cast<std::size_t>(nPos)].IsPopup())
        return nullptr;
    // It stays a popup when its last item is deleted.
    (*items)[static_cast<std::size_t>(nPos)].popup = true;
    // Repeated calls for one popup return the same object, so edits through any of these pointers
    // reach the same items in the parent.
    std::unique_ptr<CMenu>& sub = m_pImpl->subMenus[nPos];
    if (!sub) {
        sub = std::make_unique<CMenu>();
        sub->m_pImpl->parent = this;
        sub->m_pImpl->index = nPos;
    }
    return sub.get();
}

int CMenu::GetMenuItemCount() const {
    const std::vector<MenuItem>* items = m_pImpl->Items();
    return items ? static_cast<int>(items->size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const {
    const std::vector<MenuItem>* items = m_pImpl->Items();
    if (!items || nPos < 0 || nPos >= static_cast<int>(items->size()))
        return kNoItem;
    const MenuItem& item = (*items)[static_cast<std::size_t>(nPos)];
    return item.IsPopup() ? kNoItem : item.id;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    rString.Empty();
    // The const_cast is needed because the search may create popup objects; the items' text, ids
    // and states are not altered by it.
    auto [menu, pos] = Locate(const_cast<CMenu*>(this), nIDItem, nFlags);
    if (!menu)
        return 0;
    rString = (*menu->m_pImpl->Items())[static_cast<std::size_t>(pos)].text;
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    auto [menu, pos] = Locate(const_cast<CMenu*>(this), nID, nFlags);
    if (!menu)
        return kNoItem;
    const MenuItem& item = (*menu->m_pImpl->Items())[static_cast<std::size_t>(pos)];
    if (item.IsSeparator())
        return MF_SEPARATOR;
    return item.state | (item.IsPopup() ? MF_POPUP : 0);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    CMenu* menu = this;
    int pos = 0;
    if (nFlags & MF_BYPOSITION) {
        const int count = GetMenuItemCount();
        if (count < 0)
            return FALSE;
        pos = std::min(static_cast<int>(nPosition), count);
    } else {
        // By command the item may lie in a nested popup; menu then becomes that popup, and the new
        // item goes in there, in front of the one found.
        std::tie(menu, pos) = Locate(this, nPosition, nFlags);
        if (!menu)
            return FALSE;
    }
    std::vector<MenuItem>* items = menu->m_pImpl->Items();
    items->insert(items->begin() + pos, MakeItem(nFlags, nIDNewItem, lpszNewItem));
    // Shift has to come before Changed: watchers run inside Changed, and if they ask for popups,
    // the positions must already match the items.
    menu->m_pImpl->Shift(pos, 1);
    menu->m_pImpl->Changed();
    return TRUE;
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    const int count = GetMenuItemCount();
    if (count < 0)
        return FALSE;
    return InsertMenu(static_cast<UINT>(count), (nFlags & ~MF_BYCOMMAND) | MF_BYPOSITION, nIDNewItem, lpszNewItem);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    auto [menu, pos] = Locate(this, nPosition, nFlags);
    if (!menu)
        return FALSE;
    std::vector<MenuItem>* items = menu->m_pImpl->Items();
    // Erasing a popup takes its whole subtree with it. Shift then detaches the popup object, whose
    // item count reads -1 from now on.
    items->erase(items->begin() + pos);
    menu->m_pImpl->Shift(pos, -1);
    menu->m_pImpl->Changed();
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem) {
    auto [menu, pos] = Locate(this, nPosition, nFlags);
    if (!menu)
        return FALSE;
    MenuItem& item = (*menu->m_pImpl->Items())[static_cast<std::size_t>(pos)];
    MenuItem changed = MakeItem(nFlags, nIDNewItem, lpszNewItem);
    // A popup keeps its items; only its text changes.
    if (item.IsPopup() && !(nFlags & MF_SEPARATOR)) {
        item.text = changed.text;
    } else {
        if (item.IsPopup()) {
            // The popup handed out for this position goes with its items.
            menu->m_pImpl->Shift(pos, -1);
            // The first call detaches the popup and moves later ones down by one; this one moves
            // them back up, as the item count has not changed. With popups at 1 and 3 and position
            // 1 modified, the second goes from 3 to 2 and back to 3.
            menu->m_pImpl->Shift(pos, 1);
        }
        item = std::move(changed);
    }
    menu->m_pImpl->Changed();
    return TRUE;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    // Only the MF_BYPOSITION bit of nCheck says how to search; the rest is the new state.
    auto [menu, pos] = Locate(this, nIDCheckItem, nCheck & MF_BYPOSITION);
    if (!menu)
        return kNoItem;
    MenuItem& item = (*menu->m_pImpl->Items())[static_cast<std::size_t>(pos)];
    const UINT previous = item.state & MF_CHECKED;
    item.state = (item.state & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    // Watchers hear only of a real change, so setting the same state repeatedly does not trigger
    // them.
    if (previous != (item.state & MF_CHECKED))
        menu->m_pImpl->Changed();
    return previous;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    auto [menu, pos] = Locate(this, nIDEnableItem, nEnable & MF_BYPOSITION);
    if (!menu)
        return kNoItem;
    MenuItem& item = (*menu->m_pImpl->Items())[static_cast<std::size_t>(pos)];
    const UINT previous = item.state & MF_GRAYED;
    // Replaces just the grey bit: a checked item, 0x0008, becomes 0x0009 when greyed, and the call
    // returns 0 because it was enabled before.
    item.state = (item.state & ~MF_GRAYED) | (nEnable & MF_GRAYED);
    if (previous != (item.state & MF_GRAYED))
        menu->m_pImpl->Changed();
    return previous;
}

// Works on this menu's own items and does not enter popups. With the range 10 to 12 and item 11,
// 11 gets the mark while 10 and 12 lose theirs. If nothing in the range matches nIDItem, the range
// ends up unmarked and the result is FALSE.
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
    std::vector<MenuItem>* items = m_pImpl->Items();
    if (!items)
        return FALSE;
    bool found = false;
    for (int i = 0; i < static_cast<int>(items->size()); ++i) {
        MenuItem& item = (*items)[static_cast<std::size_t>(i)];
        if (item.IsSeparator() || item.IsPopup())
            continue;
        // By position the range and the item are positions, else command ids.
        const UINT key = (nFlags & MF_BYPOSITION) ? static_cast<UINT>(i) : item.id;
        if (key < nIDFirst || key > nIDLast)
            continue;
        if (key == nIDItem) {
            item.state |= MF_CHECKED | MFT_RADIOCHECK;
            found = true;
        } else {
            item.state &= ~(MF_CHECKED | MFT_RADIOCHECK);
        }
    }
    m_pImpl->Changed();
    return found ? TRUE : FALSE;
}

BOOL CMenu::TrackPopupMenu(UINT, int x, int y, CWnd* pWnd) {
    const std::vector<MenuItem>* items = m_pImpl->Items();
    if (!pWnd || !pWnd->GetWidget() || !items || items->empty())
        return FALSE;
    // The popup outlives this menu object, as callers drop it right after; it goes
    // when it closes, or with its owner.
    auto* popup = new QMenu(pWnd->GetWidget());
    popup->setAttribute(Qt::WA_DeleteOnClose);
    AddItems(popup, *items, QPointer<QWidget>(pWnd->GetWidget()));
    // A QPointer turns null by itself once the closed popup is deleted, which is how GetShownMenu
    // comes to return nullptr.
    m_pImpl->shown = popup;
    popup->popup(QPoint(x, y));
    return TRUE;
}

QMenu* CMenu::GetShownMenu() const {
    return m_pImpl->shown.data();
}
