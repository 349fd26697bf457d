/*
 * Checks the Memory Tables window from its report text down to its row selection, against three
 * tables prepared before each test. SetUp fills R1, R2 and R3 before OpenWindow creates the
 * viewer, so the panes start with known members. The expected reports are built from the small
 * text helpers and compared whole, line breaks included. Clicks and notifications are sent as real
 * events, and the tests let the event queue run where the result depends on it. Table indexes and
 * positions in the code count from zero, while the captions and the report count from one.
 */
#include "search/windows/memory_tables_viewer.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include "app/reports/document_report.h"
#include "chemistry/sequence/position_set.h"
#include "platform/ui/button.h"
#include "platform/ui/system.h"
#include "platform/ui/window_placement.h"
#include "tests/search/windows/result_window_fixture.h"

namespace {

std::string Rule() {
    return std::string(80, '-');
}

// Centres the title by padding on the left only; nothing follows it on its line. "Memory Table
// [1]" has 16 letters, so it gets (80 - 16) / 2 = 32 spaces. The title must not be longer than 80
// letters, because the subtraction is unsigned.
std::string TitleBlock(const std::string& title) {
    return "\r\n\r\n" + Rule() + "\r\n" + std::string((80 - title.size()) / 2, ' ') + title + "\r\n" + Rule() +
           "\r\n\r\n";
}

// Lays numbers out in right-aligned fields of ten, eight to a line. Numbers(11, 9) gives 11 to 18
// on one line and 19 on the next. The two conditions for a line break are joined, so a count of
// exactly 8 ends with one break, not two. A count of zero gives an empty text.
std::string Numbers(LONG first, LONG count) {
    std::string text;
    for (LONG n = 0; n < count; ++n) {
        char field[16];
        std::snprintf(field, sizeof field, "%10ld", static_cast<long>(first + n));
        text += field;
        if ((n + 1) % 8 == 0 || n + 1 == count)
            text += "\r\n";
    }
    return text;
}

class MemoryTablesWindowTest : public ResultWindowFixture {
protected:
    void SetUp() override {
        ResultWindowFixture::SetUp();
        // R1: nine positions from a string search; R2 empty; R3 changed by hand after
        // an interrupted palindrome search.
        Table(0).AddRange(10, 18);
        Table(0).AddNote(CBitArray::notePlusString, 0, "ACGT");
        Table(2).Add(100);
        Table(2).Add(250);
        // The 1 marks the search as interrupted, which the report and the detail view show as
        // "(interrupted)". R1's note has 0 in that place and gets no such suffix.
        Table(2).AddNote(CBitArray::notePalindromes, 1, "");
        Table(2).SetModifiedByHand(1);
    }
    // A failed ASSERT here leaves only this helper, not the test that called it, so a test would
    // carry on with a null pointer after the failure is recorded.
    void OpenWindow() {
        m_viewer = Open<CMemoryTablesViewer>(ID_MEMORY_TABLES, VT_MEMORY_TABLES);
        ASSERT_NE(m_viewer, nullptr);
        m_view = ViewOf<CMemTablesView>(m_viewer);
        ASSERT_NE(m_view, nullptr);
    }
    CMemTableListView* Pane(int index) { return m_view->GetPane(index); }
    // Aims at the middle of the row, counted from the top of the list widget, so the list must not
    // be scrolled. With a row height of 20, row 4 is pressed at y = 4 * 20 + 10 = 90. The row may
    // lie past the last one; the press is sent all the same.
    void ClickRow(int pane, LONG row) {
        CMemTableListView* list = Pane(pane);
        const qreal y = static_cast<qreal>(row * list->GetRowHeight() + list->GetRowHeight() / 2);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, y), QPointF(10, y), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(list->GetWidget(), &press);
        QCoreApplication::processEvents();
    }

    CMemoryTablesViewer* m_viewer = nullptr;
    CMemTablesView* m_view = nullptr;
};

// The heading "Positions found: 9" is 18 letters long, and so is the line of dashes under it. The
// members 10 to 18 are printed one higher, as 11 to 19.
const std::string kR1Report = TitleBlock("Memory Table [1]") + "Positions found: 9\r\n" + std::string(18, '-') +
                              "\r\nsearch + strand for string:  ACGT\r\n\r\n" + Rule() + "\r\n" + Numbers(11, 9) +
                              Rule();
// An empty table has no heading, no numbers and no closing rule, and its text ends without a line
// break.
const std::string kR2Report = TitleBlock("Memory Table [2]") + "Empty";
const std::string kR3Report = TitleBlock("Memory Table [3]") + "Positions found: 2\r\n" + std::string(18, '-') +
                              "\r\nsearch for palindromes  (interrupted)\r\nManually modified by the user\r\n\r\n" +
                              Rule() + "\r\n       101       251\r\n" + Rule();

TEST_F(MemoryTablesWindowTest, ReportsEachTableAndAllThree) {
    OpenWindow();
    // The three reports join without a separator because each title block begins with its own
    // blank lines.
    EXPECT_EQ(ReportOf(m_viewer), kR1Report + kR2Report + kR3Report);
    struct Case {
        ViewerType type;
        const std::string* report;
    };
    for (const Case& c :
         {Case{VT_TABLE_R1, &kR1Report}, Case{VT_TABLE_R2, &kR2Report}, Case{VT_TABLE_R3, &kR3Report}}) {
        // These viewers are built directly, without a window, and must be prepared before their
        // report is asked for. The second argument works out to 0.
        CMemoryTablesViewer single(c.type, 0x10000 & 0xFFFF, m_doc);
        single.Prepare();
        EXPECT_EQ(ReportOf(&single), *c.report) << c.type;
    }
}

TEST_F(MemoryTablesWindowTest, SaveDataWritesTheChosenTablesWithoutAWindow) {
    // With R1's option left at 0, the expected file also proves that an unchosen table is left
    // out.
    m_global.m_psOptions.fill(0);
    m_global.m_psOptions[31] = 1;  // R2
    m_global.m_psOptions[32] = 1;  // R3
    const std::string path = m_folder.File("data.txt");
    {
        CReportWriter writer(path.c_str(), TRUE);
        WriteDocumentReport(*m_doc, writer, FALSE);
        // The file is closed before it is read back, so that no buffered text is missing from the
        // comparison.
        writer.Close();
    }
    EXPECT_EQ(ReadFileBytes(path), kR2Report + kR3Report);
    EXPECT_EQ(m_doc->FindViewer(VT_TABLE_R2), nullptr);
    EXPECT_EQ(m_doc->FindViewer(VT_MEMORY_TABLES), nullptr);
}

TEST_F(MemoryTablesWindowTest, OpensWithOneRowPerMember) {
    OpenWindow();
    EXPECT_EQ(Title(m_viewer), "sample.seq - Memory Tables");
    EXPECT_EQ(Pane(0)->GetRowCount(), 9);
    EXPECT_EQ(Pane(1)->GetRowCount(), 0);
    EXPECT_EQ(Pane(2)->GetRowCount(), 2);
    EXPECT_EQ(CWnd::GetFocus(), Pane(0));
}

TEST_F(MemoryTablesWindowTest, PrimerSlotsMarkTheirPositions) {
    OpenWindow();
    EXPECT_STREQ(m_viewer->PrimerMarks(12), "");
    // Position 12 is a member of R1. The upper primer is placed there first and the lower one
    // second, so the marks must add up to "UL" rather than replace each other. Position 13 stays
    // unmarked although a primer starting at 12 would run across it.
    m_doc->SetPrimerFromSequence(CSequenceDataPool::kUpper, 12, 20, FALSE, TRUE, FALSE, TRUE);
    QCoreApplication::processEvents();
    EXPECT_STREQ(m_viewer->PrimerMarks(12), "U");
    m_doc->SetPrimerFromSequence(CSequenceDataPool::kLower, 12, 20, TRUE, TRUE, FALSE, TRUE);
    QCoreApplication::processEvents();
    EXPECT_STREQ(m_viewer->PrimerMarks(12), "UL");
    EXPECT_STREQ(m_viewer->PrimerMarks(13), "");
}

TEST_F(MemoryTablesWindowTest, ARowClickMovesTheCurrentTarnuAndOtherPanesFollow) {
    Table(1).Add(12);
    Table(1).Add(300);
    OpenWindow();
    // Row 1 of R2 is its second member, 300. R1 holds 10 to 18 only, so its selection must be
    // cleared to -1.
    ClickRow(1, 1);
    EXPECT_EQ(Pool().m_currentPosition, 300);
    EXPECT_EQ(Pane(1)->GetSelectedRow(), 1);
    EXPECT_EQ(Pane(0)->GetSelectedRow(), -1);
    // The position moved elsewhere: each pane that holds it selects it, the others none.
    m_doc->SetCurrentPosition(12, nullptr);
    QCoreApplication::processEvents();
    // R1 starts at 10, which puts 12 in row 2, while in R2 it is the first member and so row 0. R3
    // holds 100 and 250 and selects nothing.
    EXPECT_EQ(Pane(0)->GetSelectedRow(), 2);
    EXPECT_EQ(Pane(1)->GetSelectedRow(), 0);
    EXPECT_EQ(Pane(2)->GetSelectedRow(), -1);
    // Below the last row: a beep and nothing moves.
    ClickRow(2, 5);
    EXPECT_EQ(Pool().m_currentPosition, 12);
}

TEST_F(MemoryTablesWindowTest, AChangedTableRefreshesItsPane) {
    OpenWindow();
    Table(1).Add(40);
    Table(1).Add(41);
    Table(1).Add(42);
    // The members were added straight to the table, so the notification is sent by hand. Its
    // second value is the zero-based index of the changed table.
    Tell(NOTIFY_TABLE_CHANGED, 1);
    EXPECT_EQ(Pane(1)->GetRowCount(), 3);
    EXPECT_EQ(Pane(0)->GetRowCount(), 9);
}

TEST_F(MemoryTablesWindowTest, ComesBackFromSavedWork) {
    OpenWindow();
    // Row 4 of R1 is position 10 + 4 = 14. Restoring that row later shows that the selection
    // survives along with the members.
    ClickRow(0, 4);
    ASSERT_EQ(Pool().m_currentPosition, 14);
    RoundTrip();
    // The viewer is looked up anew after the round trip; m_viewer and m_view were set for the
    // window opened before it.
    auto* viewer = dynamic_cast<CMemoryTablesViewer*>(m_doc->FindViewer(VT_MEMORY_TABLES));
    ASSERT_NE(viewer, nullptr);
    auto* view = ViewOf<CMemTablesView>(viewer);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetPane(0)->GetRowCount(), 9);
    EXPECT_EQ(view->GetPane(0)->GetSelectedRow(), 4);
    EXPECT_EQ(ReportOf(viewer), kR1Report + kR2Report + kR3Report);
}

// Joins a line's suffix to its text with a bar, so that a suffix held apart from the text can be
// told from one written into it.
std::vector<std::string> Texts(const CMemInfoView* detail) {
    std::vector<std::string> texts;
    for (const CMemInfoView::Line& line : detail->Lines())
        texts.push_back(std::string(line.text.c_str()) +
                        (line.suffix.IsEmpty() ? "" : "|" + std::string(line.suffix.c_str())));
    return texts;
}

TEST_F(MemoryTablesWindowTest, TheButtonsShowEachTablesHistoryAndCloseReturnsToTheList) {
    OpenWindow();
    struct Case {
        int button;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, {"Positions found: 9", "search + strand for string:  ACGT"}},
        {1, {"Empty"}},
        {2, {"Positions found: 2", "search for palindromes|(interrupted)", "Manually modified by the user"}},
    };
    for (const Case& c : cases) {
        // Button 0 has two roles: in the list it opens R1's history, and while a detail is shown
        // it becomes Close. Each round therefore ends by clicking button 0, which brings the list
        // back for the next case.
        m_view->GetButton(c.button)->Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(m_view->GetDetailTable(), c.button);
        EXPECT_TRUE(m_view->GetDetail()->IsWindowVisible());
        EXPECT_FALSE(Pane(0)->IsWindowVisible());
        EXPECT_FALSE(m_view->GetButton(1)->IsWindowVisible());
        EXPECT_EQ(std::string(m_view->GetButton(0)->GetCaption()), "&Close");
        EXPECT_EQ(Texts(m_view->GetDetail()), c.lines) << c.button;
        EXPECT_GT(m_view->GetDetail()->GetExtent().cy, 8);
        m_view->GetButton(0)->Click();
        QCoreApplication::processEvents();
        EXPECT_EQ(m_view->GetDetailTable(), CMemTablesView::kNoDetail);
        EXPECT_TRUE(Pane(c.button)->IsWindowVisible());
        EXPECT_FALSE(m_view->GetDetail()->IsWindowVisible());
        EXPECT_EQ(std::string(m_view->GetButton(0)->GetCaption()), "R&1");
    }
}

TEST_F(MemoryTablesWindowTest, SavedWorkReopensTheDetailShown) {
    OpenWindow();
    // R2 is chosen because its index differs from both 0 and kNoDetail, so a detail that merely
    // fell back to a default would not pass.
    m_view->GetButton(1)->Click();
    QCoreApplication::processEvents();
    RoundTrip();
    auto* view = ViewOf<CMemTablesView>(m_doc->FindViewer(VT_MEMORY_TABLES));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetDetailTable(), 1);
    EXPECT_TRUE(view->GetDetail()->IsWindowVisible());
    EXPECT_EQ(Texts(view->GetDetail()), std::vector<std::string>{"Empty"});
}

TEST_F(MemoryTablesWindowTest, OnlyTheHeightCanChange) {
    OpenWindow();
    MINMAXINFO info;
    m_viewer->GetFrame()->OnGetMinMaxInfo(&info);
    // The smallest and largest widths are the same value, which fixes the width, made of three
    // columns, both frame borders and a constant margin. For the height only the lower bound is
    // checked.
    const LONG width = 3 * m_view->GetColumnWidth() + 2 * GetSystemMetrics(SM_CXFRAME) + 68;
    EXPECT_EQ(info.ptMinTrackSize.x, width);
    EXPECT_EQ(info.ptMaxTrackSize.x, width);
    EXPECT_EQ(info.ptMaxSize.x, width);
    EXPECT_EQ(info.ptMinTrackSize.y, kChildFrameMinHeight);
}

TEST_F(MemoryTablesWindowTest, AReplacedSequenceClosesTheWindow) {
    OpenWindow();
    Tell(NOTIFY_SEQUENCE_REPLACED, 0);
    // The closed window goes away through a deferred delete, so the queue is flushed before the
    // document is asked for the viewer.
    FlushDeferredDeletes();
    EXPECT_EQ(m_doc->FindViewer(VT_MEMORY_TABLES), nullptr);
}

}  // namespace
