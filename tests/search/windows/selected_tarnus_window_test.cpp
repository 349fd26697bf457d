/*
 * Drives one results window as a user and the program would, and checks what it lists, sorts,
 * paints, reports and saves. SetUp fills two tables with known positions, and each test then opens
 * the window itself. Input goes in as a combo notice, Qt mouse events or change notices, and the
 * checks compare the viewer's rows with the list view, the bar view and the pool. OpenWindow has
 * to run before the other helpers, as they use the pointers it sets.
 */
#include "search/windows/selected_tarnus_viewer.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

#include "app/drawing/colors.h"
#include "chemistry/sequence/position_set.h"
#include "platform/core/exceptions.h"
#include "platform/ui/button.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dc.h"
#include "platform/ui/system.h"
#include "tests/search/windows/result_window_fixture.h"

namespace {

class SelectedTarnusWindowTest : public ResultWindowFixture {
protected:
    void SetUp() override {
        ResultWindowFixture::SetUp();
        // Gives nine positions, 100, 137, 174 and on to 396; the next step, 433, is past the
        // bound. The row counts 9 and 10 in the tests rest on these limits.
        for (LONG i = 100; i < 400; i += 37)
            Table(0).Add(i);
        // Two members here and none added to table 2, so the tests can tell the tables apart by
        // their row counts: 9, 2 and 0.
        Table(1).Add(50);
        Table(1).Add(60);
    }
    // ASSERT_NE needs a function that returns void, so the two pointers go out through the members
    // and not as a result.
    void OpenWindow() {
        m_viewer = Open<CSelectedTarnusViewer>(ID_SELECTED_TARNUS, VT_SELECTED_TARNUS);
        ASSERT_NE(m_viewer, nullptr);
        m_view = ViewOf<CSelectedTarnusView>(m_viewer);
        ASSERT_NE(m_view, nullptr);
    }
    // Keeps the order of the rows, so a comparison with a list checks the sorting as well as the
    // members.
    std::vector<LONG> Positions() const {
        std::vector<LONG> positions;
        for (const SelectedTarnuRow& row : m_viewer->GetRows().Rows())
            positions.push_back(row.m_position);
        return positions;
    }
    void ChooseTable(int index) {
        m_view->GetBar()->GetTableCombo()->SetCurSel(index);
        // Windows sends CBN_SELCHANGE for a user's choice but not for SetCurSel, so the notice is
        // sent by hand. MAKEWPARAM puts the control id in the low word and the notice code in the
        // high word.
        m_view->GetBar()->SendMessage(WM_COMMAND, MAKEWPARAM(CSelectedTarnusBarView::kTableCombo, CBN_SELCHANGE), 0);
        QCoreApplication::processEvents();
    }

    // The column's button as the user clicks it, with or without Ctrl held.
    void ClickHeader(int column, bool ctrl) {
        QWidget* button = m_view->GetBar()->GetButton(column)->GetWidget();
        const QPointF at(5, 5);
        const Qt::KeyboardModifiers keys = ctrl ? Qt::ControlModifier : Qt::NoModifier;
        QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, keys);
        // The buttons argument is the state after the event: the left button is still down in the
        // press, but none is down in the release.
        QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            keys);
        // sendEvent delivers at once and leaves the event with the caller, which suits events on
        // the stack; postEvent would take ownership of them. Work that the click posts is then run
        // by processEvents.
        QCoreApplication::sendEvent(button, &press);
        QCoreApplication::sendEvent(button, &release);
        QCoreApplication::processEvents();
    }

    CSelectedTarnusViewer* m_viewer = nullptr;
    CSelectedTarnusView* m_view = nullptr;
};

TEST_F(SelectedTarnusWindowTest, OpensOnTheFirstTableWithMembers) {
    OpenWindow();
    EXPECT_EQ(Title(m_viewer), "sample.seq - Selected Tarnus");
    EXPECT_EQ(m_viewer->GetTable(), 0);
    EXPECT_EQ(m_viewer->GetStrandSide(), 1);
    EXPECT_EQ(Positions(), (std::vector<LONG>{100, 137, 174, 211, 248, 285, 322, 359, 396}));
    EXPECT_EQ(m_view->GetList()->GetRowCount(), 9);
    EXPECT_EQ(m_view->GetBar()->GetSideButton(1)->GetCheck(), BST_CHECKED);
}

TEST_F(SelectedTarnusWindowTest, ChoosingR2TakesTheLowerSide) {
    OpenWindow();
    ChooseTable(1);
    EXPECT_EQ(m_viewer->GetTable(), 1);
    EXPECT_EQ(m_viewer->GetStrandSide(), 0);
    EXPECT_EQ(Positions(), (std::vector<LONG>{50, 60}));
    EXPECT_EQ(m_view->GetList()->GetRowCount(), 2);
    EXPECT_EQ(m_view->GetBar()->GetSideButton(0)->GetCheck(), BST_CHECKED);
    EXPECT_EQ(m_view->GetBar()->GetSideButton(1)->GetCheck(), BST_UNCHECKED);
    // Table 2 brings side 1 back and has no rows. Position 50 was listed until this change, so the
    // -1 from FindRow shows that the old rows are gone.
    ChooseTable(2);
    EXPECT_EQ(m_viewer->GetStrandSide(), 1);
    EXPECT_EQ(m_view->GetList()->GetRowCount(), 0);
    EXPECT_EQ(m_viewer->FindRow(50), -1);
}

TEST_F(SelectedTarnusWindowTest, HeaderClicksSortAndAreKeptInTheSettings) {
    OpenWindow();
    ClickHeader(4, false);  // GC clamp
    ClickHeader(2, true);   // Tm as the second key
    // Indexed by column, with the rank of the key as the value: the plain click gives column 4
    // rank 1, and the Ctrl click adds column 2 as rank 2 without taking the first key away.
    const SelectedTarnuRows::SortKeys expected{-1, 0, 2, 0, 1};
    EXPECT_EQ(m_viewer->GetSortKeys(), expected);
    // The settings keep the same five values as unsigned bytes, so -1 is stored as 0xFF.
    EXPECT_EQ(m_global.m_sortTarnus, (std::array<BYTE, 5>{0xFF, 0, 2, 0, 1}));
    const auto& rows = m_viewer->GetRows().Rows();
    // Both keys sort downwards. Tm is compared only between neighbours with an equal GC clamp,
    // since a second key orders nothing but the ties of the first.
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_GE(rows[i - 1].m_gcClamp, rows[i].m_gcClamp);
        if (rows[i - 1].m_gcClamp == rows[i].m_gcClamp) {
            ASSERT_GE(rows[i - 1].m_tm, rows[i].m_tm);
        }
    }
}

TEST_F(SelectedTarnusWindowTest, ARowClickMovesTheCurrentTarnuAndBack) {
    OpenWindow();
    CSelectedTarnusListView* list = m_view->GetList();
    // The middle of the third row, index 2: with a row height of 16 this is 32 + 8 = 40, well
    // inside 32 to 47.
    const qreal y = static_cast<qreal>(2 * list->GetRowHeight() + list->GetRowHeight() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, y), QPointF(10, y), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(list->GetWidget(), &press);
    QCoreApplication::processEvents();
    EXPECT_EQ(Pool().m_currentPosition, m_viewer->GetRows().Rows()[2].m_position);
    // Now the other direction, from document to list. Position 1 is in no row, so the selection
    // has to go to -1 and not stay on the clicked row.
    m_doc->SetCurrentPosition(1, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->GetSelectedRow(), -1);
    m_doc->SetCurrentPosition(m_viewer->GetRows().Rows()[5].m_position, nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->GetSelectedRow(), 5);
}

TEST_F(SelectedTarnusWindowTest, ReportHasTheTitleOfTableAndSide) {
    OpenWindow();
    ChooseTable(1);
    CString body;
    m_viewer->WriteReportBody(body);
    std::string expected = "\r\n\r\n" + std::string(80, '-') + "\r\n";
    const std::string title = "Selected Tarnus [R2 - Lower Primers]";
    // Centres the title in 80 columns: it has 36 characters, so (80 - 36) / 2 = 22 spaces go
    // before it.
    expected += std::string((80 - title.size()) / 2, ' ') + title + "\r\n" + std::string(80, '-') + "\r\n\r\n";
    std::string text(body.c_str());
    // The body has bare line feeds while the report has CR LF. The step of 2 passes the pair just
    // written; a step of 1 would find the same line feed again and never end.
    for (std::size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2)
        text.replace(at, 1, "\r\n");
    EXPECT_EQ(ReportOf(m_viewer), expected + text);
    // Row 2 holds position 60, which is printed as 61, one more than the stored value.
    EXPECT_NE(text.find("      2        61"), std::string::npos) << text;
}

TEST_F(SelectedTarnusWindowTest, AChangedTableRebuildsTheList) {
    OpenWindow();
    Table(0).Add(700);
    Tell(NOTIFY_TABLE_CHANGED, 0);
    EXPECT_EQ(m_view->GetList()->GetRowCount(), 10);
    // The window shows table 0, so a notice about table 1 must leave its ten rows as they are.
    Table(1).Add(900);
    Tell(NOTIFY_TABLE_CHANGED, 1);
    EXPECT_EQ(m_view->GetList()->GetRowCount(), 10);
}

TEST_F(SelectedTarnusWindowTest, ComesBackFromSavedWorkOnItsTable) {
    OpenWindow();
    ChooseTable(1);
    RoundTrip();
    // Looked up through the document again, as m_viewer was set before the round trip.
    auto* viewer = dynamic_cast<CSelectedTarnusViewer*>(m_doc->FindViewer(VT_SELECTED_TARNUS));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetTable(), 1);
    EXPECT_EQ(viewer->GetStrandSide(), 0);
    EXPECT_EQ(viewer->GetRows().Rows().size(), 2u);
}

// What the bar drew into its surface: the button-face strip, then one cell per
// column filled in the band colour with its label lines.
TEST_F(SelectedTarnusWindowTest, TheHeaderPaintsItsLabelsInBandCells) {
    OpenWindow();
    CSelectedTarnusBarView* bar = m_view->GetBar();
    const char* const labels[2][5] = {{"#", "Tarnu", "Tm", "int.stab.", "GC"}, {"", "Position", "", "3'DG", "Clamp"}};
    for (int line = 0; line < 2; ++line)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(std::string(bar->HeaderLabel(c, line)), labels[line][c]) << "column " << c << " line " << line;
    // Invalidate only marks the bar; UpdateWindow makes it paint now, so that there are pixels to
    // read back.
    bar->Invalidate();
    bar->UpdateWindow();
    QCoreApplication::processEvents();
    CClientDC dc(bar);
    EXPECT_EQ(dc.GetPixel(2, 2), GetSysColor(COLOR_BTNFACE));
    for (int c = 0; c < 5; ++c) {
        const CRect cell = bar->HeaderCellRect(c);
        ASSERT_GT(cell.Height(), 30) << "column " << c;
        EXPECT_EQ(dc.GetPixel(cell.left + 2, cell.top + 2), ColorByIndex(19)) << "column " << c;
        int dark = 0;
        for (int y = cell.top + 2; y < cell.bottom - 2; ++y)
            for (int x = cell.left + 2; x < cell.right - 2; ++x) {
                const COLORREF p = dc.GetPixel(x, y);
                // Adds 1 for each pixel whose three channels sum to less than 200: (60,60,60)
                // gives 180 and counts, (70,70,70) gives 210 and does not. One such pixel is
                // enough to show that text was drawn in the cell.
                dark += GetRValue(p) + GetGValue(p) + GetBValue(p) < 200;
            }
        EXPECT_GT(dark, 0) << "column " << c;
    }
}

TEST_F(SelectedTarnusWindowTest, OnTheDegeneracyGraphTheThirdColumnIsDegeneracy) {
    OpenWindow();
    BYTE kind = 3;
    Pool().SetGraphType(kind);
    ASSERT_EQ(kind, 3);
    // The graph type was set straight in the pool, so the window is told of it here before its
    // labels and rows are read.
    Tell(NOTIFY_SCORE_TABLES, 0);
    CSelectedTarnusBarView* bar = m_view->GetBar();
    EXPECT_EQ(std::string(bar->HeaderLabel(3, 0)), "Degen.");
    EXPECT_EQ(std::string(bar->HeaderLabel(3, 1)), "");
    ASSERT_TRUE(m_viewer->GetRows().ShowsDegeneracy());
    for (const SelectedTarnuRow& row : m_viewer->GetRows().Rows())
        EXPECT_GE(row.m_third, 1.0) << row.m_position;
    CString body;
    m_viewer->WriteReportBody(body);
    // The body is searched before any report conversion, so the line ends in a bare line feed.
    EXPECT_NE(std::string(body).find("      #     Tarnu        Tm    Degen.        GC\n"), std::string::npos) << body;
}

// The stored table and side bytes: a table beyond R3 or a side other than 0 and 1
// refuses the record and leaves the viewer as it was.
TEST_F(SelectedTarnusWindowTest, ABadSavedByteIsRefused) {
    OpenWindow();
    ChooseTable(1);
    // Each pair has one bad byte and one good one, so each check is tested alone. In {0, 2} the
    // table is valid, and it must still stay 1: nothing may be taken before both bytes have
    // passed.
    const BYTE cases[][2] = {{3, 1}, {0, 2}, {255, 0}};
    for (const auto& bytes : cases) {
        CMemFile file(std::vector<BYTE>(bytes, bytes + 2));
        CArchive ar(&file, CArchive::load);
        EXPECT_THROW(m_viewer->Serialize(ar), CArchiveException) << int(bytes[0]) << " " << int(bytes[1]);
        EXPECT_EQ(m_viewer->GetTable(), 1);
        EXPECT_EQ(m_viewer->GetStrandSide(), 0);
    }
    const BYTE good[] = {2, 1};
    CMemFile file(std::vector<BYTE>(good, good + 2));
    CArchive ar(&file, CArchive::load);
    m_viewer->Serialize(ar);
    EXPECT_EQ(m_viewer->GetTable(), 2);
    EXPECT_EQ(m_viewer->GetStrandSide(), 1);
}

}  // namespace
