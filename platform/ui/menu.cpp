#include "platform/ui/menu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "platform/ui/wnd.h"

namespace {

void AddItems(QMenu* menu, const std::vector<MenuItem>& items, QPointer<QWidget> ownerWidget) {
    for (const MenuItem& item : items) {
        const QString text = QString::fromUtf8(item.text.c_str());
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (!item.items.empty()) {
            AddItems(menu->addMenu(text), item.items, ownerWidget);
        } else {
            QAction* action = menu->addAction(text);
            action->setData(item.id);
            const UINT id = item.id;
            QObject::connect(action, &QAction::triggered, action, [ownerWidget, id] {
                if (CWnd* owner = ownerWidget ? CWnd::FromWidget(ownerWidget.data()) : nullptr)
                    owner->SendMessage(WM_COMMAND, id, 0);
            });
        }
    }
}

}  // namespace

CMenu::CMenu() = default;
CMenu::~CMenu() = default;

BOOL CMenu::LoadMenu(UINT nIDResource) {
    const MenuResource* menu = FindMenuResource(nIDResource);
    if (!menu)
        return FALSE;
    m_items = *menu;
    m_subMenus.reset();
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int nPos) {
    if (nPos < 0 || nPos >= GetMenuItemCount() || m_items[static_cast<std::size_t>(nPos)].items.empty())
        return nullptr;
    if (!m_subMenus) {
        m_subMenus = std::make_unique<CMenu[]>(m_items.size());
        for (std::size_t i = 0; i < m_items.size(); ++i)
            m_subMenus[i].m_items = m_items[i].items;
    }
    return &m_subMenus[static_cast<std::size_t>(nPos)];
}

int CMenu::GetMenuItemCount() const {
    return static_cast<int>(m_items.size());
}

BOOL CMenu::TrackPopupMenu(UINT, int x, int y, CWnd* pWnd) {
    if (!pWnd || !pWnd->GetWidget() || m_items.empty())
        return FALSE;
    // The popup outlives this menu object, as callers drop it right after; it goes
    // when it closes, or with its owner.
    auto* popup = new QMenu(pWnd->GetWidget());
    popup->setAttribute(Qt::WA_DeleteOnClose);
    AddItems(popup, m_items, QPointer<QWidget>(pWnd->GetWidget()));
    m_shown = popup;
    popup->popup(QPoint(x, y));
    return TRUE;
}

QMenu* CMenu::GetShownMenu() const {
    return m_shown.data();
}
