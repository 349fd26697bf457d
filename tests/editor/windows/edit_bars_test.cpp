// The edit window's dialog bar and status bar as a user meets them, on the sample
// sequence and on a primer: the position field renumbers the text, the selection text
// and the group slider follow the view and drive it, the status bar shows the modes
// and the clipboard, READ starts the read-back, Tab cycles through the bar, and the
// Position... and Merge > Database commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSlider>
#include <string>
#include <vector>

#include "app/dialogs/number_entry_dlg.h"
#include "app/documents/document_list.h"
#include "app/documents/saved_work.h"
#include "app/viewers/viewer_factory.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "database/database_doc.h"
#include "database/database_ids.h"
#include "database/database_view.h"
#include "database/database_viewer.h"
#include "database/database_windows.h"
#include "database/db_list_view.h"
#include "editor/editor_ids.h"
#include "editor/editor_windows.h"
#include "editor/windows/edit_frame.h"
#include "editor/windows/edit_viewer.h"
#include "editor/windows/editor_menu.h"
#include "editor/windows/multi_line_edit.h"
#include "editor/windows/read_back.h"
#include "editor/windows/seq_edit_view.h"
#include "platform/core/message_box.h"
#include "platform/ui/button.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/control_bar.h"
#include "platform/ui/edit.h"
#include "platform/ui/slider_ctrl.h"
#include "platform/ui/window_placement.h"
#include "tests/editor/windows/edit_window_fixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/sound_recorder.h"

namespace {

// Shared ground for the tests of the edit window's bars. A test first calls OpenEditor, which
// fills in the frame; the accessors then dereference that frame without a check, so each test
// asserts on OpenEditor before using them. Keys go to the view through the base fixture, and the
// results are read back from the bar's controls, the status panes, the viewer and the document's
// pool.
class EditBarsTest : public EditWindowFixture {
protected:
    // Opens the editor through its Edit menu command and activates its window.
    bool OpenEditor(UINT id, ViewerType type) {
        OpenView(id, type);
        // The cast gives null when there is no viewer or when its frame is of another class, and
        // the test below turns either into false instead of a crash.
        m_frame = m_viewer ? dynamic_cast<CEditFrame*>(m_viewer->GetFrame()) : nullptr;
        if (!m_view || !m_frame)
            return false;
        // Activation comes only after both pointers are known to be good. The events are then
        // settled, so a test starts with the window already active.
        m_frame->MDIActivate();
        SettleEvents();
        return true;
    }
    CEditDialogBar& Bar() { return m_frame->GetDialogBar(); }
    CEditStatusBar& Status() { return m_frame->GetStatusBar(); }
    // The control is looked up afresh on each call and cast. Null means that the bar has no such
    // control or that it is not an edit field.
    CEdit* Field() { return dynamic_cast<CEdit*>(Bar().GetDlgItem(static_cast<int>(CEditDialogBar::kPosition))); }
    CSliderCtrl* Slider() {
        return dynamic_cast<CSliderCtrl*>(Bar().GetDlgItem(static_cast<int>(CEditDialogBar::kSlider)));
    }
    std::string BarText(UINT id) { return std::string(Bar().GetDlgItemText(static_cast<int>(id))); }
    // The clipboard pane as painted now.
    const CEditStatusBar::ClipboardPane& Painted() {
        // Waiting events are handled first so that a clipboard change has reached the bar, then
        // the repaint is forced. Without both steps the pane could still describe the previous
        // clipboard. A reference is returned, not a copy, so a caller should finish with one
        // result before calling Painted() again.
        QCoreApplication::processEvents();
        Status().UpdateWindow();
        return Status().GetClipboardPane();
    }

    // The dialog a command runs, from inside its loop.
    static CWnd* ModalDialog() {
        // The modal widget is preferred. The active window stands in when Qt reports none, so the
        // result is a dialog only while a command is running one.
        QWidget* widget = QApplication::activeModalWidget();
        return CWnd::FromWidget(widget ? widget : QApplication::activeWindow());
    }

    // Null until OpenEditor succeeds. A test that reloads the document has to call OpenEditor
    // again, because this pointer belongs to the window opened before.
    CEditFrame* m_frame = nullptr;
};

// Follows one number from the field to the viewer, to the selection text, and on Accept to the
// pool. The pool's own first number is read beforehand, so the opening checks hold whatever
// numbering the sample has.
TEST_F(EditBarsTest, ThePositionFieldRenumbersTheTextAsANumberIsTyped) {
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    const LONG first = Pool().m_firstNumber;
    EXPECT_EQ(BarText(CEditDialogBar::kPosition), std::to_string(first));
    EXPECT_EQ(BarText(CEditDialogBar::kPositionLabel), "&5'");
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Right);
    // Four steps right put the caret at index 4, and PositionNumber turns the index into the
    // number shown.
    EXPECT_EQ(BarText(CEditDialogBar::kSelection), std::to_string(PositionNumber(4, first)));

    // Each valid number takes effect while it is typed; blanks around it are taken.
    Field()->SetWindowText(" 101 ");
    // The blanks are stripped before the number is taken. For the sequence editor the edited
    // position and the first number are the same value, which is not so for a primer.
    EXPECT_EQ(m_viewer->GetEditedPosition(), 101);
    EXPECT_EQ(m_viewer->GetFirstNumber(), 101);
    // The caret is still at index 4, so its number is now 101 + 4 = 105. Renumbering moves the
    // numbers, not the caret.
    EXPECT_EQ(BarText(CEditDialogBar::kSelection), "105");
    // What is not a whole number yet changes nothing.
    for (const char* partial : {"-", "12a", ""}) {
        // A lone minus sign, digits followed by a letter and an empty field are all states passed
        // through while typing. The last valid number, 101, has to survive each of them.
        Field()->SetWindowText(partial);
        EXPECT_EQ(m_viewer->GetEditedPosition(), 101) << partial;
    }
    // The loop ends with an empty field, so a valid number is put back before Accept is tried.
    Field()->SetWindowText("101");
    // The new numbering is what Accept hands to the document.
    ASSERT_TRUE(State(ID_EDITOR_ACCEPT).m_bEnabled);
    Run(ID_EDITOR_ACCEPT);
    EXPECT_EQ(Pool().m_firstNumber, 101);
    // Once the document has the new number nothing is left to hand over, so the command greys out
    // again.
    EXPECT_FALSE(State(ID_EDITOR_ACCEPT).m_bEnabled);
    EXPECT_EQ(BarText(CEditDialogBar::kSelection), "105");
}

// Typing an unfinished number is tolerated, but leaving the field with one is not. This covers the
// message, the return of the focus and the selection of the bad text.
TEST_F(EditBarsTest, LeavingTheFieldWithoutANumberComplainsAndKeepsTheFocusThere) {
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    struct Case {
        const char* text;
        const char* message;
    };
    // Zero gets a message of its own because it is a proper integer that the numbering does not
    // use: position -1 is followed directly by 1.
    for (const Case& c : {Case{"12a", "Expecting an integer number."}, Case{"-", "Expecting an integer number."},
                          Case{"0", "Entered number cannot be 0."}}) {
        FocusControl(Field());
        Field()->SetWindowText(c.text);
        // The recorder starts after the text is set, so the single box it must hold comes from the
        // focus leaving the field and not from the typing.
        MessageBoxRecorder boxes;
        FocusControl(m_view->GetPane());
        ASSERT_EQ(boxes.Calls().size(), 1u) << c.text;
        EXPECT_EQ(boxes.LastText(), c.message) << c.text;
        // The focus is checked only after events have settled, so a return of the focus that is
        // queued and not immediate is also seen.
        SettleEvents();
        EXPECT_EQ(CWnd::GetFocus(), Field()) << c.text;
        int start = -1;
        int end = -1;
        // The whole text must be selected, 0 to 3 for "12a" and 0 to 1 for "-", so that the next
        // key typed replaces the bad entry.
        Field()->GetSel(start, end);
        EXPECT_EQ(start, 0) << c.text;
        EXPECT_EQ(end, static_cast<int>(std::string(c.text).size())) << c.text;
    }
    // Closing is refused while the field holds no number.
    m_frame->SendMessage(WM_CLOSE);
    QCoreApplication::processEvents();
    // The field still holds "0" from the last case. The close message has been handled by now, and
    // the document must still list the viewer.
    EXPECT_NE(m_doc->FindViewer(VT_EDIT_SEQUENCE), nullptr);
    // A valid number lifts the refusal: leaving the field is silent and the viewer takes the 7.
    Field()->SetWindowText("7");
    MessageBoxRecorder boxes;
    FocusControl(m_view->GetPane());
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(m_viewer->GetEditedPosition(), 7);
}

// The two numbers are those of the first and last selected letters, lower one first, and the arrow
// tells on which side the caret is.
TEST_F(EditBarsTest, TheSelectionTextShowsBothEndsAndTheDirection) {
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    // With a first number of 1 each letter's number is its index plus 1, which keeps the values
    // below easy to follow.
    Field()->SetWindowText("1");
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Right);
    EXPECT_EQ(BarText(CEditDialogBar::kSelection), "4");
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    // The anchor is at index 3 and the caret at 5, so letters 3 and 4 are selected. Their numbers
    // are 4 and 5; the caret's own index would give 6, which is not part of the selection.
    EXPECT_EQ(BarText(CEditDialogBar::kSelection), "4 --> 5");
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Left, Qt::ShiftModifier);
    // Four steps left carry the caret past the anchor to index 1. Letters 1 and 2 are now
    // selected, numbers 2 and 3, and the arrow turns round.
    EXPECT_EQ(BarText(CEditDialogBar::kSelection), "2 <-- 3");
    // A renumbering shows the same selection in the new numbers.
    Field()->SetWindowText("-5");
    // Letters 1 and 2 counted from -5 are -4 and -3.
    EXPECT_EQ(BarText(CEditDialogBar::kSelection), "-4 <-- -3");
    Field()->SetWindowText("-1");
    // Counted from -1, index 0 is -1 and index 1 is already 1, because zero is skipped. Plain
    // addition would give 0 and 1 here.
    EXPECT_EQ(BarText(CEditDialogBar::kSelection), "1 <-- 2");
}

// For a primer the field means its place in the sequence and not the number of its first letter,
// so the two values that agree in the sequence editor part here.
TEST_F(EditBarsTest, TheLowerPrimerFieldIsLabelledAtTheThreePrimeEnd) {
    SetPrimer('L', 200, 20);
    ASSERT_TRUE(OpenEditor(ID_EDIT_LOWER, VT_EDIT_LOWER));
    EXPECT_EQ(BarText(CEditDialogBar::kPositionLabel), "&3'");
    EXPECT_EQ(BarText(CEditDialogBar::kPosition), std::to_string(PositionNumber(200, Pool().m_firstNumber)));
    // A primer is numbered from 1 whatever its place in the sequence.
    Field()->SetWindowText("300");
    EXPECT_EQ(m_viewer->GetFirstNumber(), 1);
    // The caret is at index 0 and is shown as 1, although the field says 300.
    EXPECT_EQ(BarText(CEditDialogBar::kSelection), "1");
    // A new primer from the document: the field shows its place.
    SetPrimer('L', 250, 20);
    // The notification replaces the 300 that was typed but never accepted, so the document's
    // primer wins over the field.
    EXPECT_EQ(BarText(CEditDialogBar::kPosition), std::to_string(PositionNumber(250, Pool().m_firstNumber)));
    // The window is never narrower than the bar.
    MINMAXINFO info;
    // The handler is called directly and fills in the minimum tracking size; only its width is
    // examined.
    m_frame->OnGetMinMaxInfo(&info);
    EXPECT_EQ(info.ptMinTrackSize.x, Bar().m_sizeDefault.cx + 6);
    // Without this check the equality above would also hold for a bar with no width at all.
    EXPECT_GT(Bar().m_sizeDefault.cx, 0);
}

// Slider positions 0, 1, 2 and 3 stand for groups of 10, 5, 3 and none. Both directions are tried:
// a command must move the slider, and the slider must change the view, the viewer and the menu
// check mark.
TEST_F(EditBarsTest, TheSliderAndTheGroupCommandsFollowEachOther) {
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    ASSERT_NE(Slider(), nullptr);
    int low = -1;
    int high = -1;
    Slider()->GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 3);
    EXPECT_EQ(Slider()->GetPos(), 0);
    struct Case {
        UINT command;
        int position;
        std::int16_t group;
    };
    // The group of 10 comes last on purpose: it leaves the slider at position 0, from where the
    // loop further down steps to 1, 2 and 3.
    for (const Case& c :
         {Case{ID_GROUP_5, 1, 5}, Case{ID_GROUP_3, 2, 3}, Case{ID_GROUP_OFF, 3, 0}, Case{ID_GROUP_10, 0, 10}}) {
        Run(c.command);
        EXPECT_EQ(Slider()->GetPos(), c.position) << c.group;
        EXPECT_EQ(m_view->GetGroup(), c.group);
    }
    // The user moves the slider: the view takes the group.
    auto* slider = qobject_cast<QSlider*>(Slider()->GetWidget());
    ASSERT_NE(slider, nullptr);
    const std::int16_t groups[4] = {10, 5, 3, 0};
    for (int position = 1; position <= 3; ++position) {
        slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCoreApplication::processEvents();
        EXPECT_EQ(m_view->GetGroup(), groups[position]) << position;
        EXPECT_EQ(m_viewer->GetGroup(), groups[position]) << position;
        // The check relies on the group commands having consecutive ids: off, 3, 5. Position 1
        // gives offset 2, the group of 5, and position 3 gives offset 0, grouping off.
        EXPECT_EQ(State(ID_GROUP_OFF + static_cast<UINT>(3 - position)).m_nCheck, 1) << position;
    }
    // Grouping is for the full-screen pane only.
    EXPECT_TRUE(Slider()->IsWindowEnabled());
    // This command takes the view out of full-screen mode. The label must grey out together with
    // the slider, and the full-screen command must bring the slider back.
    Run(ID_MUTAGENESIS);
    EXPECT_FALSE(Slider()->IsWindowEnabled());
    EXPECT_FALSE(Bar().GetDlgItem(static_cast<int>(CEditDialogBar::kGroupLabel))->IsWindowEnabled());
    Run(ID_FULL_SCREEN);
    EXPECT_TRUE(Slider()->IsWindowEnabled());
}

// Pane 1 holds the edit mode and pane 2 the alphabet. Each command is followed at once by a read
// of its pane, so the bar has to follow without an idle pass sent by the test.
TEST_F(EditBarsTest, TheStatusBarShowsTheEditModeAndTheAlphabet) {
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    EXPECT_EQ(std::string(Status().GetPaneText(1)), "INS");
    EXPECT_EQ(std::string(Status().GetPaneText(2)), "DNA");
    Run(ID_OVERWRITE);
    EXPECT_EQ(std::string(Status().GetPaneText(1)), "OVR");
    Run(ID_PROTEIN_MODE);
    EXPECT_EQ(std::string(Status().GetPaneText(2)), "PROTEIN");
    Run(ID_NUCLEIC_MODE);
    // The switch to RNA is an edit of the text and can be undone, so the alphabet pane has to
    // follow Undo as well as the command itself.
    Run(ID_EDITOR_DNA_RNA);
    EXPECT_EQ(std::string(Status().GetPaneText(2)), "RNA");
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(std::string(Status().GetPaneText(2)), "DNA");
    // The same command toggles, so the second run returns to insert mode.
    Run(ID_OVERWRITE);
    EXPECT_EQ(std::string(Status().GetPaneText(1)), "INS");
}

TEST_F(EditBarsTest, TheClipboardPaneShowsTheTextWithRejectedLettersInRed) {
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    // A private format with one byte leaves the clipboard occupied but without text. The pane
    // counts text only and calls that empty.
    ASSERT_TRUE(SetClipboardBytes(RegisterClipboardFormat("Edit bars test"), {1}));
    EXPECT_EQ(std::string(Painted().label), "Clipboard is empty");

    // The bar hears the change itself.
    ASSERT_TRUE(SetClipboardText("acgu"));
    const CEditStatusBar::ClipboardPane& dna = Painted();
    EXPECT_EQ(std::string(dna.label), "Clipboard [4]: ");
    EXPECT_EQ(std::string(dna.shown), "acgu");
    // The sequence is DNA, so only the u is refused. Lower case is accepted and is shown as it
    // stands.
    EXPECT_EQ(dna.rejected, (std::vector<bool>{false, false, false, true}));
    EXPECT_FALSE(dna.ellipsis);

    Run(ID_PROTEIN_MODE);
    ASSERT_TRUE(SetClipboardText("MBJOUXZK"));
    const CEditStatusBar::ClipboardPane& protein = Painted();
    // In protein mode M and K pass, while B, J, O, U, X and Z are refused. The flags are therefore
    // judged by the current mode and not by the text alone.
    EXPECT_EQ(protein.rejected, (std::vector<bool>{false, true, true, true, true, true, true, false}));

    ASSERT_TRUE(SetClipboardText(std::string(300, 'A').c_str()));
    const CEditStatusBar::ClipboardPane& full = Painted();
    EXPECT_EQ(std::string(full.label), "Clipboard [300]: ");
    // The label counts all 300 letters, while only the part that fits is shown, with an ellipsis.
    // The exact number shown depends on font and width, so the test asks only for more than none
    // and fewer than 300.
    EXPECT_TRUE(full.ellipsis);
    EXPECT_GT(full.shown.GetLength(), 0);
    EXPECT_LT(full.shown.GetLength(), 300);
}

// The sounds are recorded and their ends are simulated, so the read-back can be stepped through
// from here without waiting for any playback.
TEST_F(EditBarsTest, ReadStartsTheReadBackAndShowsItRunning) {
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    SoundRecorder sounds;
    const std::string sample = Sample();
    m_view->GetReadBack().SetSoundsFolder(m_folder.Path().string().c_str());
    // Three selected letters limit the reading, which is why exactly three sound files are
    // expected below.
    for (int i = 0; i < 3; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    auto* read = dynamic_cast<CButton*>(Bar().GetDlgItem(static_cast<int>(CEditDialogBar::kRead)));
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(Bar().IsReadButtonReading());
    read->Click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_view->IsReadBackRunning());
    EXPECT_TRUE(Bar().IsReadButtonReading());
    // Each pass sends an idle notification and then ends the current sound, which lets the reading
    // move on to the next letter. The limit of ten passes makes a read-back that never stops fail
    // the test instead of hanging it.
    for (int pass = 0; pass < 10 && m_view->IsReadBackRunning(); ++pass) {
        Tell(NOTIFY_IDLE, 0);
        sounds.FinishSound();
    }
    EXPECT_FALSE(m_view->IsReadBackRunning());
    EXPECT_FALSE(Bar().IsReadButtonReading());
    std::vector<std::string> played;
    // Beeps are left out of the comparison; what matters is which letter files were played and in
    // what order.
    for (const std::string& entry : sounds.m_log)
        if (entry != "beep")
            played.push_back(entry);
    EXPECT_EQ(played, (std::vector<std::string>{sample.substr(0, 1) + ".WAV", sample.substr(1, 1) + ".WAV",
                                                sample.substr(2, 1) + ".WAV"}));

    // Escape stops it at once.
    Key(Qt::Key_Home);
    // The button is back in its resting state after the first run, so a second click starts a new
    // reading instead of stopping one.
    read->Click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_view->IsReadBackRunning());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(m_view->IsReadBackRunning());
    EXPECT_FALSE(Bar().IsReadButtonReading());
}

// The ring is pane, position field and, going backwards from the pane, READ. Keys are pressed on
// whatever has the focus, so each step depends on the one before.
TEST_F(EditBarsTest, TabCyclesBetweenThePaneAndTheBar) {
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    CWnd* read = Bar().GetDlgItem(static_cast<int>(CEditDialogBar::kRead));
    FocusControl(m_view->GetPane());
    ASSERT_EQ(CWnd::GetFocus(), m_view->GetPane());
    PressKey(Qt::Key_Tab);
    SettleEvents();
    EXPECT_EQ(CWnd::GetFocus(), Field());
    // Shift+Tab from the field goes back into the pane, Shift+Tab from the pane to READ.
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    SettleEvents();
    EXPECT_EQ(CWnd::GetFocus(), m_view->GetPane());
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    SettleEvents();
    EXPECT_EQ(CWnd::GetFocus(), read);
    // Tab on READ goes to the pane; nothing was typed on the way.
    const std::string before = Text();
    PressKey(Qt::Key_Tab);
    SettleEvents();
    EXPECT_EQ(CWnd::GetFocus(), m_view->GetPane());
    EXPECT_EQ(Text(), before);
}

// Each case focuses a control, leaves for another window of the same document and comes back. The
// three cases share one pair of windows, so what was remembered for one control must be replaced
// by the next.
TEST_F(EditBarsTest, ComingBackToTheWindowGivesTheFocusBackToTheBarControl) {
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    // The control that had the focus; 0 for the pane.
    struct Case {
        const char* what;
        UINT id;
    };
    const Case cases[] = {
        {"position field", CEditDialogBar::kPosition}, {"group slider", CEditDialogBar::kSlider}, {"pane", 0}};
    Command(ID_CONCENTRATIONS);
    CDocViewer* other = m_doc->FindViewer(VT_CONCENTRATIONS);
    ASSERT_TRUE(other && other->GetFrame());
    for (const Case& c : cases) {
        m_frame->MDIActivate();
        SettleEvents();
        // An id of 0 selects the pane, which is not a control of the bar and cannot be looked up
        // there.
        CWnd* control = c.id ? Bar().GetDlgItem(static_cast<int>(c.id)) : m_view->GetPane();
        ASSERT_NE(control, nullptr) << c.what;
        FocusControl(control);
        Tell(NOTIFY_IDLE, 0);
        ASSERT_EQ(CWnd::GetFocus(), control) << c.what;
        other->GetFrame()->MDIActivate();
        SettleEvents();
        // If the other window did not take the focus, the last check would pass without anything
        // having been restored, so this stops the test.
        ASSERT_NE(CWnd::GetFocus(), control) << c.what;
        m_frame->MDIActivate();
        SettleEvents();
        EXPECT_EQ(CWnd::GetFocus(), control) << c.what;
    }
    // A field remembered while the bar went meanwhile leaves the focus to the pane.
    FocusControl(Field());
    Tell(NOTIFY_IDLE, 0);
    other->GetFrame()->MDIActivate();
    SettleEvents();
    // The bar is hidden while the other window is active, so the remembered field can no longer
    // take the focus when the user returns.
    ShowControlBar(*m_frame, &Bar(), FALSE);
    m_frame->MDIActivate();
    SettleEvents();
    EXPECT_EQ(CWnd::GetFocus(), m_view->GetPane());
}

TEST_F(EditBarsTest, PositionMovesTheCaretToTheNumberGiven) {
    // A quit message still waiting would end a modal loop as soon as it starts, so it is cleared
    // before the first dialog.
    ClearPendingQuit();
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    Field()->SetWindowText("101");
    ASSERT_TRUE(State(ID_GOTO_POSITION).m_bEnabled);
    std::string shown;
    std::string range;
    // The steps inside the dialog are registered before the command runs, because Run does not
    // return until the dialog is closed.
    WhenLoopRuns([&] {
        CWnd* dialog = ModalDialog();
        ASSERT_NE(dialog, nullptr);
        shown = dialog->GetDlgItemText(IDC_NUMBER_VALUE).c_str();
        range = dialog->GetDlgItemText(IDC_NUMBER_RANGE).c_str();
        dialog->SetDlgItemText(IDC_NUMBER_VALUE, "130");
        dynamic_cast<CButton*>(dialog->GetDlgItem(IDOK))->Click();
    });
    Run(ID_GOTO_POSITION);
    EXPECT_EQ(shown, "101");
    // The range includes the place after the last letter. With n letters the caret can stand at
    // indices 0 to n, which are numbers 101 to 101 + n.
    EXPECT_EQ(range, "Enter the position number.\nRange: 101 to " + std::to_string(100 + Sample().size() + 1) + ".");
    // 130 - 101 = 29. The anchor goes along with the caret, so no selection is left behind.
    EXPECT_EQ(m_view->GetCaretIndex(), 29);
    EXPECT_EQ(m_view->GetAnchorIndex(), 29);
    EXPECT_EQ(BarText(CEditDialogBar::kSelection), "130");

    // In protein mode the caret snaps to a codon start; Cancel moves nothing.
    Run(ID_PROTEIN_MODE);
    WhenLoopRuns([] {
        CWnd* dialog = ModalDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->SetDlgItemText(IDC_NUMBER_VALUE, "111");
        dynamic_cast<CButton*>(dialog->GetDlgItem(IDOK))->Click();
    });
    Run(ID_GOTO_POSITION);
    // Number 111 is index 10, inside the codon that starts at 9. The three checks together leave 9
    // as the only possible index.
    EXPECT_EQ(m_view->GetCaretIndex() % 3, 0);
    EXPECT_LE(m_view->GetCaretIndex(), 10);
    EXPECT_GE(m_view->GetCaretIndex(), 8);
    const LONG caret = m_view->GetCaretIndex();
    WhenLoopRuns([] {
        CWnd* dialog = ModalDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->SetDlgItemText(IDC_NUMBER_VALUE, "140");
        dynamic_cast<CButton*>(dialog->GetDlgItem(IDCANCEL))->Click();
    });
    // Number 140 would be index 39. It was entered but cancelled, so the caret must be where it
    // was before.
    Run(ID_GOTO_POSITION);
    EXPECT_EQ(m_view->GetCaretIndex(), caret);
}

// The edit window's own menus: every item has a handler in the view, which answers
// its state.
void CollectCommands(const std::vector<MenuItem>& items, std::vector<MenuItem>& commands) {
    for (const MenuItem& item : items) {
        if (item.IsPopup())
            CollectCommands(item.items, commands);
        else if (!item.IsSeparator())
            commands.push_back(item);
    }
}

TEST_F(EditBarsTest, EveryEditAndSequenceItemIsTheViewsToAnswer) {
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    std::vector<MenuItem> commands;
    for (const MenuItem& popup : EditorMenu())
        if (popup.text == CString("&Edit") || popup.text == CString("&Sequence"))
            CollectCommands(popup.items, commands);
    // Guards the loop below: if the popup titles no longer matched, the list would be empty and
    // the test would pass without checking anything.
    ASSERT_GT(commands.size(), 40u);
    for (const MenuItem& item : commands) {
        CCmdUI state(item.id);
        // A true result means that the view has an answer for the item, whether enabled or not.
        // Being greyed is fine; being unknown to the view is not.
        EXPECT_TRUE(m_view->OnCmdMsg(item.id, &state)) << item.text.c_str();
    }
    // Position... is one of them, and wants a text.
    EXPECT_TRUE(State(ID_GOTO_POSITION).m_bEnabled);
}

// The state is set through commands and the field, saved and loaded, then read back only from the
// bars. That covers both the stored values and the bars' first fill when the window opens again.
TEST_F(EditBarsTest, SavedWorkBringsTheBarsBackWithTheView) {
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    Run(ID_GROUP_5);
    Run(ID_OVERWRITE);
    Run(ID_PROTEIN_MODE);
    Field()->SetWindowText("42");
    for (int i = 0; i < 2; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    RoundTrip();
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    EXPECT_EQ(BarText(CEditDialogBar::kPosition), "42");
    // In protein mode each step takes a whole codon, so two steps select six letters: numbers 42
    // to 47.
    EXPECT_EQ(BarText(CEditDialogBar::kSelection), "42 --> 47");
    EXPECT_EQ(Slider()->GetPos(), 1);
    EXPECT_EQ(std::string(Status().GetPaneText(1)), "OVR");
    EXPECT_EQ(std::string(Status().GetPaneText(2)), "PROTEIN");
}

}  // namespace

namespace {

// Adds a database document to the bars fixture so that the merge commands have something to offer.
// The editor and the database list are then used side by side.
class EditMergeDatabaseTest : public EditBarsTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the steps after it use the application it provides.
        // The template must be registered before NewDatabase looks it up, as the result is used
        // without a check.
        EditBarsTest::SetUp();
        RegisterDatabaseWindows();
        m_app.AddDocTemplate(new CTarnuDocManager(IDR_DATABASE));
    }
    // A new database, linked with the sample, holding the records.
    CDatabaseDoc* NewDatabase(const std::vector<const char*>& sequences) {
        auto* db = dynamic_cast<CDatabaseDoc*>(
            CTarnuDocManager::FindTemplate(IDR_DATABASE)->OpenOrCreateDocument(nullptr, TRUE));
        QCoreApplication::processEvents();
        // Null comes back when the document or its list view is missing, so the tests assert on
        // the returned document before they use it.
        CDBListView* list = List(db);
        if (!list)
            return nullptr;
        for (const char* sequence : sequences) {
            DBRecord r;
            r.m_month = 5;
            r.m_day = 2;
            r.m_year = 2025;
            r.m_id = CopyDBText("r");
            r.m_sequence = CopyDBText(sequence);
            r.m_reference = CopyDBText("");
            r.m_comments = CopyDBText("");
            // The free number is asked for inside the loop, after the previous insertion, so no
            // two records get the same one.
            r.m_number = list->GetLowestFree();
            list->InsertAdded(r);
        }
        return db;
    }
    // Null is passed along at each stage: no document, no database viewer or no view all give a
    // null list.
    static CDBListView* List(CDatabaseDoc* db) {
        auto* view = db ? ViewOf<CDatabaseView>(db->FindViewer(VT_DATABASE)) : nullptr;
        return view ? view->GetListPane() : nullptr;
    }
    // The sequence of the database's record at the list index.
    static std::string Record(CDatabaseDoc* db, int index) { return db->GetList()->GetAt(index).m_sequence; }
};

// A merge behaves like a paste of the record's sequence: it replaces the selection, leaves the
// caret behind the new letters and is undone in one step.
TEST_F(EditMergeDatabaseTest, TheHighlightedRecordReplacesTheSelection) {
    CDatabaseDoc* db = NewDatabase({"acgtacgtacgtac", "GGGGCCCCAAAATTTT"});
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->GetLinkedSequenceDoc(), m_doc);
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    const std::string sample = Sample();
    List(db)->SelectRange(1, 1);
    const std::string record = Record(db, 1);
    // One step and then two with Shift select letters 1 and 2, so the result keeps letter 0, then
    // has the record, then goes on from letter 3.
    Key(Qt::Key_Right);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(State(ID_MERGE_DATABASE_FIRST).m_bEnabled);
    // Only open databases have items.
    EXPECT_FALSE(State(ID_MERGE_DATABASE_FIRST + 1).m_bEnabled);
    Run(ID_MERGE_DATABASE_FIRST);
    EXPECT_EQ(Text(), sample.substr(0, 1) + record + sample.substr(3));
    // The record has 16 letters, so the caret ends at index 17.
    EXPECT_EQ(m_view->GetCaretIndex(), static_cast<LONG>(1 + record.size()));
    EXPECT_EQ(std::string(State(ID_EDIT_UNDO).m_strText), "&Undo Merge\tCtrl+Z");
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), sample);

    // A DNA record goes into an RNA text with U, upper-cased.
    Run(ID_EDITOR_DNA_RNA);
    List(db)->SelectRange(0, 0);
    Key(Qt::Key_Home);
    Run(ID_MERGE_DATABASE_FIRST);
    // The record was entered as "acgtacgtacgtac". Both the case and the T are converted on the way
    // in, and the stored record needs no change for that.
    EXPECT_EQ(Text().substr(0, 14), "ACGUACGUACGUAC");
}

// Merging needs exactly one record. The command's state and its effect are tested separately,
// since running it while disabled must also leave the text alone.
TEST_F(EditMergeDatabaseTest, NoOrSeveralHighlightedRecordsDisableTheMerge) {
    CDatabaseDoc* db = NewDatabase({"AACCGGTTAACC", "ACACACACACAC", "AGAGAGAGAGAG"});
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(OpenEditor(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE));
    const std::string sample = Sample();
    struct Case {
        LONG first;
        LONG last;
        bool enabled;
    };
    // A last index below the first is an empty range, as in 0 to -1 and 5 to 4. Only 2 to 2 names
    // one record.
    for (const Case& c : {Case{0, 1, false}, Case{0, -1, false}, Case{2, 2, true}, Case{5, 4, false}}) {
        List(db)->SelectRange(c.first, c.last);
        EXPECT_EQ(State(ID_MERGE_DATABASE_FIRST).m_bEnabled != FALSE, c.enabled) << c.first << ".." << c.last;
    }
    List(db)->SelectRange(0, 1);
    Run(ID_MERGE_DATABASE_FIRST);
    EXPECT_EQ(Text(), sample);
    // A range of one record with two highlighted is not one record either.
    db->GetList()->SetSelection(1, 1);
    EXPECT_FALSE(State(ID_MERGE_DATABASE_FIRST).m_bEnabled);
    Run(ID_MERGE_DATABASE_FIRST);
    EXPECT_EQ(Text(), sample);
    // Nor while the read-back runs.
    List(db)->SelectRange(2, 2);
    // The recorder is in place before the read-back starts. The read-back command toggles, so its
    // second run stops the reading and the merge becomes available again.
    SoundRecorder sounds;
    Run(ID_READBACK);
    EXPECT_FALSE(State(ID_MERGE_DATABASE_FIRST).m_bEnabled);
    Run(ID_READBACK);
    EXPECT_TRUE(State(ID_MERGE_DATABASE_FIRST).m_bEnabled);
    // A database closed is no longer offered.
    db->OnCloseDocument();
    QCoreApplication::processEvents();
    EXPECT_FALSE(State(ID_MERGE_DATABASE_FIRST).m_bEnabled);
}

}  // namespace
