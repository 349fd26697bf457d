/*
 * Checks a form view built from a dialog template: its controls, its content size, the filling of
 * a field from a member and the handling of Enter and Tab. SetUpTestSuite registers the template
 * once, and SetUp then builds main frame, child frame and form inside one another. CommitForm
 * writes the keys and focus changes it hears of into m_heard, and the key test compares that list,
 * so the order of events is checked as well as their number.
 */
#include <QApplication>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/doc_template.h"
#include "platform/ui/edit.h"
#include "platform/ui/form_view.h"
#include "platform/ui/mdi_child_wnd.h"
#include "ui_test_support.h"

namespace {

// A form on a template whose edits commit on Enter, as the program's forms do.
class CommitForm : public CFormView {
public:
    CommitForm() : CFormView(9401) {}
    std::vector<std::string> m_heard;
    float m_value = 1.5f;

    BOOL PreTranslateMessage(MSG* pMsg) override {
        // Read before the key is handled, because handling may move the focus and the entry must
        // name the control in which Enter was pressed.
        CWnd* focus = GetFocus();
        if (PreTranslateInput(pMsg)) {
            if (pMsg->wParam == VK_RETURN && focus && focus->GetParent() == this)
                m_heard.push_back("enter " + std::to_string(focus->GetDlgCtrlID()));
            return TRUE;
        }
        return CFormView::PreTranslateMessage(pMsg);
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, 501, m_value); }
    // Notes both the control being left and the one that has the focus at that moment, with 0 for
    // none. This shows that the new focus is already known when the old control is told.
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd*) override {
        if (nCode == EN_KILLFOCUS) {
            CWnd* focus = GetFocus();
            m_heard.push_back("left " + std::to_string(nID) + " for " +
                              std::to_string(focus ? focus->GetDlgCtrlID() : 0));
        }
        return TRUE;
    }
};

class FormViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<DialogTemplate> templates;
        CString error;
        // Box 503 reaches furthest, to 7 + 150 = 157 across and 40 + 50 = 90 down, against 95 and
        // 34 for the other edits. The test of the content size relies on that.
        ASSERT_TRUE(ParseDialogTemplates(R"(
DIALOG 9401 200 100 WS_CHILD
LTEXT -1 7 7 40 8 - "Value:"
EDITTEXT 501 50 7 45 12 ES_RIGHT
EDITTEXT 502 50 22 45 12 ES_RIGHT
EDITTEXT 503 7 40 150 50 ES_MULTILINE|ES_READONLY|WS_VSCROLL
END
)",
                                         templates, &error))
            << error.c_str();
        for (DialogTemplate& entry : templates)
            RegisterDialogTemplate(std::move(entry));
    }
    void SetUp() override {
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        m_main->MoveWindow(0, 0, 900, 700);
        m_child = new CMDIChildWnd;
        ASSERT_TRUE(m_child->LoadFrame(0, m_main));
        // The child frame is activated and given its size before the form is created in it, and
        // pending events run before the first update, so the form starts from a settled layout.
        m_child->ActivateFrame(SW_SHOWNORMAL);
        m_child->GetWidget()->setGeometry(0, 0, 500, 400);
        m_form = new CommitForm;
        CCreateContext context;
        ASSERT_TRUE(m_form->Create(m_child, &context));
        QApplication::processEvents();
        m_form->OnInitialUpdate();
        SettleEvents();
    }
    void TearDown() override {
        // The child frame and the form are windows inside the main frame and end with it, so they
        // are not deleted separately.
        m_main->DestroyWindow();
        FlushDeferredDeletes();
    }

    CallLog m_log;
    ProbeApp m_app{m_log};
    ProbeFrame* m_main = nullptr;
    CMDIChildWnd* m_child = nullptr;
    CommitForm* m_form = nullptr;
};

TEST_F(FormViewTest, TheTemplateMakesTheControlsAndTheContentSize) {
    ASSERT_NE(m_form->GetDlgItem(501), nullptr);
    ASSERT_NE(m_form->GetDlgItem(503), nullptr);
    EXPECT_TRUE(static_cast<CEdit*>(m_form->GetDlgItem(503))->IsMultiLine());
    // Measured from the real control, since template units are not pixels. The rectangle arrives
    // in screen coordinates and has to be converted before it can be compared with the form's
    // size.
    CRect last;
    m_form->GetDlgItem(503)->GetWindowRect(&last);
    m_form->ScreenToClient(&last);
    // The controls' area and the form's margin of 7 pixels.
    EXPECT_EQ(m_form->GetTotalSize(), CSize(last.right + 7, last.bottom + 7));
    // FALSE moves data from the members to the controls, so m_value's 1.5 appears in edit 501.
    EXPECT_TRUE(m_form->UpdateData(FALSE));
    EXPECT_EQ(m_form->GetDlgItemText(501), "1.5");
}

TEST_F(FormViewTest, EnterAndTabArriveAsTheFormsKeysAndTheFocusIsKnownOnLeaving) {
    FocusControl(m_form->GetDlgItem(501));
    // Drops what was noted while the focus was being set up, so the list starts with the first
    // key.
    m_form->m_heard.clear();
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), m_form->GetDlgItem(502));
    // Enter in the read-only box is taken by the form too, and does nothing else.
    FocusControl(m_form->GetDlgItem(503));
    PressKey(Qt::Key_Return);
    EXPECT_EQ(m_form->GetDlgItemText(503), "");
    // Enter is heard in 501, Tab moves on to 502, the explicit focus change leaves 502 for 503,
    // and the second Enter is heard there.
    EXPECT_EQ(m_form->m_heard,
              (std::vector<std::string>{"enter 501", "left 501 for 502", "left 502 for 503", "enter 503"}));
}

}  // namespace
