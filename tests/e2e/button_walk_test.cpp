// Every bar button and every item of every context menu used once with each kind of
// window the active one, as a user would: the main tool bar's buttons brought up to
// date and pressed, the push buttons of the active window (its dialog bars and the
// buttons its views carry) clicked, each view right-clicked and every item of the menu
// it brings up chosen. Dialogs are cancelled and new windows closed as in the menu
// walk. Nothing may crash, hang, be enabled with no target that takes it, or be
// disabled only because no target knows it.
#include <QAbstractButton>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QRadioButton>
#include <algorithm>
#include <map>

#include "platform/ui/button.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/dialog_bar.h"
#include "platform/ui/tool_bar.h"
#include "platform/ui/view.h"
#include "walk_fixture.h"

namespace {

// A button of the active window, found again by its id, caption and place among the
// buttons with both (the window may be made afresh between two clicks).
struct ButtonKey {
    UINT id = 0;
    std::string caption;
    int nth = 0;
};

// The Multiplexing window's Pairs and Unselect buttons and the buttons of its levels
// are enabled and shown only once primers are picked in it.
const WindowKind kPickedMultiplexing[] = {
    {"Multiplexing with a pair picked", ID_MULTIPLEXING, VT_MULTIPLEXING, false, ID_MULTIPLEXING, true},
};

class ButtonWalkTest : public WalkFixture {
protected:
    void WalkWindow() override {
        WalkToolBars();
        if (HasFatalFailure())
            return;
        WalkButtons();
        if (HasFatalFailure())
            return;
        WalkContextMenus();
    }

    // The main frame's tool bars: every button brought up to date as the idle pass
    // does, the enabled ones pressed.
    void WalkToolBars() {
        std::vector<std::pair<UINT, UINT>> buttons;
        for (CControlBar* bar : GetControlBars(*Main()))
            if (auto* tools = dynamic_cast<CToolBar*>(bar); tools && tools->IsBarVisible())
                for (UINT id : tools->GetButtons())
                    if (id != 0 && !kLast.count(id))
                        buttons.emplace_back(tools->GetDlgCtrlID(), id);
        EXPECT_FALSE(buttons.empty()) << "no tool bar buttons with " << m_where;
        for (const auto& [barId, id] : buttons) {
            const std::string name = "tool bar button " + std::to_string(id);
            std::set<UINT> offered;
            for (const MenuEntry& entry : Entries())
                offered.insert(entry.id);
            UpdateControlBars(*Main());
            auto* tools = dynamic_cast<CToolBar*>(GetControlBar(*Main(), barId));
            ASSERT_NE(tools, nullptr) << name << " with " << m_where;
            if (!tools->IsButtonEnabled(id)) {
                m_disabled.push_back(m_where + ": " + name);
                // A command the active window's menus do not offer (Copy with no
                // editor, Save with no document) has nothing here to act on: the frame
                // disables it for want of a target, as it should.
                if (!offered.count(id))
                    continue;
                EXPECT_TRUE(HasHandler(id)) << name << " is disabled only because no target knows it, with " << m_where;
                continue;
            }
            Use(name, [tools, command = id] { return tools->PressButton(command); });
            if (HasFatalFailure())
                return;
        }
    }

    QWidget* ActiveFrame() const {
        CMDIChildWnd* active = Main()->MDIGetActive();
        return active ? active->GetWidget() : nullptr;
    }

    // The push buttons the active window shows (check boxes and radio buttons hold a
    // choice and send nothing of their own).
    std::vector<CButton*> Buttons() const {
        std::vector<CButton*> buttons;
        QWidget* frame = ActiveFrame();
        if (!frame)
            return buttons;
        for (QAbstractButton* widget : frame->findChildren<QAbstractButton*>()) {
            if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget) || !widget->isVisibleTo(frame))
                continue;
            if (auto* button = dynamic_cast<CButton*>(CWnd::FromWidget(widget)))
                buttons.push_back(button);
        }
        return buttons;
    }

    static std::vector<ButtonKey> KeysOf(const std::vector<CButton*>& buttons) {
        std::vector<ButtonKey> keys;
        std::map<std::pair<UINT, std::string>, int> seen;
        for (CButton* button : buttons) {
            ButtonKey key{static_cast<UINT>(button->GetDlgCtrlID()), button->GetCaption().c_str()};
            key.nth = seen[{key.id, key.caption}]++;
            keys.push_back(key);
        }
        return keys;
    }

    CButton* Find(const ButtonKey& key) const {
        const std::vector<CButton*> buttons = Buttons();
        const std::vector<ButtonKey> keys = KeysOf(buttons);
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i].id == key.id && keys[i].caption == key.caption && keys[i].nth == key.nth)
                return buttons[i];
        return nullptr;
    }

    // Each push button of the active window clicked once while it is enabled; a
    // disabled button of a dialog bar takes its state from the bar's owner, which must
    // know its command.
    void WalkButtons() {
        for (const ButtonKey& key : KeysOf(Buttons())) {
            const std::string name = "button " + std::to_string(key.id) + " \"" + key.caption + "\"";
            if (Main()->MDIGetActive())
                UpdateControlBars(*Main()->MDIGetActive());
            CButton* button = Find(key);
            if (!button) {
                m_log += "  (gone) " + name + "\n";
                continue;
            }
            if (!button->IsWindowEnabled()) {
                m_disabled.push_back(m_where + ": " + name);
                if (auto* bar = dynamic_cast<CDialogBar*>(button->GetParent())) {
                    CCmdUI state(key.id);
                    CWnd* owner = bar->GetOwner();
                    EXPECT_TRUE(owner && owner->OnCmdMsg(key.id, &state))
                        << name << " is disabled only because no target knows it, with " << m_where;
                }
                continue;
            }
            Use(name, [button] { return button->Click(); });
            if (HasFatalFailure())
                return;
        }
    }

    // The views of the active window that show, in a fixed order.
    std::vector<QWidget*> Views() const {
        std::vector<QWidget*> views;
        QWidget* frame = ActiveFrame();
        if (!frame)
            return views;
        for (QWidget* widget : frame->findChildren<QWidget*>())
            if (widget->isVisibleTo(frame) && dynamic_cast<CView*>(CWnd::FromWidget(widget)))
                views.push_back(widget);
        return views;
    }

    // The popup a right click into the view brings up, or nullptr.
    static QMenu* RightClick(QWidget* view) {
        const QPoint inside = view->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, inside, view->mapToGlobal(inside));
        QApplication::sendEvent(view, &event);
        SettleEvents();
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    static void Dismiss(QMenu* popup) {
        if (popup) {
            popup->close();
            FlushDeferredDeletes();
            SettleEvents();
        }
    }

    static QAction* ActionAt(QMenu* popup, const QStringList& path) {
        QList<QAction*> actions = popup->actions();
        QAction* found = nullptr;
        for (const QString& part : path) {
            found = nullptr;
            for (QAction* action : actions)
                if (!action->isSeparator() && action->text() == part)
                    found = action;
            if (!found)
                return nullptr;
            if (QMenu* sub = found->menu())
                actions = sub->actions();
        }
        return found;
    }

    // Each view right-clicked; every item of each different menu chosen once, the
    // menu brought up again for each, as the user does.
    void WalkContextMenus() {
        std::set<std::vector<UINT>> menusSeen;
        const std::size_t viewCount = Views().size();
        for (std::size_t index = 0; index < viewCount; ++index) {
            std::vector<QWidget*> views = Views();
            if (index >= views.size())
                break;
            QMenu* popup = RightClick(views[index]);
            if (!popup)
                continue;
            std::vector<MenuEntry> entries;
            Collect(popup->actions(), {"context menu"}, entries);
            Dismiss(popup);
            std::vector<UINT> ids;
            for (const MenuEntry& entry : entries)
                ids.push_back(entry.id);
            if (!menusSeen.insert(ids).second)
                continue;
            EXPECT_FALSE(entries.empty()) << "an empty context menu with " << m_where;
            for (const MenuEntry& entry : entries) {
                ChooseFromContextMenu(index, entry);
                if (HasFatalFailure())
                    return;
            }
        }
        m_log += "  context menus: " + std::to_string(menusSeen.size()) + "\n";
    }

    void ChooseFromContextMenu(std::size_t index, const MenuEntry& entry) {
        const std::string name = PathText(entry.path);
        std::vector<QWidget*> views = Views();
        QMenu* popup = index < views.size() ? RightClick(views[index]) : nullptr;
        QAction* action = popup ? ActionAt(popup, entry.path.mid(1)) : nullptr;
        if (!action) {
            m_log += "  (gone) " + name + "\n";
            Dismiss(popup);
            return;
        }
        const bool enabled = action->isEnabled();
        Dismiss(popup);
        if (!enabled) {
            m_disabled.push_back(m_where + ": " + name);
            EXPECT_TRUE(HasHandler(entry.id))
                << name << " is disabled only because no target knows it, with " << m_where;
            return;
        }
        // The popup's item sends its command to the main frame.
        const UINT id = entry.id;
        Use(name, [this, id] { return Main()->SendMessage(WM_COMMAND, id, 0) != 0; });
    }
};

TEST_F(ButtonWalkTest, WithoutADocument) {
    WalkIn(State::noDocument, {kWithoutDocument});
}

TEST_F(ButtonWalkTest, OnTheSampleWithItsFirstWindowAndHalfTheAnalysisWindows) {
    WalkIn(State::sample, {std::span(&kDocumentWindow, 1), kFirstAnalyses});
}

TEST_F(ButtonWalkTest, OnTheSampleWithTheOtherAnalysisWindows) {
    WalkIn(State::sample, {kOtherAnalyses});
}

TEST_F(ButtonWalkTest, OnTheSampleWithTheEditorsRestrictionWindowsAndDatabase) {
    WalkIn(State::sample, {kOtherSampleWindows});
}

TEST_F(ButtonWalkTest, AfterASearchWithEachResultWindow) {
    WalkIn(State::searched, {kSearchWindows, kPickedMultiplexing});
}

TEST_F(ButtonWalkTest, AfterASearchWithTheFirstWindowAndHalfTheAnalysisWindows) {
    WalkIn(State::searched, {std::span(&kDocumentWindow, 1), kFirstAnalyses});
}

TEST_F(ButtonWalkTest, AfterASearchWithTheOtherAnalysisWindows) {
    WalkIn(State::searched, {kOtherAnalyses});
}

}  // namespace
