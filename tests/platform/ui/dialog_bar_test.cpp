/*
 * Drives a dialog bar built from a template inside a real frame window: docking, hiding, keyboard
 * handling, and the way its controls' events and enabled state pass through the frame. One
 * template is registered for the whole suite, then each test gets a new frame with a bar docked at
 * its top. Clicks and focus losses end up in the frame's m_heard in the order they happen, which
 * is what the tests compare, while Enter in the first edit is counted by the bar itself.
 */
#include <QApplication>
#include <QMainWindow>
#include <QToolBar>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/dialog_bar.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/edit.h"
#include "ui_test_support.h"

namespace {

constexpr UINT kBarTemplate = 9306;

// A frame that hears its dialog bar's controls and states its Select button.
class BarOwnerFrame : public ProbeFrame {
public:
    using ProbeFrame::ProbeFrame;
    std::vector<std::string> m_heard;
    bool m_selectEnabled = false;

    // The same entry serves two requests. With a CCmdUI it is asked for the command's state and
    // only sets it; with null the command itself has been given and is recorded. TRUE ends the
    // routing in both cases.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI) override {
        if (nID == 1283) {
            if (pCmdUI)
                pCmdUI->Enable(m_selectEnabled);
            else
                m_heard.push_back("select");
            return TRUE;
        }
        // Only real commands of the radio range are taken. A state request for 1368 to 1371 goes
        // on to ProbeFrame, so this class never enables or disables those buttons.
        if (!pCmdUI && nID >= 1368 && nID <= 1371) {
            m_heard.push_back("base " + std::to_string(nID));
            return TRUE;
        }
        return ProbeFrame::OnCmdMsg(nID, pCmdUI);
    }

protected:
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override {
        if (nCode == EN_KILLFOCUS)
            m_heard.push_back("left " + std::to_string(nID));
        return ProbeFrame::OnControlNotify(nID, nCode, pCtrl);
    }
};

// Takes Enter in its edit, as a bar that applies a typed value does.
class EnterBar : public CDialogBar {
public:
    int m_enters = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override {
        // The focus check limits this to the first edit; Enter in any other control takes the base
        // class's path. Returning TRUE consumes the key, so it has no further effect.
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && GetFocus() == GetDlgItem(1105)) {
            ++m_enters;
            return TRUE;
        }
        return CDialogBar::PreTranslateMessage(pMsg);
    }
};

class DialogBarTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<DialogTemplate> templates;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates(R"(
DIALOG 9306 300 40 WS_CHILD
AUTORADIOBUTTON 1368 5 17 21 10 WS_GROUP|WS_TABSTOP "&A"
AUTORADIOBUTTON 1369 25 17 21 10 - "&C"
EDITTEXT 1105 140 14 26 12 ES_NUMBER|ES_RIGHT
EDITTEXT 1106 140 28 26 12 ES_RIGHT
PUSHBUTTON 1283 200 14 40 14 - "&Select"
END
)",
                                         templates, &error))
            << error.c_str();
        for (DialogTemplate& entry : templates)
            RegisterDialogTemplate(std::move(entry));
    }
    // The order matters: the menu is registered before LoadFrame asks for it by id, and the bar
    // comes last because it needs a created frame as its parent.
    void SetUp() override {
        RegisterTestFrameMenu();
        m_frame = new BarOwnerFrame(m_log);
        ASSERT_TRUE(m_frame->LoadFrame(kTestFrameMenu));
        m_app.m_pMainWnd = m_frame;
        m_frame->MoveWindow(0, 0, 800, 500);
        m_frame->ShowWindow(SW_SHOW);
        ASSERT_TRUE(m_bar.Create(m_frame, kBarTemplate, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR + 5));
        SettleEvents();
    }
    void TearDown() override {
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
    }
    QToolBar* Host() { return m_frame->GetWidget()->findChild<QToolBar*>(); }

    // m_app is initialised from m_log, so the log must be declared before it.
    CallLog m_log;
    ProbeApp m_app{m_log};
    BarOwnerFrame* m_frame = nullptr;
    EnterBar m_bar;
};

TEST_F(DialogBarTest, TheBarDocksInItsFrameAndCanMoveAndHide) {
    auto* window = qobject_cast<QMainWindow*>(m_frame->GetWidget());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(Host(), nullptr);
    EXPECT_EQ(window->toolBarArea(Host()), Qt::TopToolBarArea);
    EXPECT_TRUE(m_bar.IsBarVisible());
    EXPECT_EQ(m_bar.GetParent(), m_frame);
    EXPECT_EQ(GetControlBar(*m_frame, AFX_IDW_TOOLBAR + 5), &m_bar);
    // The template is 300 by 40 dialog units, so its size in pixels depends on the bar's font and
    // is computed here rather than written down.
    CRect full(0, 0, 300, 40);
    MapDialogRect(&m_bar, &full);
    EXPECT_EQ(m_bar.m_sizeDefault, full.Size());
    m_bar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    m_bar.DockOnSide(CBRS_ALIGN_BOTTOM);
    EXPECT_EQ(window->toolBarArea(Host()), Qt::BottomToolBarArea);
    EXPECT_EQ(m_bar.GetDockedSide(), CBRS_ALIGN_BOTTOM);
    ShowControlBar(*m_frame, &m_bar, FALSE);
    EXPECT_FALSE(m_bar.IsBarVisible());
    // Hiding keeps the controls alive: their text can still be set and read.
    m_bar.SetDlgItemText(1105, "12");
    EXPECT_EQ(m_bar.GetDlgItemText(1105), "12");
}

TEST_F(DialogBarTest, ControlsReachTheFrameAndEnterCanBeTaken) {
    static_cast<CButton*>(m_bar.GetDlgItem(1369))->Click();
    EXPECT_EQ(m_bar.GetCheckedRadioButton(1368, 1369), 1369);
    FocusControl(m_bar.GetDlgItem(1105));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(m_bar.m_enters, 1);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), m_bar.GetDlgItem(1106));
    // Enter leaves no entry here because the bar consumed it; the Tab that followed moved the
    // focus off 1105 and caused the second one.
    EXPECT_EQ(m_frame->m_heard, (std::vector<std::string>{"base 1369", "left 1105"}));
}

TEST_F(DialogBarTest, PushButtonsFollowTheOwnersCommandState) {
    CWnd* select = m_bar.GetDlgItem(1283);
    // Changing m_selectEnabled does nothing by itself; the button follows it only when an update
    // pass asks the frame.
    UpdateControlBars(*m_frame);
    EXPECT_FALSE(select->IsWindowEnabled());
    EXPECT_FALSE(static_cast<CButton*>(select)->Click());
    EXPECT_TRUE(m_frame->m_heard.empty());
    m_frame->m_selectEnabled = true;
    UpdateControlBars(*m_frame);
    EXPECT_TRUE(select->IsWindowEnabled());
    EXPECT_TRUE(static_cast<CButton*>(select)->Click());
    EXPECT_EQ(m_frame->m_heard, (std::vector<std::string>{"select"}));
    // Radio buttons keep the state the program gives them.
    EXPECT_TRUE(m_bar.GetDlgItem(1368)->IsWindowEnabled());
}

}  // namespace

// A bar made with only its docking styles (as the LCR window makes its bar) shows
// with its controls, as the framework shows every dialog bar it makes.
TEST_F(DialogBarTest, ABarMadeWithoutTheVisibleStyleShows) {
    // The frame already holds the fixture's bar under AFX_IDW_TOOLBAR + 5, so this one takes the
    // next id.
    EnterBar second;
    ASSERT_TRUE(second.Create(m_frame, kBarTemplate, CBRS_ALIGN_TOP | CBRS_BOTTOM, AFX_IDW_TOOLBAR + 6));
    SettleEvents();
    EXPECT_TRUE(second.IsBarVisible());
    EXPECT_TRUE(second.IsWindowVisible());
    CWnd* edit = second.GetDlgItem(1105);
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->IsWindowVisible());
}
