/*
 * Runs one order form through the life of a dialog: loading members into controls, validating and
 * storing them on OK, cancelling, moving the focus, and telling the owner of control changes. The
 * form's DoDataExchange is the single path for values in both directions, and its overrides record
 * notifications for the tests to compare. Modal tests hand their steps to WhenLoopRuns before
 * calling DoModal, because DoModal returns only once the dialog has ended; those steps therefore
 * have to end it.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit.h"
#include "platform/ui/list_box.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_box_recorder.h"

namespace {

// Must equal the number on the DIALOG line of the template text below, since the dialog finds its
// template by this id.
constexpr UINT kOrderDialog = 9001;

// An order form: a name, a count of 1 to 10, a ratio, a flag, a size from a radio
// group, a shape from a second group, a colour from a drop-list and a label from a
// drop-down.
constexpr const char* kOrderTemplate = R"(
DIALOG 9001 200 150 DS_MODALFRAME|WS_CAPTION|WS_SYSMENU "Order"
LTEXT -1 7 7 40 8 - "&Name:"
EDITTEXT 101 50 7 80 12 ES_AUTOHSCROLL
EDITTEXT 102 50 22 80 12 ES_RIGHT
EDITTEXT 103 50 37 80 12 -
AUTOCHECKBOX 104 7 52 80 10 - "&Urgent"
AUTORADIOBUTTON 105 7 65 40 10 WS_GROUP|WS_TABSTOP "&Small"
AUTORADIOBUTTON 106 50 65 40 10 - "&Medium"
AUTORADIOBUTTON 107 93 65 40 10 - "&Large"
AUTORADIOBUTTON 111 7 78 40 10 WS_GROUP|WS_TABSTOP "&Round"
AUTORADIOBUTTON 112 50 78 40 10 - "S&quare"
COMBOBOX 108 7 92 80 60 CBS_DROPDOWNLIST
COMBOBOX 109 100 92 80 60 CBS_DROPDOWN|CBS_SORT
DEFPUSHBUTTON 1 143 7 50 14 - "OK"
PUSHBUTTON 2 143 24 50 14 - "Cancel"
END
)";

// The defaults double as expected values. size, shape and colour are zero-based positions, so size
// 1 is the second radio button (106), shape 0 is the first of its group (111), and colour 2 is the
// third string added, "blue".
struct Order {
    CString name = "Primer";
    int count = 3;
    float ratio = 0.5f;
    int urgent = 1;
    int size = 1;
    int shape = 0;
    int colour = 2;
    CString label = "beta";
};

// Works on its own copy of the order: the caller's Order never changes, and results are read from
// dlg.m_order after the dialog closes.
class OrderDlg : public CDialog {
public:
    explicit OrderDlg(Order& order) : CDialog(kOrderDialog), m_order(order) {}

    Order m_order;
    std::vector<std::string> m_notes;
    // The control that has the focus when an edit reports losing it.
    std::vector<int> m_focusOnLeaving;

protected:
    // The lists are filled before the base class runs because it loads the members into the
    // controls. Selecting colour 2 or the label "beta" needs the entries to be there already.
    BOOL OnInitDialog() override {
        auto* colours = static_cast<CComboBox*>(GetDlgItem(108));
        for (const char* colour : {"red", "green", "blue"})
            colours->AddString(colour);
        auto* labels = static_cast<CComboBox*>(GetDlgItem(109));
        for (const char* label : {"gamma", "Alpha", "beta"})
            labels->AddString(label);
        return CDialog::OnInitDialog();
    }
    // Runs for loading and for storing; pDX tells which. A field that fails while storing throws,
    // so the fields after it are not read, and the order of these lines decides what is kept.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 101, m_order.name);
        DDX_Text(pDX, 102, m_order.count);
        // Stands directly after the exchange of count because it checks the value just read, and a
        // failure returns the focus to the control last exchanged.
        DDV_MinMaxInt(pDX, m_order.count, 1, 10);
        DDX_Text(pDX, 103, m_order.ratio);
        DDX_Check(pDX, 104, m_order.urgent);
        DDX_Radio(pDX, 105, m_order.size);
        DDX_Radio(pDX, 111, m_order.shape);
        DDX_CBIndex(pDX, 108, m_order.colour);
        DDX_CBString(pDX, 109, m_order.label);
    }
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override {
        m_notes.push_back(std::to_string(nID) + ":" + std::to_string(nCode));
        if (nCode == EN_KILLFOCUS) {
            // When an edit reports losing the focus, GetFocus already names the control that
            // gained it; 0 stands for no control.
            CWnd* focus = GetFocus();
            m_focusOnLeaving.push_back(focus ? focus->GetDlgCtrlID() : 0);
        }
        return CDialog::OnControlNotify(nID, nCode, pCtrl);
    }
};

class DialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<DialogTemplate> templates;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates(kOrderTemplate, templates, &error)) << error.c_str();
        for (DialogTemplate& entry : templates)
            RegisterDialogTemplate(std::move(entry));
    }
    void SetUp() override { ClearPendingQuit(); }
    void TearDown() override { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Captures message boxes so that a failed validation can be checked from its text. GoogleTest
    // builds a new fixture for each test, so no calls carry over.
    MessageBoxRecorder m_boxes;
};

CString TextOf(CDialog& dlg, int id) {
    return dlg.GetDlgItemText(id);
}

TEST_F(DialogTest, OpeningShowsTheMembersInTheControls) {
    Order order;
    OrderDlg dlg(order);
    WhenLoopRuns([&] {
        EXPECT_EQ(TextOf(dlg, 101), "Primer");
        EXPECT_EQ(TextOf(dlg, 102), "3");
        EXPECT_EQ(TextOf(dlg, 103), "0.5");
        EXPECT_EQ(dlg.IsDlgButtonChecked(104), BST_CHECKED);
        // size 1 counts from the group's first button: 105 + 1 = 106.
        EXPECT_EQ(dlg.GetCheckedRadioButton(105, 107), 106);
        EXPECT_EQ(dlg.GetCheckedRadioButton(111, 112), 111);
        EXPECT_EQ(TextOf(dlg, 108), "blue");
        EXPECT_EQ(TextOf(dlg, 109), "beta");
        EXPECT_EQ(dlg.GetWindowText(), "Order");
        // The first tab stop has the focus, its text selected.
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(101));
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The window is gone once DoModal returns, but the object and its members remain readable.
    EXPECT_EQ(dlg.GetWidget(), nullptr);
}

TEST_F(DialogTest, ABadFieldKeepsTheDialogOpenWithTheFocusOnItAndStoresNothingAfterIt) {
    Order order;
    OrderDlg dlg(order);
    WhenLoopRuns([&] {
        dlg.SetDlgItemText(101, "Probe");
        dlg.SetDlgItemText(102, "3x");
        dlg.SetDlgItemText(103, "0.75");
        // OK triggers the exchange. The name is read first, "3x" then fails as an integer, and the
        // ratio of 0.75 is never reached.
        static_cast<CButton*>(dlg.GetDlgItem(1))->Click();
        // Still open, the message shown, the focus back on the count, all of it selected.
        EXPECT_FALSE(dlg.HasEnded());
        ASSERT_EQ(m_boxes.Calls().size(), 1u);
        EXPECT_EQ(m_boxes.LastText(), "Please enter an integer.");
        EXPECT_EQ(m_boxes.Calls().back().type & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(102));
        auto* line = qobject_cast<QLineEdit*>(dlg.GetDlgItem(102)->GetWidget());
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->selectedText().toStdString(), "3x");
        // The fields after the bad one were not read.
        EXPECT_FLOAT_EQ(dlg.m_order.ratio, 0.5f);

        // Out of range: the range message, then Cancel.
        dlg.SetDlgItemText(102, "11");
        // "11" does parse as an integer, so this time the range check refuses it instead of the
        // conversion.
        static_cast<CButton*>(dlg.GetDlgItem(1))->Click();
        EXPECT_EQ(m_boxes.LastText(), "Please enter an integer between 1 and 10.");
        EXPECT_FALSE(dlg.HasEnded());
        static_cast<CButton*>(dlg.GetDlgItem(2))->Click();
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(order.name, "Primer");
    EXPECT_EQ(order.count, 3);
}

TEST_F(DialogTest, OkStoresEveryField) {
    Order order;
    OrderDlg dlg(order);
    WhenLoopRuns([&] {
        dlg.SetDlgItemText(101, "Probe");
        // Spaces around a number are accepted, and 10 is the upper limit itself, which is allowed.
        dlg.SetDlgItemText(102, " 10 ");
        dlg.SetDlgItemText(103, "2.25");
        static_cast<CButton*>(dlg.GetDlgItem(104))->Click();  // unticks it
        static_cast<CButton*>(dlg.GetDlgItem(107))->Click();  // Large
        static_cast<CButton*>(dlg.GetDlgItem(112))->Click();  // Square, in its own group
        static_cast<CComboBox*>(dlg.GetDlgItem(108))->SetCurSel(0);
        // "delta" is not in the list; a CBS_DROPDOWN combo has an edit part that takes free text,
        // unlike the drop-list above.
        dlg.SetDlgItemText(109, "delta");
        static_cast<CButton*>(dlg.GetDlgItem(1))->Click();
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(m_boxes.Calls().empty());
    EXPECT_EQ(dlg.m_order.name, "Probe");
    EXPECT_EQ(dlg.m_order.count, 10);
    EXPECT_FLOAT_EQ(dlg.m_order.ratio, 2.25f);
    EXPECT_EQ(dlg.m_order.urgent, 0);
    // Radio values are offsets from the first button of their group: 107 - 105 = 2, and 112 - 111
    // = 1.
    EXPECT_EQ(dlg.m_order.size, 2);
    EXPECT_EQ(dlg.m_order.shape, 1);
    EXPECT_EQ(dlg.m_order.colour, 0);
    EXPECT_EQ(dlg.m_order.label, "delta");
}

TEST_F(DialogTest, ExchangeRefusesTextsThatAreNotNumbersOfTheType) {
    struct Case {
        const char* text;
        bool integerOk;
        bool realOk;
    };
    // Each text is tried as an int and as a double. "2147483648" is one more than the largest
    // 32-bit int and fits only a double; "1e3" and "1.5" are also real only. Empty text, inner
    // spaces, hexadecimal and "nan" are refused for both.
    const Case cases[] = {
        {"42", true, true},   {"  -7 ", true, true},  {"", false, false},          {"4 2", false, false},
        {"1e3", false, true}, {"0x10", false, false}, {"2147483648", false, true}, {"nan", false, false},
        {"1.5", false, true}, {"-", false, false},
    };
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, "", 0, CRect(0, 0, 100, 40), nullptr, 0));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 20), &parent, 7));
    for (const Case& c : cases) {
        edit.SetWindowText(c.text);
        // No case contains -99, so finding it afterwards proves that a failed exchange left the
        // variable alone.
        int integer = -99;
        double real = -99;
        CDataExchange dx(&parent, TRUE);
        bool integerRead = true;
        // A refused text is reported by an exception. Catching it here lets the same text go on to
        // the real conversion.
        try {
            DDX_Text(&dx, 7, integer);
        } catch (const CUserException&) {
            integerRead = false;
        }
        bool realRead = true;
        try {
            DDX_Text(&dx, 7, real);
        } catch (const CUserException&) {
            realRead = false;
        }
        EXPECT_EQ(integerRead, c.integerOk) << c.text;
        EXPECT_EQ(realRead, c.realOk) << c.text;
        if (!integerRead) {
            EXPECT_EQ(integer, -99) << c.text;
        }
    }
    // A BYTE beyond 255 gets the range message.
    edit.SetWindowText("256");
    BYTE small = 1;
    CDataExchange dx(&parent, TRUE);
    EXPECT_THROW(DDX_Text(&dx, 7, small), CUserException);
    EXPECT_EQ(m_boxes.LastText(), "Please enter an integer between 0 and 255.");
    EXPECT_EQ(small, 1);
    // Loading a float shows six significant digits.
    float third = 1.0f / 3.0f;
    // FALSE reverses the direction: the variable is written to the control.
    CDataExchange load(&parent, FALSE);
    DDX_Text(&load, 7, third);
    EXPECT_EQ(edit.GetWindowText(), "0.333333");
    edit.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscapeCancels) {
    Order order;
    OrderDlg dlg(order);
    WhenLoopRuns([&] {
        FocusControl(dlg.GetDlgItem(103));
        dlg.SetDlgItemText(103, "4");
        // The focus is in a plain edit, so Enter goes to the DEFPUSHBUTTON with id 1, which stores
        // the typed 4 and ends the dialog with IDOK.
        PressKey(Qt::Key_Return);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FLOAT_EQ(dlg.m_order.ratio, 4.0f);

    OrderDlg second(order);
    WhenLoopRuns([&] { PressKey(Qt::Key_Escape); });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, TabFollowsTheTemplateOrderAndTellsTheEditsOfTheFocus) {
    Order order;
    OrderDlg dlg(order);
    std::vector<int> visited;
    WhenLoopRuns([&] {
        ASSERT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(101));
        // Opening the dialog may already have produced notifications; clearing them makes the
        // first entry the one from the first Tab.
        dlg.m_notes.clear();
        // Five Tabs from 101 reach 102, 103, 104, 105 and 111, jumping over 106 and 107 in the
        // first radio group; Shift+Tab then returns to 105.
        for (int i = 0; i < 5; ++i) {
            PressKey(Qt::Key_Tab);
            CWnd* focus = CWnd::GetFocus();
            visited.push_back(focus ? focus->GetDlgCtrlID() : 0);
        }
        PressKey(Qt::Key_Tab, Qt::ShiftModifier);
        CWnd* back = CWnd::GetFocus();
        visited.push_back(back ? back->GetDlgCtrlID() : 0);
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    // Statics and the untabbed radio buttons are passed over.
    EXPECT_EQ(visited, (std::vector<int>{102, 103, 104, 105, 111, 105}));
    // Leaving 101 told the dialog of it; reaching 102 as well.
    ASSERT_GE(dlg.m_notes.size(), 2u);
    // The losing edit reports before the gaining one.
    EXPECT_EQ(dlg.m_notes[0], "101:" + std::to_string(EN_KILLFOCUS));
    EXPECT_EQ(dlg.m_notes[1], "102:" + std::to_string(EN_SETFOCUS));
}

// A dialog that takes Tab for itself, as a picker does.
class TabTakingDlg : public OrderDlg {
public:
    using OrderDlg::OrderDlg;
    int m_tabs = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override {
        // Consuming the key before the base class sees it is what keeps the focus in place; other
        // messages keep their normal handling.
        if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_TAB) {
            ++m_tabs;
            return TRUE;
        }
        return OrderDlg::PreTranslateMessage(pMsg);
    }
};

TEST_F(DialogTest, PreTranslateMessageCanKeepTabFromMovingTheFocus) {
    Order order;
    TabTakingDlg dlg(order);
    WhenLoopRuns([&] {
        PressKey(Qt::Key_Tab);
        PressKey(Qt::Key_Tab);
        EXPECT_EQ(CWnd::GetFocus(), dlg.GetDlgItem(101));
        dlg.EndDialog(IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_tabs, 2);
}

TEST_F(DialogTest, ControlChangesReachTheOwnerOnlyWhenTheUserMakesThem) {
    Order order;
    OrderDlg dlg(order);
    WhenLoopRuns([&] {
        dlg.m_notes.clear();
        dlg.SetDlgItemText(101, "x");  // an edit reports every change of its text
        auto* colours = static_cast<CComboBox*>(dlg.GetDlgItem(108));
        colours->SetCurSel(1);  // the program's own choice: no notification
        auto* combo = qobject_cast<QComboBox*>(colours->GetWidget());
        ASSERT_NE(combo, nullptr);
        // Changes the Qt widget directly, going round SetCurSel, so the combo treats it as a
        // choice made in the list and notifies.
        combo->setCurrentIndex(0);  // as the user's choice in the list
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_notes,
              (std::vector<std::string>{"101:" + std::to_string(EN_CHANGE), "108:" + std::to_string(CBN_SELCHANGE)}));
}

TEST_F(DialogTest, AnEditLosingTheFocusKnowsWhereItWentAndClosingTellsNothing) {
    Order order;
    OrderDlg dlg(order);
    WhenLoopRuns([&] {
        // Leaving 101 for the button records 2. Going on from the button to 103 adds nothing,
        // since a button sends no EN_KILLFOCUS here, and the closing must add nothing either.
        FocusControl(dlg.GetDlgItem(2));  // a click on Cancel takes the focus first
        FocusControl(dlg.GetDlgItem(103));
        dlg.m_notes.clear();
        dlg.EndDialog(IDCANCEL);
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_focusOnLeaving, (std::vector<int>{2}));
    // The focused edit lost the focus as the dialog went, unheard.
    EXPECT_TRUE(dlg.m_notes.empty());
}

TEST_F(DialogTest, EnterInADroppedComboClosesTheListNotTheDialog) {
    Order order;
    OrderDlg dlg(order);
    WhenLoopRuns([&] {
        auto* colours = static_cast<CComboBox*>(dlg.GetDlgItem(108));
        FocusControl(colours);
        colours->ShowDropDown();
        // Lets the pending events run so that the list is really open before its state is checked.
        SettleEvents();
        ASSERT_TRUE(colours->GetDroppedState());
        // An open list claims all keys, which tells the dialog not to turn Enter into its default
        // button. Enter then closes only the list.
        EXPECT_EQ(colours->SendMessage(WM_GETDLGCODE) & DLGC_WANTALLKEYS, DLGC_WANTALLKEYS);
        PressKey(Qt::Key_Return);
        SettleEvents();
        EXPECT_FALSE(dlg.HasEnded());
        EXPECT_FALSE(colours->GetDroppedState());
        dlg.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(DialogTest, ModelessDialogLivesUntilDestroyed) {
    Order order;
    OrderDlg dlg(order);
    // Create returns with the window shown and the members loaded, without a modal loop, so the
    // test can work on the controls directly.
    ASSERT_TRUE(dlg.Create(kOrderDialog));
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(TextOf(dlg, 102), "3");
    dlg.SetDlgItemText(102, "8");
    // Stores the controls into the members while the dialog stays open; the result tells whether
    // every field was accepted.
    EXPECT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(dlg.m_order.count, 8);
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_FALSE(dlg.Create(4711));  // no such template
}

}  // namespace
