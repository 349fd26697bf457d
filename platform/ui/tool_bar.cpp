/*
 * Builds a row of command buttons from registered id lists and ties them to the frame. LoadToolBar
 * makes one QAction per id and stores the id as its data, which is how later lookups, tips and
 * state updates find the command again. A trigger sends WM_COMMAND to the parent, and PressButton
 * picks up the reply through m_pPressAnswer. State flows the other way in OnUpdateCmdUI, which
 * asks the frame about each button. Create has to succeed before LoadToolBar, which needs the
 * widget.
 */
#include "platform/ui/tool_bar.h"

#include <QAction>
#include <QIcon>
#include <QMainWindow>
#include <QToolBar>
#include <map>
#include <utility>

#include "platform/core/string_table.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/frame_wnd.h"
#include "platform/ui/picture_resources.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/wnd_widget.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

namespace {

using CToolBarWidget = CWndWidget<QToolBar>;

std::map<UINT, ToolBarResource>& ToolBarResources() {
    // Built on first use, so registrations made during static initialisation find a ready table.
    static std::map<UINT, ToolBarResource> resources;
    return resources;
}

Qt::ToolBarArea AreaOfSide(DWORD side) {
    // Expects exactly one side; none, or a combination of sides, falls to the top.
    switch (side) {
        case CBRS_ALIGN_BOTTOM: return Qt::BottomToolBarArea;
        case CBRS_ALIGN_LEFT: return Qt::LeftToolBarArea;
        case CBRS_ALIGN_RIGHT: return Qt::RightToolBarArea;
        default: return Qt::TopToolBarArea;
    }
}

Qt::ToolBarAreas AreasOfSides(DWORD sides) {
    Qt::ToolBarAreas areas;
    for (DWORD bit : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
        if (sides & bit)
            areas |= AreaOfSide(bit);
    return areas;
}

// The tip of a command: the text after the line break of its string.
QString TipOf(UINT id) {
    const char* text = LookupString(id);
    if (!text)
        return {};
    const QString all = QString::fromUtf8(text);
    const qsizetype newline = all.indexOf('\n');
    // "Open a file\nOpen" gives "Open"; a string without a break has no tip.
    return newline < 0 ? QString() : all.mid(newline + 1);
}

QAction* ActionOf(QWidget* widget, UINT id) {
    if (!widget)
        return nullptr;
    for (QAction* action : widget->actions())
        if (!action->isSeparator() && action->data().toUInt() == id)
            return action;
    return nullptr;
}

}  // namespace

void RegisterToolBarResource(UINT id, ToolBarResource buttons) {
    // A second registration of an id replaces the first. Bars already loaded keep their own copy
    // of the list.
    ToolBarResources()[id] = std::move(buttons);
}

const ToolBarResource* FindToolBarResource(UINT id) {
    const auto& resources = ToolBarResources();
    const auto it = resources.find(id);
    // The pointer stays valid as other ids are added, since map entries do not move.
    return it == resources.end() ? nullptr : &it->second;
}

BOOL CToolBar::Create(LPCTSTR, LPCTSTR, DWORD dwStyle, const RECT&, CWnd* pParentWnd, UINT nID) {
    return Create(pParentWnd, dwStyle, nID);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    QWidget* parent = pParentWnd ? pParentWnd->GetWidget() : nullptr;
    if (GetWidget() || !parent)
        return FALSE;
    auto* widget = new CToolBarWidget(this, parent);
    widget->m_nID = nID;
    widget->setMovable(false);
    widget->setFloatable(false);
    m_dwStyle = dwStyle & ~(WS_CHILD | WS_VISIBLE);
    if (!AttachWidget(widget))
        return FALSE;
    // Under a parent that is not a main window the bar stays a plain child widget, without a
    // docking area.
    if (auto* window = qobject_cast<QMainWindow*>(parent))
        window->addToolBar(AreaOfSide(GetDockedSide()), widget);
    widget->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    const ToolBarResource* resource = FindToolBarResource(nIDResource);
    if (!bar || !resource)
        return FALSE;
    bar->clear();
    bar->setIconSize(QSize(16, 16));
    m_buttons = *resource;
    for (UINT id : m_buttons) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        const QString tip = TipOf(id);
        // A command without a tip is labelled with its number, so that its button still has a
        // text.
        QAction* action = bar->addAction(tip.isEmpty() ? QString::number(id) : tip);
        action->setData(id);
        // The button's picture; a command without one shows its text.
        if (const QIcon icon = PictureIcon(PictureKind::button, id); !icon.isNull())
            action->setIcon(icon);
        // The action is the connection's context, so the connection ends with it.
        QObject::connect(action, &QAction::triggered, action, [this, id] {
            // Taken first: the command may end the bar.
            LRESULT* answer = std::exchange(m_pPressAnswer, nullptr);
            LRESULT result = 0;
            if (CWnd* frame = GetParent())
                result = frame->SendMessage(WM_COMMAND, id, reinterpret_cast<LPARAM>(this));
            // Set only during PressButton, whose local variable it points to; for a user's click
            // it is null and the result is dropped.
            if (answer)
                *answer = result;
        });
        QObject::connect(action, &QAction::hovered, action, [this, id] {
            // The style is tested at each hover, not when the button is made.
            if (m_dwStyle & CBRS_FLYBY)
                ShowCommandPrompt(GetParent(), id);
        });
    }
    // The actions are new, so the style is applied again to give them their tips.
    SetBarStyle(m_dwStyle);
    return TRUE;
}

void CToolBar::SetBarStyle(DWORD dwStyle) {
    CControlBar::SetBarStyle(dwStyle);
    if (QWidget* bar = GetWidget())
        for (QAction* action : bar->actions())
            if (!action->isSeparator())
                action->setToolTip((dwStyle & CBRS_TOOLTIPS) ? TipOf(action->data().toUInt()) : QString());
}

void CToolBar::EnableDocking(DWORD dwDockStyle) {
    CControlBar::EnableDocking(dwDockStyle);
    if (auto* bar = qobject_cast<QToolBar*>(GetWidget()))
        bar->setAllowedAreas(AreasOfSides(GetDockingSides()));
}

void CToolBar::DockOnSide(DWORD dwSide) {
    CControlBar::DockOnSide(dwSide);
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    auto* window = bar ? qobject_cast<QMainWindow*>(bar->parentWidget()) : nullptr;
    // Moves the bar only when its area differs, since adding it again would change its place among
    // its neighbours. A hidden bar stays hidden through the move.
    if (window && window->toolBarArea(bar) != AreaOfSide(GetDockedSide())) {
        const bool shown = !bar->isHidden();
        window->addToolBar(AreaOfSide(GetDockedSide()), bar);
        bar->setVisible(shown);
    }
}

BOOL CToolBar::PressButton(UINT nID) {
    QAction* action = ActionOf(GetWidget(), nID);
    if (!action || !action->isEnabled())
        return FALSE;
    LRESULT answer = 0;
    m_pPressAnswer = &answer;
    // The command may destroy the bar while trigger runs, so the members are touched afterwards
    // only if the reference still yields it.
    const CTargetRef<CToolBar> self(this);
    action->trigger();
    if (CToolBar* still = self.Get())
        still->m_pPressAnswer = nullptr;
    return answer ? TRUE : FALSE;
}

BOOL CToolBar::IsButtonEnabled(UINT nID) const {
    // No widget or no such button gives FALSE.
    const QAction* action = ActionOf(GetWidget(), nID);
    return action && action->isEnabled();
}

BOOL CToolBar::IsButtonChecked(UINT nID) const {
    const QAction* action = ActionOf(GetWidget(), nID);
    return action && action->isChecked();
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    QWidget* bar = GetWidget();
    if (!bar || !pTarget)
        return;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator())
            continue;
        CCmdUI state(action->data().toUInt());
        state.DoUpdate(pTarget, bDisableIfNoHndler);
        action->setEnabled(state.m_bEnabled != FALSE);
        // A button becomes checkable once a handler has set its check state. Only 1 shows as
        // checked; another value, such as 2, shows as unchecked. setChecked does not emit
        // triggered, so an update sends no command.
        if (state.m_bCheckChanged) {
            action->setCheckable(true);
            action->setChecked(state.m_nCheck == 1);
        }
    }
}
