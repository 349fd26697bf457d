// Toolbar and status bar in a frame: buttons as commands, the View menu's toggles,
// panes and the message pane's prompts, and the bar state's stored form.
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/core/archive.h"
#include "platform/ui/button.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/menu.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tool_bar.h"
#include "tests/support/temp_folder.h"
#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

constexpr UINT kToolBarId = 300;
constexpr UINT kRunId = 40001;
constexpr UINT kOffId = 40002;

// A frame that counts the commands it receives, with one of them disabled.
class BarFrame : public ProbeFrame {
public:
    using ProbeFrame::ProbeFrame;
    std::vector<UINT> m_commands;
    // Starts out false, so kOffId is greyed at the first update; the idle test sets it later to
    // make the frame's answer differ from the state the button already shows.
    bool m_offEnabled = false;

    // The bars' own commands are tried first, then the two test ids, then the base class. A
    // non-null pCmdUI means the call only asks for a command's state, so it sets the enabled flag
    // and records nothing; that way an update pass never adds to m_commands. Both test ids count
    // as handled even while kOffId is disabled.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override {
        if (RouteBarCommand(*this, nID, pCmdUI))
            return TRUE;
        if (nID == kRunId || nID == kOffId) {
            if (pCmdUI)
                pCmdUI->Enable(nID == kRunId || m_offEnabled);
            else
                m_commands.push_back(nID);
            return TRUE;
        }
        return ProbeFrame::OnCmdMsg(nID, pCmdUI);
    }
};

class ControlBarsTest : public ::testing::Test {
protected:
    // The order matters: the menu and toolbar resources are registered before LoadFrame and
    // LoadToolBar look them up by id, and the frame exists before the bars are created in it. The
    // 0 between the two button ids is a separator, which keeps its place in the list GetButtons
    // returns.
    void SetUp() override {
        RegisterTestFrameMenu();
        RegisterToolBarResource(kToolBarId, {kRunId, 0, kOffId});
        // The fixture never deletes this pointer. TearDown destroys the window through
        // m_app.m_pMainWnd and then flushes the deferred deletes.
        m_frame = new BarFrame(m_log);
        ASSERT_TRUE(m_frame->LoadFrame(kTestFrameMenu));
        m_app.m_pMainWnd = m_frame;
        m_frame->MoveWindow(0, 0, 640, 480);
        m_frame->ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_toolBar.Create(m_frame));
        ASSERT_TRUE(m_toolBar.LoadToolBar(kToolBarId));
        ASSERT_TRUE(m_statusBar.Create(m_frame));
        // Both position panes use the same id, so the tests address panes by index and not by id.
        // The leading ID_SEPARATOR makes pane 0 the message pane.
        const UINT indicators[] = {ID_SEPARATOR, 134, 134};
        ASSERT_TRUE(m_statusBar.SetIndicators(indicators, 3));
    }
    void TearDown() override {
        // SetUp assigns m_pMainWnd only after LoadFrame has succeeded, so a setup that stopped
        // there leaves no main window to destroy.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
    }

    // Declared before m_app, which takes it in its initializer: members are built in the order of
    // declaration and destroyed in reverse, so the log outlives the application object.
    CallLog m_log;
    ProbeApp m_app{m_log};
    BarFrame* m_frame = nullptr;
    CToolBar m_toolBar;
    CStatusBar m_statusBar;
};

TEST_F(ControlBarsTest, ButtonsSendTheirCommandsWhileTheFrameEnablesThem) {
    EXPECT_EQ(m_toolBar.GetButtons(), (std::vector<UINT>{kRunId, 0, kOffId}));
    // Buttons don't ask the frame when they are pressed; they keep the state the last update pass
    // gave them. Without this call kOffId would not yet be greyed.
    UpdateControlBars(*m_frame);
    EXPECT_TRUE(m_toolBar.IsButtonEnabled(kRunId));
    EXPECT_FALSE(m_toolBar.IsButtonEnabled(kOffId));
    EXPECT_TRUE(m_toolBar.PressButton(kRunId));
    EXPECT_FALSE(m_toolBar.PressButton(kOffId));
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{kRunId});
}

// A button whose command no target takes is pressed, but the press says so.
TEST_F(ControlBarsTest, APressThatNoTargetTakesIsToldApart) {
    constexpr UINT kLostBar = 301;
    constexpr UINT kLostId = 40003;
    RegisterToolBarResource(kLostBar, {kRunId, kLostId});
    CToolBar bar;
    // The id differs from that of the fixture's toolbar, so the frame can tell the two bars apart.
    ASSERT_TRUE(bar.Create(m_frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 1));
    ASSERT_TRUE(bar.LoadToolBar(kLostBar));
    // The press below proves something about routing only if the button is enabled, since pressing
    // a disabled button returns FALSE too. No update pass has run since the bar was loaded.
    ASSERT_TRUE(bar.IsButtonEnabled(kLostId));
    EXPECT_FALSE(bar.PressButton(kLostId));
    EXPECT_TRUE(bar.PressButton(kRunId));
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{kRunId});
}

TEST_F(ControlBarsTest, TheViewMenuTogglesAreCheckedWhileTheirBarShows) {
    EXPECT_EQ(GetControlBar(*m_frame, AFX_IDW_TOOLBAR), &m_toolBar);
    EXPECT_EQ(GetControlBar(*m_frame, AFX_IDW_STATUS_BAR), &m_statusBar);
    // Each toggle's command id has the same value as the id of its bar, so a single id both finds
    // the bar and queries or sends the command.
    for (UINT id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}) {
        CControlBar* bar = GetControlBar(*m_frame, id);
        CCmdUI state(id);
        state.DoUpdate(m_frame, TRUE);
        EXPECT_TRUE(state.m_bEnabled);
        EXPECT_EQ(state.m_nCheck, 1);
        m_frame->SendMessage(WM_COMMAND, id);
        EXPECT_FALSE(bar->IsBarVisible()) << id;
        // A new CCmdUI is used for the second query, so that the check mark set by the first one
        // can't be mistaken for the answer.
        CCmdUI after(id);
        after.DoUpdate(m_frame, TRUE);
        EXPECT_EQ(after.m_nCheck, 0);
        m_frame->SendMessage(WM_COMMAND, id);
        EXPECT_TRUE(bar->IsBarVisible()) << id;
    }
}

TEST_F(ControlBarsTest, PanesTakeTheirWidthsAndTheMessagePaneStretches) {
    EXPECT_EQ(m_statusBar.GetCount(), 3);
    EXPECT_EQ(m_statusBar.GetPaneText(0), CString("Ready"));
    EXPECT_EQ(m_statusBar.GetPaneText(1), CString("POS"));
    EXPECT_EQ(m_statusBar.GetPaneStyle(0) & SBPS_STRETCH, SBPS_STRETCH);
    // The last argument is the width of the text alone. With 22 and 70 the panes come out 28 and
    // 76 pixels wide, a difference of 48, so a pane without borders gets the same surrounding room
    // as a normal one.
    m_statusBar.SetPaneInfo(1, 134, SBPS_NOBORDERS, 22);
    m_statusBar.SetPaneInfo(2, 134, SBPS_NORMAL, 70);
    CRect one;
    CRect two;
    CRect message;
    m_statusBar.GetItemRect(1, one);
    m_statusBar.GetItemRect(2, two);
    m_statusBar.GetItemRect(0, message);
    EXPECT_EQ(two.Width() - one.Width(), 70 - 22);
    // The width is the text's: a one-pixel edge and a two-pixel inset on both sides.
    EXPECT_EQ(two.Width(), 70 + 2 * (1 + 2));
    CRect client;
    m_statusBar.GetClientRect(client);
    EXPECT_LE(two.right, client.right);
    // The message pane has no width of its own here; it takes what the two fixed panes leave of
    // the bar, and must end before the first of them begins.
    EXPECT_GT(message.Width(), 100);
    EXPECT_LT(message.right, one.left);
}

TEST_F(ControlBarsTest, MenuItemsAndFlyByButtonsShowTheirPromptInTheMessagePane) {
    // Registered under the next id, so the menu that SetUp registered for the frame keeps its
    // contents.
    RegisterMenuResource(kTestFrameMenu + 1, {{"&View", 0, {{"&Toolbar", ID_VIEW_TOOLBAR, {}}}}});
    auto* window = qobject_cast<QMainWindow*>(m_frame->GetWidget());
    m_frame->ShowMenu(kTestFrameMenu + 1);
    QAction* item = FindMenuAction(window, "&View", "&Toolbar");
    ASSERT_NE(item, nullptr);
    QMenu* menu = nullptr;
    for (QAction* top : window->menuBar()->actions())
        if (top->text() == "&View")
            menu = top->menu();
    ASSERT_NE(menu, nullptr);
    menu->ensurePolished();
    // Emitting the signals by hand stands in for a user moving through an open menu: hovered
    // brings up the item's prompt, and aboutToHide must put the idle text back.
    emit menu->hovered(item);
    EXPECT_EQ(m_statusBar.GetPaneText(0), CString("Show or hide the toolbar"));
    emit menu->aboutToHide();
    EXPECT_EQ(m_statusBar.GetPaneText(0), CString("Ready"));
    // The button half of the test calls the prompt function directly; no mouse movement is
    // simulated.
    ShowCommandPrompt(m_frame, ID_VIEW_STATUS_BAR);
    EXPECT_EQ(m_statusBar.GetPaneText(0), CString("Show or hide the status bar"));
}

TEST_F(ControlBarsTest, SettingAPaneTextRepaintsThatPaneOnly) {
    // Paints whatever the setup left waiting. m_pending has to be empty here, or its bounding
    // rectangle below would take in older areas as well as pane 2.
    m_statusBar.UpdateWindow();
    auto* link = dynamic_cast<CWndLink*>(m_statusBar.GetWidget());
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->m_pending.isEmpty());
    m_statusBar.SetPaneText(2, "12");
    CRect pane;
    m_statusBar.GetItemRect(2, pane);
    EXPECT_EQ(link->m_pending.boundingRect(), QRect(pane.left, pane.top, pane.Width(), pane.Height()));
    m_statusBar.UpdateWindow();
    // With FALSE the text changes without asking for a repaint, so nothing may be pending
    // afterwards. The UpdateWindow before it clears what pane 2 had added.
    m_statusBar.SetPaneText(1, "x", FALSE);
    EXPECT_TRUE(link->m_pending.isEmpty());
}

TEST_F(ControlBarsTest, BarStateHasAFixedFormAndComesBackFromTheProfile) {
    CDockState state;
    GetDockState(*m_frame, state);
    ASSERT_EQ(state.m_bars.size(), 2u);
    // The encoding is compared with literal bytes because a round trip alone would still pass if
    // the writer and the reader changed their layout together, while states already stored would
    // no longer load.
    const std::vector<BYTE> bytes = state.Encode();
    // Two bars by id: the toolbar shown at the top, the status bar shown at the bottom.
    const std::vector<BYTE> expected = {2, 0,    0x00, 0xE8, 0, 0, 1,    0x00, 0x20, 0,
                                        0, 0x01, 0xE8, 0,    0, 1, 0x00, 0x80, 0,    0};
    EXPECT_EQ(bytes, expected);

    TempFolder folder;
    // Set before anything is saved, so the state goes to a file in the temporary folder.
    m_app.SetProfileFile(folder.File("tarnu.conf").c_str());
    ShowControlBar(*m_frame, &m_toolBar, FALSE);
    SaveBarState(*m_frame, "[Main_Window_State]");
    // The toolbar is shown again after saving it hidden; only the loaded state can then account
    // for its being hidden at the end.
    ShowControlBar(*m_frame, &m_toolBar, TRUE);
    ASSERT_TRUE(LoadBarState(*m_frame, "[Main_Window_State]"));
    EXPECT_FALSE(m_toolBar.IsBarVisible());
    EXPECT_TRUE(m_statusBar.IsBarVisible());
    EXPECT_FALSE(LoadBarState(*m_frame, "No Such Section"));
}

TEST_F(ControlBarsTest, ADockStateReadFromAnArchiveIsCheckedAgainstWhatIsLeft) {
    CDockState state;
    state.m_bars = {{AFX_IDW_TOOLBAR, FALSE, CBRS_ALIGN_LEFT}};
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        state.Serialize(out);
        // An archive buffers its output, so it is closed before file.Data() is read.
        out.Close();
    }
    CMemFile whole(file.Data());
    CArchive in(&whole, CArchive::load);
    CDockState back;
    back.Serialize(in);
    EXPECT_EQ(back.m_bars, state.m_bars);

    std::vector<BYTE> cut = file.Data();
    // One byte short, the data ends inside its only entry. Reading must throw and leave m_bars
    // empty, not hand back a half-read bar.
    cut.pop_back();
    CMemFile shortFile(cut);
    CArchive shortIn(&shortFile, CArchive::load);
    CDockState refused;
    EXPECT_THROW(refused.Serialize(shortIn), CArchiveException);
    EXPECT_TRUE(refused.m_bars.empty());
}

// A parent that logs the commands its children send.
class CommandParent : public ProbeWnd {
public:
    std::vector<UINT> m_commands;
    // Takes every command except kUnknown, and answers FALSE for that one so that a button can
    // report a click nobody handled. State queries are accepted but not recorded.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override {
        if (nID == kUnknown)
            return FALSE;
        if (!pCmdUI)
            m_commands.push_back(nID);
        return TRUE;
    }
    static constexpr UINT kUnknown = 1004;
};

TEST(ChildControlsTest, APushButtonClickReachesTheParentAsItsCommand) {
    CommandParent parent;
    ASSERT_TRUE(CreateProbe(parent, 200, 100));
    CButton button;
    ASSERT_TRUE(button.Create("Sort", WS_CHILD | WS_VISIBLE, CRect(4, 4, 60, 20), &parent, 1003));
    EXPECT_EQ(parent.GetDlgItem(1003), &button);
    EXPECT_TRUE(button.Click());
    EXPECT_EQ(parent.m_commands, std::vector<UINT>{1003});
    // A click that no target answers is told apart.
    CButton unknown;
    ASSERT_TRUE(
        unknown.Create("Other", WS_CHILD | WS_VISIBLE, CRect(64, 4, 120, 20), &parent, CommandParent::kUnknown));
    EXPECT_FALSE(unknown.Click());
    EXPECT_EQ(parent.m_commands, std::vector<UINT>{1003});
    button.SetCaption("[2]");
    EXPECT_EQ(button.GetCaption(), CString("[2]"));
    // Done while the buttons still exist: they are declared after the parent and so go out of
    // scope before it.
    parent.DestroyWindow();
    FlushDeferredDeletes();
}

TEST_F(ControlBarsTest, TheFirstIdlePassRefreshesTheButtons) {
    UpdateControlBars(*m_frame);
    ASSERT_FALSE(m_toolBar.IsButtonEnabled(kOffId));
    m_frame->m_offEnabled = true;
    // The frame's answer has already changed, but only the pass with count 0 refreshes the bars; a
    // later count leaves the old state in place.
    m_app.OnIdle(1);
    EXPECT_FALSE(m_toolBar.IsButtonEnabled(kOffId));
    m_app.OnIdle(0);
    EXPECT_TRUE(m_toolBar.IsButtonEnabled(kOffId));
}

TEST(ContextMenuTest, TheChosenCommandGoesToTheOwner) {
    // The empty entry is a separator and counts as an item, which is why the popup has three and
    // "&Second" sits at index 2.
    RegisterMenuResource(310, {{"Popup", 0, {{"&First", 40101, {}}, {}, {"&Second", 40102, {}}}}});
    CommandParent owner;
    ASSERT_TRUE(CreateProbe(owner, 200, 100));
    QMenu* shown = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(310));
        CMenu* popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GetMenuItemCount(), 3);
        // The call returns while the popup is still up, so its result can't name a command. The
        // choice reaches the owner later, when the action is triggered.
        ASSERT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 50, 50, &owner));
        shown = popup->GetShownMenu();
    }
    // The popup outlives the menu object, as a Windows tracking menu does.
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->actions().size(), 3);
    shown->actions().at(2)->trigger();
    EXPECT_EQ(owner.m_commands, std::vector<UINT>{40102});
    shown->close();
    owner.DestroyWindow();
    FlushDeferredDeletes();
}

TEST(ContextMenuTest, GreyedItemsShowDisabledAndTheStateTravelsWithTheCopy) {
    RegisterMenuResource(311, {{"Popup", 0, {{"&First", 40111, {}}, {"&Second", 40112, {}}}}});
    CommandParent owner;
    ASSERT_TRUE(CreateProbe(owner, 200, 100));
    QMenu* shown = nullptr;
    {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(311));
        CMenu* popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        // EnableMenuItem returns the state before the change: enabled the first time, greyed the
        // second, and -1 for an id the menu doesn't have.
        EXPECT_EQ(popup->EnableMenuItem(40111, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
        EXPECT_EQ(popup->GetMenuState(40111, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
        EXPECT_EQ(popup->EnableMenuItem(40111, MF_BYCOMMAND | MF_GRAYED), MF_GRAYED);
        EXPECT_EQ(popup->EnableMenuItem(40199, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(-1));
        ASSERT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN, 50, 50, &owner));
        shown = popup->GetShownMenu();
    }
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->actions().size(), 2);
    EXPECT_FALSE(shown->actions().at(0)->isEnabled());
    EXPECT_TRUE(shown->actions().at(1)->isEnabled());
    shown->close();
    // The resource itself is untouched by the copy's greying.
    CMenu fresh;
    ASSERT_TRUE(fresh.LoadMenu(311));
    EXPECT_EQ(fresh.GetSubMenu(0)->GetMenuState(40111, MF_BYCOMMAND) & MF_GRAYED, 0u);
    owner.DestroyWindow();
    FlushDeferredDeletes();
}

}  // namespace
