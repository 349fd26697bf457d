// The single-line (mutagenesis) mode of the edit window, opened through the editor's
// commands on the sample sequence and on a primer: the column grid of the strips, the
// ruler's numbering, clicking and dragging in the strips, typing, the information
// panel's values, narrow windows, the focus cycle and the saved work.
#include "editor/windows/one_line_strip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <memory>
#include <string>
#include <vector>

#include "app/viewers/long_scroll_bar.h"
#include "app/viewers/viewer_factory.h"
#include "editor/editor_ids.h"
#include "editor/editor_windows.h"
#include "editor/windows/edit_viewer.h"
#include "editor/windows/info_panel.h"
#include "editor/windows/multi_line_edit.h"
#include "editor/windows/mutagenesis_panes.h"
#include "editor/windows/position_ruler.h"
#include "editor/windows/seq_edit_view.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/dialog_bar.h"
#include "platform/ui/dialog_template.h"
#include "tests/editor/windows/edit_window_fixture.h"

namespace {

struct GridCase {
    int frame;
    LONG letter;
    LONG column;
};

// The grid of the strips: three columns a codon and a blank after it.
TEST(StripColumnsTest, LettersAndColumnsFollowTheReadingFrame) {
    const GridCase cases[] = {
        {0, 0, 0}, {0, 2, 2}, {0, 3, 4}, {0, 5, 6}, {0, 6, 8},  // column 3 blank
        {1, 0, 0}, {1, 1, 2}, {1, 3, 4}, {1, 4, 6},             // column 1 blank
        {2, 0, 0}, {2, 1, 1}, {2, 2, 3}, {2, 4, 5}, {2, 5, 7},  // column 2 blank
    };
    for (const GridCase& c : cases) {
        EXPECT_EQ(StripColumnOfLetter(c.letter, c.frame), c.column) << c.frame << " " << c.letter;
        EXPECT_EQ(StripLetterOfColumn(c.column, c.frame), c.letter) << c.frame << " " << c.column;
    }
    // A blank column maps to the letter after it and has phase 3.
    const GridCase blanks[] = {{0, 3, 3}, {0, 6, 7}, {1, 1, 1}, {1, 4, 5}, {2, 2, 2}};
    for (const GridCase& c : blanks) {
        EXPECT_EQ(StripColumnPhase(c.column, c.frame), 3) << c.frame << " " << c.column;
        EXPECT_EQ(StripLetterOfColumn(c.column, c.frame), c.letter) << c.frame << " " << c.column;
    }
    // A codon's first letter has phase 0.
    EXPECT_EQ(StripColumnPhase(4, 0), 0);
    EXPECT_EQ(StripColumnPhase(2, 1), 0);
    EXPECT_EQ(StripColumnPhase(3, 2), 0);
}

class OneLineStripTest : public EditWindowFixture {
protected:
    // The view's children laid out for a view of the width, as its OnSize does (the
    // frame itself keeps the dialog bar's width, so the view is never that narrow).
    void LayOutAt(int width) {
        m_panes->Layout(width, 300);
        m_view->GetPane()->MoveWindow(0, 0, width, 300);
    }
    CSeqEditView* OpenView(UINT id, ViewerType type) {
        m_viewer = Open<CEditViewer>(id, type);
        if (!m_viewer)
            return nullptr;
        m_view = ViewOf<CSeqEditView>(m_viewer);
        if (m_view)
            m_panes = m_view->GetStrips();
        QCoreApplication::processEvents();
        return m_view;
    }
    // The sample sequence's editor in single-line mode, reading frame 1.
    void OpenSequenceStrips() {
        ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
        Run(ID_EDITOR_FRAME_1);
        Run(ID_MUTAGENESIS);
        QCoreApplication::processEvents();
        ASSERT_TRUE(m_panes->IsShown());
    }
    CSingleLineEdit* Nucleic() const { return m_panes->GetNucleicStrip(); }
    CSingleLineEdit* Protein() const { return m_panes->GetProteinStrip(); }
    int Width() const { return m_panes->GetLetterWidth(); }
    void Run(UINT id) { m_view->OnCmdMsg(id, nullptr); }
    // A point in the middle of a column of the strip as it is scrolled now.
    CPoint AtColumn(LONG column) const {
        return CPoint(static_cast<int>(column - m_panes->GetFirstColumn()) * Width() + Width() / 2, 2);
    }
    static void Mouse(CWnd* wnd, QEvent::Type type, CPoint point, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPointF at(point.x, point.y);
        QMouseEvent event(type, at, wnd->GetWidget()->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
        QApplication::sendEvent(wnd->GetWidget(), &event);
    }
    static void Click(CWnd* wnd, CPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Mouse(wnd, QEvent::MouseButtonPress, point, Qt::LeftButton, modifiers);
        Mouse(wnd, QEvent::MouseButtonRelease, point, Qt::NoButton, modifiers);
    }
    static void Key(CWnd* wnd, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(wnd->GetWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(wnd->GetWidget(), &release);
    }
    static void Type(CWnd* wnd, const std::string& letters) {
        for (const char c : letters)
            Key(wnd, QChar(c).toUpper().unicode(), Qt::NoModifier, QString(QChar(c)));
    }
    std::string Text() const { return TextOf(*m_viewer->GetEngine()); }
    static QImage Shot(CWnd* wnd) {
        QCoreApplication::processEvents();
        return wnd->GetWidget()->grab().toImage();
    }
    CString Value(CEditInfoPanel::Row row) const { return m_panes->GetPanel().ValueText(row); }
    // An empty primer editor given the letters through the clipboard.
    void OpenPrimerWith(const char* letters) {
        ASSERT_NE(OpenView(ID_EDIT_LOWER, VT_EDIT_LOWER), nullptr);
        ASSERT_TRUE(m_panes->IsShown());
        ASSERT_TRUE(SetClipboardText(letters));
        Run(ID_EDIT_PASTE);
        QCoreApplication::processEvents();
    }

    CMutagenesisPanes* m_panes = nullptr;
};

TEST_F(OneLineStripTest, APrimerOpensInTheStripsWithTheNucleicStripFocused) {
    SetPrimer(CSequenceDataPool::kUpper, 10, 20);
    ASSERT_NE(OpenView(ID_EDIT_UPPER, VT_EDIT_UPPER), nullptr);
    EXPECT_EQ(m_viewer->IsFullScreenMode(), 0);
    EXPECT_TRUE(m_panes->IsShown());
    EXPECT_TRUE(Nucleic()->IsWindowVisible());
    EXPECT_TRUE(Protein()->IsWindowVisible());
    EXPECT_TRUE(m_panes->GetRuler()->IsWindowVisible());
    EXPECT_FALSE(m_view->GetPane()->IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), Nucleic());
    // The panel describes the letters in view: the whole primer in a wide window.
    EXPECT_EQ(m_viewer->GetAnalysedLength(), 20);
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kLength)), "20");

    // Full screen and back swap the children.
    Run(ID_FULL_SCREEN);
    EXPECT_FALSE(Nucleic()->IsWindowVisible());
    EXPECT_TRUE(m_view->GetPane()->IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), m_view->GetPane());
    Run(ID_MUTAGENESIS);
    EXPECT_TRUE(Nucleic()->IsWindowVisible());
    EXPECT_EQ(CWnd::GetFocus(), Nucleic());
}

TEST_F(OneLineStripTest, ClicksSelectByTheGridAndTheProteinStripSnapsToCodons) {
    OpenSequenceStrips();
    Nucleic()->SetFocus();
    const LONG length = static_cast<LONG>(Text().size());
    // Frame 0: column 3 is blank and selects the letter after it.
    struct {
        LONG column;
        LONG index;
    } nucleic[] = {{0, 0}, {2, 2}, {3, 3}, {4, 3}, {6, 5}, {7, 6}};
    for (const auto& c : nucleic) {
        Click(Nucleic(), AtColumn(c.column));
        EXPECT_EQ(m_view->GetCaretIndex(), c.index) << c.column;
        EXPECT_EQ(m_view->GetAnchorIndex(), c.index) << c.column;
    }
    // The protein strip: a codon's second letter goes to the next codon's start.
    Protein()->SetFocus();
    EXPECT_EQ(m_view->IsNucleicMode(), 0);
    struct {
        LONG column;
        LONG index;
    } protein[] = {{0, 0}, {1, 3}, {3, 3}, {4, 3}, {5, 6}};
    for (const auto& c : protein) {
        Click(Protein(), AtColumn(c.column));
        EXPECT_EQ(m_view->GetCaretIndex(), c.index) << c.column;
    }
    // ... except at the end of the text.
    const LONG lastCodon = (length / 3) * 3 - (length % 3 == 0 ? 3 : 0);
    m_panes->ScrollTo(m_panes->GetScrollBar()->GetRange());
    Click(Protein(), AtColumn(StripColumnOfLetter(lastCodon, 0) + 1));
    const LONG expected = lastCodon + 3 <= length ? lastCodon + 3 : lastCodon;
    EXPECT_EQ(m_view->GetCaretIndex(), expected);
}

TEST_F(OneLineStripTest, DraggingSelectsAndTheHighlightIsInvertedOnlyOverTheSelection) {
    OpenSequenceStrips();
    Nucleic()->SetFocus();
    Mouse(Nucleic(), QEvent::MouseButtonPress, AtColumn(1), Qt::LeftButton);
    Mouse(Nucleic(), QEvent::MouseMove, AtColumn(9), Qt::LeftButton);
    EXPECT_TRUE(Nucleic()->IsTracking());
    Mouse(Nucleic(), QEvent::MouseButtonRelease, AtColumn(9), Qt::NoButton);
    EXPECT_FALSE(Nucleic()->IsTracking());
    // Column 9 is letter 7 in frame 0.
    EXPECT_EQ(m_view->GetAnchorIndex(), 1);
    EXPECT_EQ(m_view->GetEndIndex(), 7);
    EXPECT_EQ(m_view->GetCaretIndex(), 7);
    const CRect highlight = Nucleic()->GetSelectionRect();
    EXPECT_EQ(highlight.left, Width());
    EXPECT_EQ(highlight.right, 9 * Width() + 1);

    // White turns black under the highlight; the rest of the strip stays white.
    const QImage shot = Shot(Nucleic());
    const int y = shot.height() - 1;
    EXPECT_EQ(shot.pixelColor(Width() + 1, y), QColor(0, 0, 0));
    EXPECT_EQ(shot.pixelColor(9 * Width() - 1, y), QColor(0, 0, 0));
    EXPECT_EQ(shot.pixelColor(Width() / 2, y), QColor(255, 255, 255));
    EXPECT_EQ(shot.pixelColor(11 * Width(), y), QColor(255, 255, 255));

    // A shorter selection gives the columns it leaves their white back.
    Click(Nucleic(), AtColumn(1));
    Click(Nucleic(), AtColumn(4), Qt::ShiftModifier);
    EXPECT_EQ(m_view->GetEndIndex(), 3);
    const QImage after = Shot(Nucleic());
    EXPECT_EQ(after.pixelColor(Width() + 1, y), QColor(0, 0, 0));
    EXPECT_EQ(after.pixelColor(7 * Width(), y), QColor(255, 255, 255));
}

TEST_F(OneLineStripTest, HoldingTheButtonLeftOfTheStripScrollsItLeft) {
    OpenSequenceStrips();
    Nucleic()->SetFocus();
    m_panes->ScrollTo(40);
    ASSERT_EQ(m_panes->GetFirstColumn(), 40);
    Mouse(Nucleic(), QEvent::MouseButtonPress, AtColumn(45), Qt::LeftButton);
    Mouse(Nucleic(), QEvent::MouseMove, CPoint(-90, 2), Qt::LeftButton);
    // The timer scrolls a column at a time while the button is held out there.
    QElapsedTimer clock;
    clock.start();
    while (m_panes->GetFirstColumn() > 36 && clock.elapsed() < 5000) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_LE(m_panes->GetFirstColumn(), 36);
    Mouse(Nucleic(), QEvent::MouseButtonRelease, CPoint(-90, 2), Qt::NoButton);
    // The selection ran from the click to the letter of the first column in view.
    EXPECT_EQ(m_view->GetAnchorIndex(), StripLetterOfColumn(45, 0));
    EXPECT_EQ(m_view->GetEndIndex(), StripLetterOfColumn(m_panes->GetFirstColumn(), 0));
    const LONG stopped = m_panes->GetFirstColumn();
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    EXPECT_EQ(m_panes->GetFirstColumn(), stopped);
}

TEST_F(OneLineStripTest, TypingInEitherStripFollowsTheCaret) {
    OpenSequenceStrips();
    const std::string sample = Text();
    Nucleic()->SetFocus();
    Click(Nucleic(), AtColumn(1));
    const CPoint before = Nucleic()->GetCaretPoint();
    EXPECT_EQ(before.x, Width());
    Type(Nucleic(), "gg");
    EXPECT_EQ(Text(), sample.substr(0, 1) + "GG" + sample.substr(1));
    EXPECT_EQ(m_view->GetCaretIndex(), 3);
    // Letter 3 stands after the blank of the first codon.
    EXPECT_EQ(Nucleic()->GetCaretPoint().x, 4 * Width());

    // Down goes to the protein strip; a residue is typed as its codon.
    Key(Nucleic(), Qt::Key_Down);
    EXPECT_EQ(m_view->IsNucleicMode(), 0);
    EXPECT_EQ(CWnd::GetFocus(), Protein());
    Type(Protein(), "m");
    EXPECT_EQ(Text().substr(3, 3), "ATG");
    EXPECT_EQ(m_view->GetCaretIndex(), 6);
    EXPECT_EQ(Protein()->GetCaretPoint().x, 8 * Width());
    Key(Protein(), Qt::Key_Up);
    EXPECT_EQ(m_view->IsNucleicMode(), 1);
    EXPECT_EQ(CWnd::GetFocus(), Nucleic());
}

TEST_F(OneLineStripTest, TheRulerNumbersOneAndEveryTenthPositionSkippingZero) {
    Pool().m_firstNumber = -5;
    OpenSequenceStrips();
    const std::vector<CEditPosView::Mark> marks = m_panes->GetRuler()->Marks();
    ASSERT_GE(marks.size(), 20u);
    // -5 .. -1, then 1, 2, ...: no 0; blank columns carry no mark.
    const LONG numbers[] = {-5, -4, -3, -2, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        EXPECT_EQ(marks[i].m_number, numbers[i]) << i;
        EXPECT_EQ(StripColumnPhase(marks[i].m_column, 0) == 3, false) << i;
        EXPECT_EQ(marks[i].m_x, static_cast<int>(marks[i].m_column) * Width()) << i;
    }
    for (const CEditPosView::Mark& mark : marks) {
        const bool tenth = mark.m_number == 1 || mark.m_number % 10 == 0;
        EXPECT_EQ(mark.m_long != 0, tenth) << mark.m_number;
        EXPECT_EQ(mark.m_labelled != 0, tenth) << mark.m_number;
    }
    // The long line at 1 runs from top to bottom; a tick only 4 pixels up.
    const QImage shot = Shot(m_panes->GetRuler());
    const int one = marks[5].m_x;
    const int two = marks[6].m_x;
    EXPECT_NE(shot.pixelColor(one, 1), QColor(255, 255, 255));
    EXPECT_NE(shot.pixelColor(two, shot.height() - 2), QColor(255, 255, 255));
    EXPECT_EQ(shot.pixelColor(two, 1), QColor(255, 255, 255));
}

TEST_F(OneLineStripTest, ThePanelShowsTheViewersValuesAndDashesWhereNoneApply) {
    OpenPrimerWith("ACGTNN");
    EXPECT_EQ(m_viewer->GetAnalysedLength(), 6);
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kLength)), "6");
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kFrame)), "1");
    // Two N: 4 x 4.
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kDegeneracy)), "16");
    // A degenerate stretch: its Tm and the resolved Tm joined by "to".
    const std::string tm = std::string(Value(CEditInfoPanel::kTm));
    CString range;
    range.Format("%.1f to %.1f", static_cast<double>(m_viewer->GetTm()),
                 static_cast<double>(m_viewer->GetResolvedTm()));
    EXPECT_EQ(tm, std::string(range));
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kMethod)).empty(), false);

    // Seven N: 16384 is past 10000 and shown as an exponent.
    Run(ID_EDIT_SELECT_ALL);
    ASSERT_TRUE(SetClipboardText("NNNNNNNA"));
    Run(ID_EDIT_PASTE);
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kDegeneracy)), "2E+04");
    // Six: 4096, a whole number.
    Run(ID_EDIT_SELECT_ALL);
    ASSERT_TRUE(SetClipboardText("NNNNNNA"));
    Run(ID_EDIT_PASTE);
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kDegeneracy)), "4096");

    // One letter: its degeneracy, dashes for the rest.
    Run(ID_EDIT_SELECT_ALL);
    ASSERT_TRUE(SetClipboardText("A"));
    Run(ID_EDIT_PASTE);
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kDegeneracy)), "1");
    for (const auto row : {CEditInfoPanel::kTm, CEditInfoPanel::kDG, CEditInfoPanel::kLoopTm, CEditInfoPanel::kLoopDG})
        EXPECT_EQ(std::string(Value(row)), "-----") << row;
    EXPECT_FALSE(m_panes->GetPanel().ShowsHairpin());
}

TEST_F(OneLineStripTest, APlainStretchShowsOneTmAndAHairpinItsLoopValues) {
    // GGGGCC AAAA GGCCCC folds on itself.
    OpenPrimerWith("GGGGCCAAAAGGCCCC");
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kDegeneracy)), "1");
    CString tm;
    tm.Format("%.1f", static_cast<double>(m_viewer->GetTm()));
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kTm)), std::string(tm));
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kTm)).find("to"), std::string::npos);
    ASSERT_GE(m_viewer->GetHairpin().m_length, 2);
    EXPECT_TRUE(m_panes->GetPanel().ShowsHairpin());
    EXPECT_NE(std::string(Value(CEditInfoPanel::kLoopDG)), "-----");
    // dG of a stable stretch is negative.
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kDG)).front(), '-');
}

TEST_F(OneLineStripTest, TheCodonsOfTheResidueAtTheCaretWithFrequenciesByMethod) {
    OpenPrimerWith("CTGAAA");
    Key(Nucleic(), Qt::Key_Home);
    EXPECT_EQ(std::string(m_panes->GetPanel().ResidueName()), "Leu");
    std::vector<CEditInfoPanel::Codon> codons = m_panes->GetPanel().Codons();
    ASSERT_EQ(codons.size(), 6u);
    for (const CEditInfoPanel::Codon& codon : codons)
        EXPECT_FALSE(codon.m_frequency.IsEmpty()) << codon.m_letters.c_str();
    Run(ID_RT_DEGENERATE);
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kMethod)), "Degenerate");
    codons = m_panes->GetPanel().Codons();
    ASSERT_EQ(codons.size(), 6u);
    for (const CEditInfoPanel::Codon& codon : codons)
        EXPECT_TRUE(codon.m_frequency.IsEmpty()) << codon.m_letters.c_str();
    // Lys at the second codon.
    Key(Nucleic(), Qt::Key_End);
    Key(Nucleic(), Qt::Key_Left);
    EXPECT_EQ(std::string(m_panes->GetPanel().ResidueName()), "Lys");

    // Before the first codon of frame 3 there is no residue.
    Run(ID_EDITOR_FRAME_3);
    Key(Nucleic(), Qt::Key_Home);
    EXPECT_TRUE(m_panes->GetPanel().ResidueName().IsEmpty());
    EXPECT_TRUE(m_panes->GetPanel().Codons().empty());
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kFrame)), "3");
}

TEST_F(OneLineStripTest, ANarrowWindowShowsNoColumnsAndStillEdits) {
    OpenSequenceStrips();
    const std::string sample = Text();
    for (const int width : {0, 10, 16, 17, 16 + Width() - 1, 16 + Width()}) {
        LayOutAt(width);
        QCoreApplication::processEvents();
        CRect strip;
        Nucleic()->GetClientRect(&strip);
        EXPECT_GE(strip.Width(), 0) << width;
        EXPECT_LE(strip.Width(), std::max(0, width - 16)) << width;
        EXPECT_EQ(m_panes->GetVisibleColumns(), std::max(0, width - 16) / Width()) << width;
        EXPECT_LE(m_panes->GetPanel().GetPictureRect().right, std::max(0, width)) << width;
        // Every ruler mark lies within the ruler.
        CRect ruler;
        m_panes->GetRuler()->GetClientRect(&ruler);
        for (const CEditPosView::Mark& mark : m_panes->GetRuler()->Marks())
            EXPECT_LE(mark.m_x + Width() / 2, ruler.right) << width;
        Shot(Nucleic());
        Shot(m_view);
    }
    // With no column in view the analysed text is empty and the values are dashes.
    LayOutAt(10);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_viewer->GetAnalysedLength(), 0);
    EXPECT_EQ(std::string(Value(CEditInfoPanel::kDegeneracy)), "-----");
    Nucleic()->SetFocus();
    Click(Nucleic(), CPoint(5, 2));
    Type(Nucleic(), "A");
    EXPECT_EQ(Text().size(), sample.size() + 1);
    Key(Nucleic(), Qt::Key_PageDown);
    Key(Nucleic(), Qt::Key_End);
    EXPECT_EQ(m_view->GetCaretIndex(), static_cast<LONG>(sample.size() + 1));
    EXPECT_EQ(Nucleic()->GetCaretPoint().x, -1);
    EXPECT_EQ(Nucleic()->GetCaretPoint().y, -1);

    // The full-screen pane of a window as narrow still lays out a letter a line.
    Run(ID_FULL_SCREEN);
    for (const int width : {0, 10, 60}) {
        LayOutAt(width);
        QCoreApplication::processEvents();
        EXPECT_GE(m_view->GetPane()->GetLettersPerLine(), 1) << width;
        Shot(m_view->GetPane());
    }
    Key(m_view->GetPane(), Qt::Key_Home);
    Key(m_view->GetPane(), Qt::Key_Down);
    EXPECT_EQ(m_view->GetCaretIndex(), m_view->GetPane()->GetLettersPerLine());
}

TEST_F(OneLineStripTest, TabCyclesBetweenTheStripsAndShiftTabBack) {
    OpenSequenceStrips();
    Nucleic()->SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), Nucleic());
    Key(Nucleic(), Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), Protein());
    EXPECT_EQ(m_view->IsNucleicMode(), 0);
    Key(Protein(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(CWnd::GetFocus(), Nucleic());
    EXPECT_EQ(m_view->IsNucleicMode(), 1);
    // From the protein strip on to the bar's position entry; without a bar showing it
    // the strip of the mode keeps the focus.
    if (CControlBar* bar = GetControlBar(*m_view->GetParentFrame(), 59392))
        ShowControlBar(*m_view->GetParentFrame(), bar, FALSE);
    Key(Nucleic(), Qt::Key_Tab);
    Key(Protein(), Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), Protein());
    // In full-screen mode the pane keeps it.
    Run(ID_FULL_SCREEN);
    ASSERT_EQ(CWnd::GetFocus(), m_view->GetPane());
    Key(m_view->GetPane(), Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), m_view->GetPane());
}

// A bar of the frame holding the position entry and the READ button, as the edit
// frame's dialog bar does; the frame's own one when it has it.
CWnd* BarOf(CFrameWnd& frame, std::unique_ptr<CDialogBar>& made) {
    if (CControlBar* bar = GetControlBar(frame, 59392))
        return bar;
    std::vector<DialogTemplate> templates;
    CString error;
    if (!ParseDialogTemplates(R"(
DIALOG 9690 300 30 WS_CHILD
EDITTEXT 1105 10 8 40 12 ES_AUTOHSCROLL
PUSHBUTTON 1283 60 8 40 14 - "READ"
END
)",
                              templates, &error))
        return nullptr;
    for (DialogTemplate& entry : templates)
        RegisterDialogTemplate(std::move(entry));
    made = std::make_unique<CDialogBar>();
    if (!made->Create(&frame, 9690, WS_CHILD | WS_VISIBLE | CBRS_TOP, 59392))
        return nullptr;
    return made.get();
}

TEST_F(OneLineStripTest, TabGoesFromTheStripsAndThePaneToTheBarWhileItShows) {
    OpenSequenceStrips();
    std::unique_ptr<CDialogBar> made;
    CWnd* bar = BarOf(*m_view->GetParentFrame(), made);
    ASSERT_NE(bar, nullptr);
    QCoreApplication::processEvents();
    CWnd* entry = bar->GetDlgItem(1105);
    CWnd* read = bar->GetDlgItem(1283);
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(read, nullptr);
    Nucleic()->SetFocus();
    Key(Nucleic(), Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), Protein());
    Key(Protein(), Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), entry);
    Nucleic()->SetFocus();
    Key(Nucleic(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(CWnd::GetFocus(), entry);
    // The bar's Tab back from the position entry reaches the views as 1053.
    NotifyRecord back;
    back.m_second = 0;
    dynamic_cast<CChildFrame*>(m_view->GetParentFrame())->SendToViews(NOTIFY_EDIT_TAB, &back);
    EXPECT_EQ(CWnd::GetFocus(), Protein());
    Run(ID_FULL_SCREEN);
    Key(m_view->GetPane(), Qt::Key_Tab);
    EXPECT_EQ(CWnd::GetFocus(), entry);
    m_view->GetPane()->SetFocus();
    Key(m_view->GetPane(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(CWnd::GetFocus(), read);
    if (made)
        made->DestroyWindow();
}

TEST_F(OneLineStripTest, SavedWorkRestoresTheStripsCaretSelectionAndScroll) {
    OpenSequenceStrips();
    Nucleic()->SetFocus();
    m_panes->ScrollTo(30);
    Click(Nucleic(), AtColumn(31));
    Click(Nucleic(), AtColumn(33), Qt::ShiftModifier);
    const LONG anchor = m_view->GetAnchorIndex();
    const LONG end = m_view->GetEndIndex();
    ASSERT_EQ(anchor, StripLetterOfColumn(31, 0));
    ASSERT_EQ(end, StripLetterOfColumn(33, 0));
    // The caret stays in view, nowhere near an edge the restored caret would scroll to.
    m_panes->ScrollTo(28);
    ASSERT_GE(m_panes->GetVisibleColumns(), 8);
    RoundTrip();
    m_viewer = dynamic_cast<CEditViewer*>(m_doc->FindViewer(VT_EDIT_SEQUENCE));
    ASSERT_NE(m_viewer, nullptr);
    m_view = ViewOf<CSeqEditView>(m_viewer);
    ASSERT_NE(m_view, nullptr);
    m_panes = m_view->GetStrips();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_viewer->IsFullScreenMode(), 0);
    EXPECT_TRUE(m_panes->IsShown());
    EXPECT_EQ(m_view->GetAnchorIndex(), anchor);
    EXPECT_EQ(m_view->GetEndIndex(), end);
    EXPECT_EQ(m_view->GetCaretIndex(), end);
    EXPECT_EQ(m_panes->GetFirstColumn(), 28);
    // Column 31 is blank: the selection starts at the letter after it.
    EXPECT_EQ(Nucleic()->GetSelectionRect().left, (StripColumnOfLetter(anchor, 0) - 28) * Width());
    EXPECT_EQ(StripColumnOfLetter(anchor, 0), 32);
}

}  // namespace
