// The sort header: clicks with and without Ctrl build the key order, the buttons
// show it, and the keys travel raw in saved work.
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include "app/viewers/sort_header_view.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/ui/button.h"
#include "platform/ui/mdi_child_wnd.h"
#include "tests/platform/ui/ui_test_support.h"

namespace {

using Keys = std::vector<signed char>;

// ApplySortHeaderClick edits one number per column: -1 marks a column without a button, 0 a column
// that is not a key, and 1 upwards the rank in the sort order. Ranks stay free of gaps, so taking
// out rank 2 from {3, 1, -1, 2} turns the 3 into 2 and gives {2, 1, -1, 0}.
TEST(SortHeaderClickTest, KeysFollowClicksWithAndWithoutCtrl) {
    const struct {
        Keys before;
        int column;
        BOOL ctrl;
        Keys after;
        BOOL changed;
        BOOL added;
    } cases[] = {
        // A plain click makes the column the only key; columns without a button stay so.
        {{0, 0, -1, 0}, 1, FALSE, {0, 1, -1, 0}, TRUE, TRUE},
        {{2, 1, -1, 3}, 3, FALSE, {0, 0, -1, 1}, TRUE, TRUE},
        // Clicking the only key again changes nothing.
        {{0, 1, -1, 0}, 1, FALSE, {0, 1, -1, 0}, FALSE, TRUE},
        // Ctrl adds a column as the last key...
        {{0, 1, -1, 0}, 3, TRUE, {0, 1, -1, 2}, TRUE, TRUE},
        {{0, 1, -1, 2}, 0, TRUE, {3, 1, -1, 2}, TRUE, TRUE},
        // ...or takes a key out, and the later keys move up.
        {{0, 1, -1, 2}, 1, TRUE, {0, 0, -1, 1}, TRUE, FALSE},
        {{3, 1, -1, 2}, 3, TRUE, {2, 1, -1, 0}, TRUE, FALSE},
        // A column outside the header does nothing.
        {{0, 1}, 5, FALSE, {0, 1}, FALSE, TRUE},
    };
    for (const auto& c : cases) {
        Keys keys = c.before;
        // 7 is neither TRUE nor FALSE, so a call that returns without writing the flag fails the
        // check below, even where the click changes nothing.
        BOOL added = 7;
        EXPECT_EQ(ApplySortHeaderClick(keys, c.column, c.ctrl, &added), c.changed);
        EXPECT_EQ(keys, c.after);
        EXPECT_EQ(added, c.added);
    }
}

// Four columns; the third has no button. Button commands re-sort as the windows do.
class TestHeader : public CSortHeaderView {
public:
    std::vector<std::pair<BOOL, BOOL>> m_clicks;  // changed, added

    // A null pCmdUI means the command is to be run; with one given, the call only asks for the
    // state of a command and goes on to the base class. The 4 in the range has to match
    // m_nColumns.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override {
        if (!pCmdUI && nID >= ID_SORT_HEADER_FIRST && nID < ID_SORT_HEADER_FIRST + 4) {
            BOOL added = FALSE;
            const BOOL changed = ClickSortHeader(static_cast<int>(nID - ID_SORT_HEADER_FIRST), &added);
            m_clicks.emplace_back(changed, added);
            // TRUE reports the command as handled even when the keys did not change; m_clicks
            // records the difference.
            return TRUE;
        }
        return CSortHeaderView::OnCmdMsg(nID, pCmdUI);
    }

protected:
    void SetupColumns() override { m_nColumns = 4; }
    // The -1 in m_keys is what leaves the third column without a button. The widths put the column
    // edges at 0, 60, 140, 180 and 250, which the position test relies on.
    void FillColumns() override {
        m_widths = {60, 80, 40, 70};
        m_keys = {0, 0, -1, 0};
    }
};

// Builds a real window chain for each test: main frame, MDI child, then the header as the child's
// view, so that a click travels from the button to TestHeader::OnCmdMsg.
class SortHeaderViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        auto* child = new CMDIChildWnd;
        ASSERT_TRUE(child->LoadFrame(0, m_main));
        child->ActivateFrame(SW_SHOWNORMAL);
        m_header = new TestHeader;
        CCreateContext context;
        ASSERT_TRUE(m_header->Create(child, &context));
        m_header->OnInitialUpdate();
    }
    void TearDown() override {
        m_main->DestroyWindow();
        // Objects whose deletion was put off by DestroyWindow go away here, before the next test
        // opens its own frame.
        FlushDeferredDeletes();
    }
    // Clicks the column's button as the user would, with or without Ctrl held.
    void Click(int column, bool ctrl) {
        QWidget* button = m_header->GetButton(column)->GetWidget();
        const QPointF at(5, 5);
        const Qt::KeyboardModifiers keys = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        // The point (5, 5) lies inside even the narrowest button, which is 52 wide and 12 high. A
        // click needs both the press and the release within the button.
        QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, keys);
        // The button being released no longer counts as held, hence NoButton for the held buttons.
        QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            keys);
        // sendEvent delivers at once and does not take ownership, so the events can live on the
        // stack and the new keys and captions can be checked right after Click returns.
        QCoreApplication::sendEvent(button, &press);
        QCoreApplication::sendEvent(button, &release);
    }
    CString Label(int column) { return m_header->GetButton(column)->GetCaption(); }

    // Has to stay above m_app, whose initializer uses it: members are built in the order of
    // declaration.
    CallLog m_log;
    ProbeApp m_app{m_log};
    ProbeFrame* m_main = nullptr;
    TestHeader* m_header = nullptr;
};

TEST_F(SortHeaderViewTest, ButtonsSitInTheirColumnsWithTheirIds) {
    EXPECT_EQ(m_header->GetButton(2), nullptr);
    // Button ids are 1000 plus the column, and the id of the column without a button is not given
    // to another: column 3 does not move up to 1002.
    EXPECT_EQ(m_header->GetDlgItem(1002), nullptr);
    ASSERT_NE(m_header->GetButton(1), nullptr);
    EXPECT_EQ(m_header->GetDlgItem(1001), m_header->GetButton(1));
    CRect rect;
    m_header->GetButton(1)->GetWindowRect(rect);
    // GetWindowRect answers in screen coordinates; converting them makes the check independent of
    // where the frame opens.
    m_header->ScreenToClient(rect);
    // Column 1 runs from 60 to 140 and its button is inset by 4 on both sides, giving 64 to 136.
    // Column 3 runs from 180 to 250 and gives 184 to 246.
    EXPECT_EQ(rect, CRect(64, 8, 136, 20));
    m_header->GetButton(3)->GetWindowRect(rect);
    m_header->ScreenToClient(rect);
    EXPECT_EQ(rect, CRect(184, 8, 246, 20));
    for (int column : {0, 1, 3})
        EXPECT_EQ(Label(column), CString("Sort"));
}

// The keys go from {1, 0, -1, 0} to {1, 0, -1, 2}, then to {0, 0, -1, 1} as Ctrl takes column 0
// out. The last plain click finds column 3 already the only key.
TEST_F(SortHeaderViewTest, ClicksWithAndWithoutCtrlNumberTheKeys) {
    Click(0, false);
    EXPECT_EQ(Label(0), CString("[1]"));
    EXPECT_EQ(Label(1), CString("Sort"));
    Click(3, true);
    EXPECT_EQ(Label(3), CString("[2]"));
    EXPECT_EQ(m_header->GetKeys(), (Keys{1, 0, -1, 2}));
    Click(0, true);
    EXPECT_EQ(Label(0), CString("Sort"));
    EXPECT_EQ(Label(3), CString("[1]"));
    Click(3, false);
    ASSERT_EQ(m_header->m_clicks.size(), 4u);
    EXPECT_EQ(m_header->m_clicks[0], std::make_pair(TRUE, TRUE));
    EXPECT_EQ(m_header->m_clicks[2], std::make_pair(TRUE, FALSE));
    // The only key clicked again: nothing to re-sort.
    EXPECT_EQ(m_header->m_clicks[3], std::make_pair(FALSE, TRUE));
}

TEST_F(SortHeaderViewTest, KeysComeBackFromSavedWorkAndABadBlockIsRefused) {
    Click(1, false);
    Click(0, true);
    CMemFile file;
    {
        CArchive out(&file, CArchive::store);
        m_header->SaveSortKeys(out);
        out.Close();
    }
    // One byte per column with no count in front; -1 is stored as 0xFF.
    EXPECT_EQ(file.Data(), (std::vector<BYTE>{2, 1, 0xFF, 0}));
    // Moves the keys away from the saved ones, to {0, 0, -1, 1}, so that the load has something to
    // restore.
    Click(3, false);
    {
        CMemFile in(file.Data());
        CArchive load(&in, CArchive::load);
        m_header->LoadSortKeys(load);
    }
    EXPECT_EQ(m_header->GetKeys(), (Keys{2, 1, -1, 0}));
    EXPECT_EQ(Label(0), CString("[2]"));

    // The first block gives the column without a button a 0 instead of 0xFF, the second holds key
    // 9 in a header of four columns, and the third is one byte short. Each must throw before any
    // key is replaced.
    for (const std::vector<BYTE>& bad :
         {std::vector<BYTE>{1, 0, 0, 0}, std::vector<BYTE>{9, 0, 0xFF, 0}, std::vector<BYTE>{1, 0, 0xFF}}) {
        CMemFile in(bad);
        CArchive load(&in, CArchive::load);
        EXPECT_THROW(m_header->LoadSortKeys(load), CArchiveException);
        EXPECT_EQ(m_header->GetKeys(), (Keys{2, 1, -1, 0}));
    }
}

}  // namespace
