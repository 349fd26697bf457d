// Menus changed while the program runs, and commands answered by id ranges.
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <functional>

#include <gtest/gtest.h>

#include "platform/ui/cmd_ui.h"
#include "platform/ui/menu.h"
#include "ui_test_support.h"

namespace {

constexpr UINT kMenuId = 141;
constexpr UINT kLinkFirst = 32864;
// The last id belongs to the range, so there is room for 16 links.
constexpr UINT kLinkLast = 32879;

// A frame whose "&Link" items are a range of ids: the handler is told which one,
// and only the items of the links it has are enabled.
class LinkFrame : public ProbeFrame {
public:
    using ProbeFrame::ProbeFrame;
    std::vector<UINT> m_chosen;
    // Links the frame has, counted from kLinkFirst; with 1, 32864 is enabled and 32865 is not.
    UINT m_links = 1;
    // Runs inside the command handler, while the item's action is still being triggered, so a test
    // can change the menu at that moment.
    std::function<void(UINT)> m_onChosen;

    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override {
        // The table stands inside the method, where the class is complete and its private handlers
        // can be named.
        static constexpr CommandRangeEntry<LinkFrame> kRanges[] = {
            {kLinkFirst, kLinkLast, &LinkFrame::OnLink, &LinkFrame::OnUpdateLink},
        };
        // The range is asked first, and the base class gets the command only when no row has
        // answered it.
        return DispatchCommandRange<LinkFrame>(*this, kRanges, nID, pCmdUI) || ProbeFrame::OnCmdMsg(nID, pCmdUI);
    }

private:
    void OnLink(UINT nID) {
        m_chosen.push_back(nID);
        if (m_onChosen)
            m_onChosen(nID);
    }
    // Has an upper limit only. That is enough because the dispatch calls it just for ids of the
    // range, none of which lies below kLinkFirst.
    void OnUpdateLink(CCmdUI* pCmdUI) { pCmdUI->Enable(pCmdUI->m_nID < kLinkFirst + m_links); }
};

// One line per item of a popup as the menu bar shows it: text, id, check mark.
std::vector<std::string> Shown(QMainWindow* window, int popup) {
    std::vector<std::string> lines;
    // The value() call gives null for a position outside the bar, so the indexing after it is
    // reached only for an action that exists. An action without a popup ends in the same "no
    // popup" answer.
    QMenu* menu = window->menuBar()->actions().value(popup) ? window->menuBar()->actions()[popup]->menu() : nullptr;
    if (!menu)
        return {"no popup"};
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            lines.push_back("-");
            continue;
        }
        // The text keeps its ampersand and the id comes from the action's data, so an entry reads
        // like "&1 32943".
        std::string line = action->text().toStdString() + " " + std::to_string(action->data().toUInt());
        if (action->isChecked())
            line += " checked";
        lines.push_back(line);
    }
    return lines;
}

// Unlike Shown, this indexes the bar without a check, so the popup must exist. Separators are
// passed over, and null means that no item has the id.
QAction* ActionWithId(QMainWindow* window, int popup, UINT id) {
    QMenu* menu = window->menuBar()->actions()[popup]->menu();
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && action->data().toUInt() == id)
            return action;
    return nullptr;
}

// Opens a frame on a small menu and keeps both the Qt window and the menu object, so that a test
// can edit through one and look at the result in the other.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The popups stand at positions 0, 1 and 2, which the tests use as numbers, and the empty
        // entry is a separator. The menu is registered for every test because tests edit it and
        // frames share it.
        RegisterMenuResource(kMenuId, {{"&File", 0, {{"&Open...", 57601, {}}, {}, {"E&xit", ID_APP_EXIT, {}}}},
                                       {"&Link", 0, {{"Sequence File", kLinkFirst, {}}}},
                                       {"&View", 0, {{"&1", 32943, {}}, {"&2", 32944, {}}, {"&3", 32945, {}}}}});
        m_frame = OpenFrame(m_log);
        ASSERT_NE(m_frame, nullptr);
        m_app.m_pMainWnd = m_frame;
        m_window = MainWindowOf(m_frame);
        m_menu = m_frame->GetMenu();
        ASSERT_NE(m_menu, nullptr);
    }
    void TearDown() override {
        // TearDown also runs when SetUp has failed, and then there may be no main window yet.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
    }

    static LinkFrame* OpenFrame(CallLog& log) {
        auto* frame = new LinkFrame(log);
        if (!frame->LoadFrame(kMenuId))
            return nullptr;
        frame->ShowWindow(SW_SHOW);
        return frame;
    }

    // Must be declared before m_app, which is constructed with it.
    CallLog m_log;
    ProbeApp m_app{m_log};
    LinkFrame* m_frame = nullptr;
    QMainWindow* m_window = nullptr;
    CMenu* m_menu = nullptr;
};

TEST_F(MenuTest, AnItemAddedAtRunTimeRoutesItsCommandAndGoesWhenDeleted) {
    CMenu* link = m_menu->GetSubMenu(1);
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->AppendMenu(MF_STRING, kLinkFirst + 1, "second.seq"));
    // The frame was open before the item was added, so finding the action shows that the edit
    // reached the living menu bar.
    QAction* added = ActionWithId(m_window, 1, kLinkFirst + 1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->text(), "second.seq");

    // Enabled through the range's update handler once the frame has that link.
    emit m_window->menuBar()->actions()[1]->menu()->aboutToShow();
    // With one link the limit is 32864 + 1, and 32865 is not below it. Two links raise the limit
    // to 32866. The state changes only when the popup is about to show, hence the second signal.
    EXPECT_FALSE(added->isEnabled());
    m_frame->m_links = 2;
    emit m_window->menuBar()->actions()[1]->menu()->aboutToShow();
    EXPECT_TRUE(added->isEnabled());
    // Qt ignores a trigger on a disabled action, so this has to follow the update that enabled it.
    added->trigger();
    EXPECT_EQ(m_frame->m_chosen, std::vector<UINT>{kLinkFirst + 1});

    // The pointer turns null when the action is destroyed. The item is out of the menu at once,
    // but its action is expected gone only after the deferred deletes have run.
    QPointer<QAction> gone = added;
    ASSERT_TRUE(link->DeleteMenu(kLinkFirst + 1, MF_BYCOMMAND));
    EXPECT_EQ(ActionWithId(m_window, 1, kLinkFirst + 1), nullptr);
    EXPECT_EQ(Shown(m_window, 1), std::vector<std::string>{"Sequence File 32864"});
    FlushDeferredDeletes();
    EXPECT_TRUE(gone.isNull());
    EXPECT_FALSE(link->DeleteMenu(kLinkFirst + 1, MF_BYCOMMAND));
}

TEST_F(MenuTest, ACommandMayRemoveItsOwnItemWhileItIsTriggered) {
    CMenu* link = m_menu->GetSubMenu(1);
    // Removes the item whose action is in the middle of its own signal. Destroying that action on
    // the spot would pull it from under the running call, so its end is looked for after the
    // flush.
    m_frame->m_onChosen = [&](UINT nID) {
        link->DeleteMenu(nID, MF_BYCOMMAND);
        link->AppendMenu(MF_STRING, kLinkFirst, "Placeholder");
    };
    QPointer<QAction> item = ActionWithId(m_window, 1, kLinkFirst);
    ASSERT_FALSE(item.isNull());
    item->trigger();
    EXPECT_EQ(m_frame->m_chosen, std::vector<UINT>{kLinkFirst});
    EXPECT_EQ(Shown(m_window, 1), std::vector<std::string>{"Placeholder 32864"});
    FlushDeferredDeletes();
    // The new item has the same id, so the id cannot tell the two apart; the guarded pointer
    // follows the first action itself.
    EXPECT_TRUE(item.isNull());
}

struct EditCase {
    const char* name;
    // Returns true when the call or calls in it gave the results expected; an edit that must be
    // refused therefore negates its calls.
    std::function<BOOL(CMenu&)> edit;  // on the "&View" popup
    // The popup after the edit, in the form Shown gives.
    std::vector<std::string> shown;
};

// GoogleTest finds this by its name and argument type and prints the case's name in place of its
// raw bytes.
void PrintTo(const EditCase& edit, std::ostream* os) {
    *os << edit.name;
}

class MenuEditTest : public MenuTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(MenuEditTest, TheMenuBarShowsTheChange) {
    // Position 2 is "&View", the popup whose three items the cases expect to find unchanged at the
    // start.
    CMenu* view = m_menu->GetSubMenu(2);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(GetParam().edit(*view));
    EXPECT_EQ(Shown(m_window, 2), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, MenuEditTest,
    ::testing::Values(
        EditCase{"InsertByPosition",
                 [](CMenu& m) { return m.InsertMenu(1, MF_BYPOSITION, 40001, "&New"); },
                 {"&1 32943", "&New 40001", "&2 32944", "&3 32945"}},
        EditCase{"InsertBeyondTheEndAppends",
                 [](CMenu& m) { return m.InsertMenu(99, MF_BYPOSITION | MF_SEPARATOR); },
                 {"&1 32943", "&2 32944", "&3 32945", "-"}},
        EditCase{"InsertBeforeACommand",
                 [](CMenu& m) { return m.InsertMenu(32945, MF_BYCOMMAND | MF_CHECKED, 40002, "&Half"); },
                 {"&1 32943", "&2 32944", "&Half 40002 checked", "&3 32945"}},
        EditCase{"DeleteByPosition", [](CMenu& m) { return m.DeleteMenu(0, MF_BYPOSITION); }, {"&2 32944", "&3 32945"}},
        EditCase{"ModifyTextAndId",
                 [](CMenu& m) { return m.ModifyMenu(32944, MF_BYCOMMAND | MF_STRING, 40003, "&Two"); },
                 {"&1 32943", "&Two 40003", "&3 32945"}},
        EditCase{"CheckAndUncheck",
                 [](CMenu& m) {
                     // Each call returns the mark the item had before. 32945 taken as a position
                     // is far beyond the end and gives -1, while position 2 is "&3". The first
                     // item is checked and cleared again, so one mark is left.
                     return m.CheckMenuItem(32943, MF_CHECKED) == MF_UNCHECKED &&
                            m.CheckMenuItem(32945, MF_BYPOSITION | MF_CHECKED) == (UINT)-1 &&
                            m.CheckMenuItem(2, MF_BYPOSITION | MF_CHECKED) == MF_UNCHECKED &&
                            m.CheckMenuItem(32943, MF_UNCHECKED) == MF_CHECKED;
                 },
                 {"&1 32943", "&2 32944", "&3 32945 checked"}},
        EditCase{"RadioMarkMovesWithinTheRange",
                 [](CMenu& m) {
                     // The second call must take the mark from 32943 as well as set it on 32944.
                     // GetMenuState tells a radio mark from a plain one, which the text from Shown
                     // does not.
                     return m.CheckMenuRadioItem(32943, 32945, 32943, MF_BYCOMMAND) &&
                            m.CheckMenuRadioItem(32943, 32945, 32944, MF_BYCOMMAND) &&
                            m.GetMenuState(32944, MF_BYCOMMAND) == (MF_CHECKED | MFT_RADIOCHECK) &&
                            m.GetMenuState(32943, MF_BYCOMMAND) == 0;
                 },
                 {"&1 32943", "&2 32944 checked", "&3 32945"}},
        EditCase{"UnknownItemsChangeNothing",
                 [](CMenu& m) {
                     // With three items, position 3 is the first one past the end. An insert
                     // before an unknown command fails, whereas an insert at a position beyond the
                     // end appends.
                     return !m.DeleteMenu(3, MF_BYPOSITION) && !m.ModifyMenu(40009, MF_BYCOMMAND, 1, "x") &&
                            !m.InsertMenu(40009, MF_BYCOMMAND, 1, "x");
                 },
                 {"&1 32943", "&2 32944", "&3 32945"}}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, EveryFrameShowingTheMenuFollowsAndPopupsStayOnTheirItems) {
    LinkFrame* second = OpenFrame(m_log);
    ASSERT_NE(second, nullptr);
    CMenu* view = m_menu->GetSubMenu(2);
    // Both frames were loaded from the same resource and hold the very same menu object, so one
    // edit must show in both bars.
    ASSERT_EQ(second->GetMenu(), m_menu);

    // A popup inserted before "&View" moves it; the menu handed out still means it.
    ASSERT_TRUE(m_menu->InsertMenu(0, MF_BYPOSITION, 40010, "&Top"));
    EXPECT_EQ(m_menu->GetSubMenu(3), view);
    CString text;
    // The result is the length of the text with its ampersand, five characters for "&View".
    EXPECT_EQ(m_menu->GetMenuString(3, text, MF_BYPOSITION), 5);
    EXPECT_EQ(text, CString("&View"));
    // Position 0 is counted within the popup, so the edit is unaffected by the popup's own move
    // from 2 to 3.
    ASSERT_TRUE(view->ModifyMenu(0, MF_BYPOSITION, 32943, "&One"));
    EXPECT_EQ(Shown(MainWindowOf(second), 3), (std::vector<std::string>{"&One 32943", "&2 32944", "&3 32945"}));
    EXPECT_EQ(Shown(m_window, 3), Shown(MainWindowOf(second), 3));

    // Deleting the popup leaves the menu handed out empty, not dangling.
    ASSERT_TRUE(m_menu->DeleteMenu(3, MF_BYPOSITION));
    // -1 sets a menu that no longer exists apart from one with no items, which would give 0.
    EXPECT_EQ(view->GetMenuItemCount(), -1);
    EXPECT_FALSE(view->AppendMenu(MF_STRING, 1, "x"));
    // "&Top", "&File" and "&Link" are left of the four.
    EXPECT_EQ(m_window->menuBar()->actions().size(), 3);
    // TearDown destroys the main window only, so the second frame has to be closed here.
    second->DestroyWindow();
}

TEST_F(MenuTest, ALoadedCopyChangesAloneAndTheResourceMenuIsShared) {
    CMenu copy;
    ASSERT_TRUE(copy.LoadMenu(kMenuId));
    // The copy's popup grows to two items while the shared one keeps its single item, both in the
    // menu object and in the frame's bar.
    ASSERT_TRUE(copy.GetSubMenu(1)->AppendMenu(MF_STRING, 40020, "Only here"));
    EXPECT_EQ(copy.GetSubMenu(1)->GetMenuItemCount(), 2);
    EXPECT_EQ(m_menu->GetSubMenu(1)->GetMenuItemCount(), 1);
    EXPECT_EQ(Shown(m_window, 1), std::vector<std::string>{"Sequence File 32864"});
    EXPECT_EQ(CMenu::FromResource(kMenuId), m_menu);
    EXPECT_EQ(CMenu::FromResource(9999), nullptr);
    // A popup has no command id and gives -1, while the separator at position 1 of "&File" gives
    // 0.
    EXPECT_EQ(m_menu->GetMenuItemID(0), (UINT)-1);
    EXPECT_EQ(m_menu->GetSubMenu(0)->GetMenuItemID(1), 0u);
    EXPECT_EQ(m_menu->GetSubMenu(0)->GetMenuItemID(2), ID_APP_EXIT);
}

// A target answering the recent-file ids as one range.
class RecentFiles : public CCmdTarget {
public:
    std::vector<UINT> m_opened;
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override {
        static constexpr CommandRangeEntry<RecentFiles> kRanges[] = {
            {ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, &RecentFiles::OnOpenRecentFile, nullptr},
        };
        // There is no base class call after the range, so an id outside it is answered with FALSE.
        return DispatchCommandRange<RecentFiles>(*this, kRanges, nID, pCmdUI);
    }

private:
    void OnOpenRecentFile(UINT nID) { m_opened.push_back(nID); }
};

TEST(CommandRangeTest, ARangeTakesItsIdsInclusiveAndNoOthers) {
    RecentFiles target;
    // The range runs from 57616 to 57631. Both ends are tried together with the ids just outside
    // them, and a refused id must not reach the handler either.
    for (UINT id : {57615u, 57616u, 57620u, 57631u, 57632u})
        EXPECT_EQ(target.OnCmdMsg(id), id >= 57616 && id <= 57631) << id;
    EXPECT_EQ(target.m_opened, (std::vector<UINT>{57616, 57620, 57631}));
    // A row without an update handler enables its items.
    CCmdUI state(57625);
    // TRUE asks for an item nobody answers to be disabled. 57625 is claimed by the row and stays
    // enabled, and 57632 has no taker and is disabled. Asking for the state must not open a file.
    state.DoUpdate(&target, TRUE);
    EXPECT_TRUE(state.m_bEnabled);
    CCmdUI outside(57632);
    outside.DoUpdate(&target, TRUE);
    EXPECT_FALSE(outside.m_bEnabled);
}

}  // namespace
