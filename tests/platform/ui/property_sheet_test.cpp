/*
 * Runs property sheets and checks how values travel between controls, page members and a shared
 * record. A page copies the record into its members when it is first shown, and the base class
 * fills the controls from them. Leaving a page brings the controls back into the members, and only
 * OnOK writes the record. DoModal blocks until the sheet ends, so each test queues its steps with
 * WhenLoopRuns beforehand. The fixture registers the dialog templates once, and each page id used
 * must be among them. The remaining tests cover help and pages destroyed before their sheet.
 */
#include <QApplication>
#include <QTabBar>
#include <QTabWidget>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/edit.h"
#include "platform/ui/help.h"
#include "platform/ui/property_sheet.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_box_recorder.h"

namespace {

// The record a sheet edits; the pages write it on OK and Apply only.
struct Record {
    int amount = 5;
    int flag = 0;
};

// The page with a rule to break: it accepts 0 to 100 and reports its changes, so the tests use it
// for validation and for the Apply button.
class AmountPage : public CPropertyPage {
public:
    explicit AmountPage(Record& record) : CPropertyPage(9201), m_record(record) {}
    // The page's working copy. It lags behind the edit until data is exchanged, for instance on
    // leaving the page.
    int m_amount = 0;
    // Counts how often the page was set up: 0 means it was never shown.
    int m_inits = 0;

protected:
    BOOL OnInitDialog() override {
        ++m_inits;
        // Has to come before the base call, which fills the edit from m_amount. The other way
        // round, the edit would open with 0 and not with the record's 5.
        m_amount = m_record.amount;
        const BOOL result = CPropertyPage::OnInitDialog();
        // Set last, because the base call fills the edit and so raises EN_CHANGE. With the flag
        // still false, Apply stays disabled on opening.
        m_bShown = true;
        return result;
    }
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, 301, m_amount);
        // Follows the exchange of the same control directly, so that a refused value puts the
        // focus back on edit 301.
        DDV_MinMaxInt(pDX, m_amount, 0, 100);
    }
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd*) override {
        // Filling the edit on opening is no change of the user's.
        if (nID == 301 && nCode == EN_CHANGE && m_bShown)
            SetModified();
        return TRUE;
    }
    // Runs for OK and for Apply, and is the page's only write to the record. Cancel never gets
    // here, which is how changes are dropped.
    void OnOK() override { m_record.amount = m_amount; }

private:
    Record& m_record;
    bool m_bShown = false;
};

// A second page without a range to check. It mostly plays the page that has not been shown yet, or
// the one turned to.
class FlagPage : public CPropertyPage {
public:
    explicit FlagPage(Record& record) : CPropertyPage(9202), m_record(record) {}
    int m_flag = 0;
    int m_inits = 0;

protected:
    BOOL OnInitDialog() override {
        ++m_inits;
        m_flag = m_record.flag;
        return CPropertyPage::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, 302, m_flag); }
    // Must not run for a page never shown: m_flag would still be its initial 0 and would wipe a
    // flag of 1 in the record.
    void OnOK() override { m_record.flag = m_flag; }

private:
    Record& m_record;
};

class PropertySheetTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::vector<DialogTemplate> templates;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates(R"(
DIALOG 9201 150 60 WS_CHILD "Amount"
LTEXT -1 7 7 40 8 - "&Amount:"
EDITTEXT 301 50 7 40 12 -
END
DIALOG 9202 120 80 WS_CHILD "Flag"
AUTOCHECKBOX 302 7 7 80 10 - "&Flag"
END
DIALOG 9203 60 30 WS_CHILD "Window Contents"
END
DIALOG 9204 60 30 WS_CHILD "Selected Primer Pairs"
END
DIALOG 9205 60 30 WS_CHILD "Hybridization Conditions"
END
)",
                                         templates, &error))
            << error.c_str();
        // Each template is moved into the registry, hence the reference without const. The
        // vector's entries are spent afterwards.
        for (DialogTemplate& entry : templates)
            RegisterDialogTemplate(std::move(entry));
    }
    void SetUp() override { ClearPendingQuit(); }
    // Widgets given up with deleteLater wait for an event loop to delete them. This does it now,
    // before the next test starts.
    void TearDown() override { QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Opens the sheet on the record and runs the steps inside it.
    int Run(const std::function<void(CPropertySheet&, AmountPage&, FlagPage&)>& steps, UINT firstPage = 0) {
        AmountPage amount(m_record);
        FlagPage flag(m_record);
        CPropertySheet sheet("Settings", nullptr, firstPage);
        sheet.AddPage(&amount);
        sheet.AddPage(&flag);
        WhenLoopRuns([&] { steps(sheet, amount, flag); });
        const int result = sheet.DoModal();
        m_amountInits = amount.m_inits;
        m_flagInits = flag.m_inits;
        return result;
    }
    // The id must belong to a button on the sheet, as the cast is not checked.
    static void Press(CPropertySheet& sheet, UINT id) { static_cast<CButton*>(sheet.GetDlgItem(id))->Click(); }
    static QTabWidget* Tabs(CPropertySheet& sheet) { return sheet.GetWidget()->findChild<QTabWidget*>(); }

    MessageBoxRecorder m_boxes;
    Record m_record;
    int m_amountInits = 0;
    int m_flagInits = 0;
};

TEST_F(PropertySheetTest, OkAppliesThePagesShownAndLeavesTheOthers) {
    // Differs from the 0 that a FlagPage starts with, so applying the unseen page by mistake would
    // show in the record.
    m_record.flag = 1;
    EXPECT_EQ(Run([](CPropertySheet& sheet, AmountPage&, FlagPage& flag) {
                  EXPECT_EQ(sheet.GetWindowText(), "Settings");
                  EXPECT_EQ(sheet.GetActiveIndex(), 0);
                  EXPECT_EQ(flag.GetWidget(), nullptr);  // made when first shown
                  EXPECT_EQ(sheet.GetActivePage()->GetDlgItemText(301), "5");
                  sheet.GetActivePage()->SetDlgItemText(301, "42");
                  Press(sheet, IDOK);
              }),
              IDOK);
    EXPECT_EQ(m_record.amount, 42);
    EXPECT_EQ(m_record.flag, 1);
    EXPECT_EQ(m_flagInits, 0);
}

TEST_F(PropertySheetTest, CancelDropsTheChangesOfEveryPage) {
    EXPECT_EQ(Run([](CPropertySheet& sheet, AmountPage& amount, FlagPage& flag) {
                  // The 17 gets as far as m_amount when the tab changes and no further: after
                  // Cancel the record still holds 5.
                  amount.SetDlgItemText(301, "17");
                  Tabs(sheet)->setCurrentIndex(1);  // as a click on the tab
                  EXPECT_EQ(sheet.GetActivePage(), &flag);
                  EXPECT_EQ(amount.m_amount, 17);  // the page kept it on leaving
                  static_cast<CButton*>(flag.GetDlgItem(302))->Click();
                  Press(sheet, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(m_record.amount, 5);
    EXPECT_EQ(m_record.flag, 0);
}

TEST_F(PropertySheetTest, ApplyKeepsTheChangesAndTheSheetOpen) {
    EXPECT_EQ(Run([&](CPropertySheet& sheet, AmountPage& amount, FlagPage&) {
                  CWnd* apply = sheet.GetDlgItem(ID_APPLY_NOW);
                  ASSERT_NE(apply, nullptr);
                  EXPECT_FALSE(apply->IsWindowEnabled());
                  amount.SetDlgItemText(301, "64");
                  EXPECT_TRUE(apply->IsWindowEnabled());  // the page said it changed
                  Press(sheet, ID_APPLY_NOW);
                  EXPECT_FALSE(sheet.HasEnded());
                  EXPECT_EQ(m_record.amount, 64);
                  EXPECT_FALSE(apply->IsWindowEnabled());
                  // A change made after Apply is dropped by Cancel, while the 64 already applied
                  // stays.
                  amount.SetDlgItemText(301, "65");
                  Press(sheet, IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(m_record.amount, 64);
}

TEST_F(PropertySheetTest, ABadPageKeepsTheFocusAndCannotBeLeft) {
    EXPECT_EQ(Run([&](CPropertySheet& sheet, AmountPage& amount, FlagPage&) {
                  // One above the upper limit of 100, so the range check refuses it when the page
                  // is about to be left.
                  amount.SetDlgItemText(301, "101");
                  Tabs(sheet)->setCurrentIndex(1);
                  EXPECT_EQ(sheet.GetActiveIndex(), 0);
                  // The tab widget had already moved to the second tab, so the sheet has to set it
                  // back as well as keep its own index.
                  EXPECT_EQ(Tabs(sheet)->currentIndex(), 0);
                  EXPECT_EQ(m_boxes.LastText(), "Please enter an integer between 0 and 100.");
                  EXPECT_EQ(CWnd::GetFocus(), amount.GetDlgItem(301));
                  Press(sheet, IDOK);
                  EXPECT_FALSE(sheet.HasEnded());
                  // One box came from the attempt to change tabs and one from OK.
                  EXPECT_EQ(m_boxes.Calls().size(), 2u);
                  // The limit itself is allowed, so this time OK can go through.
                  amount.SetDlgItemText(301, "100");
                  // Enter on a page is the sheet's OK.
                  FocusControl(amount.GetDlgItem(301));
                  PressKey(Qt::Key_Return);
              }),
              IDOK);
    EXPECT_EQ(m_record.amount, 100);
}

TEST_F(PropertySheetTest, TheFirstPageCanBeChosenAndTurningBackRefreshesAPage) {
    EXPECT_EQ(Run(
                  [&](CPropertySheet& sheet, AmountPage& amount, FlagPage& flag) {
                      // Run was given 1 as the first page, so the flag page opens first and the
                      // amount page has no window yet.
                      EXPECT_EQ(sheet.GetActivePage(), &flag);
                      EXPECT_EQ(amount.GetWidget(), nullptr);
                      EXPECT_TRUE(sheet.SetActivePage(&amount));
                      EXPECT_TRUE(sheet.SetActivePage(1));
                      // The page was shown and left again, so its edit exists and still holds the
                      // 5. Turning back has to fill the edit from the member, not the member from
                      // the edit.
                      amount.m_amount = 9;  // the program changes the member while it is away
                      EXPECT_TRUE(sheet.SetActivePage(0));
                      EXPECT_EQ(amount.GetDlgItemText(301), "9");
                      // The program's sheets put OK and Cancel where Apply and Help were.
                      CRect apply;
                      sheet.GetDlgItem(ID_APPLY_NOW)->GetWindowRect(&apply);
                      // GetWindowRect gives screen coordinates, while MoveWindow places a child in
                      // its parent's client coordinates.
                      sheet.ScreenToClient(&apply);
                      sheet.GetDlgItem(ID_APPLY_NOW)->ShowWindow(SW_HIDE);
                      sheet.GetDlgItem(IDHELP)->ShowWindow(SW_HIDE);
                      sheet.GetDlgItem(IDOK)->MoveWindow(&apply);
                      Press(sheet, IDOK);
                  },
                  1),
              IDOK);
    // The amount page was turned to twice but set up once: coming back refreshes its controls
    // without another OnInitDialog.
    EXPECT_EQ(m_amountInits, 1);
    EXPECT_EQ(m_flagInits, 1);
    EXPECT_EQ(m_record.amount, 9);
}

// A sheet whose pages are its own members: they go before its base part does.
// Pages smaller than their captions: the sheet is as wide as its row of tabs, so
// every tab shows at its own size without scroll arrows.
TEST_F(PropertySheetTest, EveryTabShowsAtTheSheetsOwnSize) {
    CPropertyPage first(9203);
    CPropertyPage second(9204);
    CPropertyPage third(9205);
    CPropertySheet sheet("Options");
    for (CPropertyPage* page : {&first, &second, &third})
        sheet.AddPage(page);
    int needed = 0;
    int shown = 0;
    WhenLoopRuns([&] {
        QTabWidget* tabs = Tabs(sheet);
        ASSERT_NE(tabs, nullptr);
        // Measured while the sheet is open, as that is when it has its final layout. Both widths
        // start at 0, so the check that needed is above 0 also proves that these steps ran.
        needed = tabs->tabBar()->sizeHint().width();
        shown = tabs->tabBar()->width();
        Press(sheet, IDCANCEL);
    });
    sheet.DoModal();
    EXPECT_GT(needed, 0);
    EXPECT_LE(needed, shown);
}

// The base part is built first and the pages next, so the constructor body adds finished pages.
// Destruction runs the other way: the pages go while the base part and its list still exist.
class OwnPagesSheet : public CPropertySheet {
public:
    explicit OwnPagesSheet(Record& record) : CPropertySheet("Own"), m_amount(record), m_flag(record) {
        AddPage(&m_amount);
        AddPage(&m_flag);
    }
    AmountPage m_amount;
    FlagPage m_flag;
};

TEST_F(PropertySheetTest, ASheetMayHoldItsPagesAsMembers) {
    {
        OwnPagesSheet sheet(m_record);
        WhenLoopRuns([&] {
            sheet.SetActivePage(1);
            Press(sheet, IDOK);
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_EQ(sheet.GetPageCount(), 2);
    }
    // A page that goes first leaves the sheet's list.
    FlagPage early(m_record);
    CPropertySheet sheet("Left");
    {
        AmountPage amount(m_record);
        sheet.AddPage(&amount);
        sheet.AddPage(&early);
    }
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(sheet.GetPage(0), &early);
}

// F1 or the question-mark pointer on the sheet's buttons or tabs asks the sheet,
// which has no template of its own: the page shown answers.
TEST_F(PropertySheetTest, TheSheetTakesTheHelpOfThePageShown) {
    EXPECT_EQ(Run([&](CPropertySheet& sheet, AmountPage&, FlagPage&) {
                  // The answer is the template id of the active page plus HID_BASE_RESOURCE, so it
                  // changes from 9201 to 9202 when the page is turned.
                  EXPECT_EQ(sheet.SendMessage(WM_HELPHITTEST), LRESULT{HID_BASE_RESOURCE + 9201});
                  EXPECT_TRUE(sheet.SetActivePage(1));
                  EXPECT_EQ(sheet.SendMessage(WM_HELPHITTEST), LRESULT{HID_BASE_RESOURCE + 9202});
                  Press(sheet, IDCANCEL);
              }),
              IDCANCEL);
    // Without a page there is nothing to show: the window above answers.
    CPropertySheet empty("Empty");
    // This sheet was never opened, so the method is called directly and not through a message. 0
    // means that it has no help of its own.
    EXPECT_EQ(empty.OnHelpHitTest(), 0u);
}

}  // namespace

// A sheet whose pages are its own members, as the program's sheets are: the members
// go first, and each leaves the sheet's list as it goes.
TEST_F(PropertySheetTest, PagesThatGoFirstLeaveTheSheet) {
    struct OwnSheet : CPropertySheet {
        explicit OwnSheet(Record& record) : CPropertySheet("Settings"), amount(record), flag(record) {
            AddPage(&amount);
            AddPage(&flag);
        }
        AmountPage amount;
        FlagPage flag;
    };
    auto sheet = std::make_unique<OwnSheet>(m_record);
    EXPECT_EQ(sheet->GetPageCount(), 2);
    {
        CPropertySheet outer("Outer");
        {
            AmountPage page(m_record);
            outer.AddPage(&page);
            EXPECT_EQ(outer.GetPageCount(), 1);
        }
        EXPECT_EQ(outer.GetPageCount(), 0);
        // An index past the end gives null, so a caller can ask an emptied sheet for its first
        // page.
        EXPECT_EQ(outer.GetPage(0), nullptr);
    }
    // Runs the destructor inside the test, on a sheet that was never opened. flag goes first and
    // then amount, the reverse of their declaration, and each must still find the list to leave.
    sheet.reset();
}
