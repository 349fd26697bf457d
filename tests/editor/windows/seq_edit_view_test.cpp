// The edit window used from the keyboard as a user would, on the sample sequence and
// on a primer: typing and its grouping into undoable actions, selection, the
// clipboard, the strand-kind change, find with mismatches, read-back, and Accept
// back into the document.
#include "editor/windows/seq_edit_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <fstream>
#include <string>
#include <vector>

#include "app/documents/saved_work.h"
#include "app/viewers/viewer_factory.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "editor/editor_ids.h"
#include "editor/editor_windows.h"
#include "editor/windows/edit_viewer.h"
#include "editor/windows/multi_line_edit.h"
#include "editor/windows/read_back.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/system.h"
#include "tests/analyses/analysis_window_fixture.h"
#include "tests/editor/windows/edit_window_fixture.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/sound_recorder.h"

namespace {

int g_beeps = 0;
void CountBeep(UINT) {
    ++g_beeps;
}

class SeqEditViewTest : public EditWindowFixture {
protected:
    void SetUp() override {
        EditWindowFixture::SetUp();
        m_previousBeep = SetMessageBeepSink(CountBeep);
        g_beeps = 0;
        GetEditorFindSettings() = EditorFindSettings{};
    }
    void TearDown() override {
        EditWindowFixture::TearDown();
        SetMessageBeepSink(m_previousBeep);
    }

    MessageBeepSink m_previousBeep = nullptr;
};

TEST_F(SeqEditViewTest, TypedLettersAreOneActionThatUndoesAndRedoes) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    const std::string sample = Sample();
    EXPECT_EQ(std::string(State(ID_EDIT_UNDO).m_strText), "&Undo\tCtrl+Z");
    EXPECT_FALSE(State(ID_EDIT_UNDO).m_bEnabled);

    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    Type("acg");
    EXPECT_EQ(Text(), sample.substr(0, 2) + "ACG" + sample.substr(2));
    EXPECT_EQ(m_view->GetCaretIndex(), 5);
    EXPECT_EQ(std::string(State(ID_EDIT_UNDO).m_strText), "&Undo Typing\tCtrl+Z");

    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), sample);
    EXPECT_EQ(std::string(State(ID_EDIT_UNDO).m_strText), "&Redo Typing\tCtrl+Z");
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), sample.substr(0, 2) + "ACG" + sample.substr(2));
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), sample);
}

TEST_F(SeqEditViewTest, AnArrowKeyOrABackspaceStartsANewAction) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    const std::string sample = Sample();
    Type("AC");
    Key(Qt::Key_Right);
    Type("G");
    EXPECT_EQ(Text(), "AC" + sample.substr(0, 1) + "G" + sample.substr(1));
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), "AC" + sample);

    // Typing then Backspace: the Backspace is an action of its own.
    Key(Qt::Key_End);
    Type("ACG");
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(), "AC" + sample + "AC");
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), "AC" + sample + "ACG");
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), "AC" + sample + "AC");

    // Backspaces in a row are one action.
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(), "AC" + sample.substr(0, sample.size() - 1));
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), "AC" + sample + "AC");
}

TEST_F(SeqEditViewTest, ARejectedLetterBeepsAndChangesNothing) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    const std::string sample = Sample();
    Type("u");
    Type("1");
    EXPECT_EQ(Text(), sample);
    EXPECT_EQ(g_beeps, 2);
    EXPECT_EQ(m_viewer->GetEngine()->GetUndoKind(), 0);
}

TEST_F(SeqEditViewTest, ShiftArrowsSelectAndTheClipboardCutsAndPastes) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    const std::string sample = Sample();
    EXPECT_FALSE(State(ID_EDIT_CUT).m_bEnabled);
    Key(Qt::Key_Right);
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(m_view->GetAnchorIndex(), 1);
    EXPECT_EQ(m_view->GetEndIndex(), 5);
    EXPECT_TRUE(State(ID_EDIT_CUT).m_bEnabled);

    Run(ID_EDIT_CUT);
    CString clip;
    ASSERT_TRUE(GetClipboardText(clip));
    EXPECT_EQ(std::string(clip), sample.substr(1, 4));
    EXPECT_EQ(Text(), sample.substr(0, 1) + sample.substr(5));
    EXPECT_EQ(std::string(State(ID_EDIT_UNDO).m_strText), "&Undo Cut\tCtrl+Z");

    // Paste at the end: only the letters the alphabet takes.
    ASSERT_TRUE(SetClipboardText("ac gt\r\n12z"));
    Key(Qt::Key_End);
    Run(ID_EDIT_PASTE);
    EXPECT_EQ(Text(), sample.substr(0, 1) + sample.substr(5) + "ACGT");
    EXPECT_EQ(m_view->GetCaretIndex(), static_cast<LONG>(sample.size()));
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), sample.substr(0, 1) + sample.substr(5));

    // Delete with a selection is its own kind, with its own redo verb.
    Key(Qt::Key_Home);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Run(ID_EDIT_CLEAR);
    EXPECT_EQ(Text(), sample.substr(6));
    EXPECT_EQ(std::string(State(ID_EDIT_UNDO).m_strText), "&Undo Delete\tCtrl+Z");
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(std::string(State(ID_EDIT_UNDO).m_strText), "&Redo Clear\tCtrl+Z");
    EXPECT_EQ(Text(), sample.substr(0, 1) + sample.substr(5));
    EXPECT_EQ(m_view->GetAnchorIndex(), 0);
    EXPECT_EQ(m_view->GetEndIndex(), 2);
}

TEST_F(SeqEditViewTest, PastingIntoAnEmptyPrimerUndoesToEmpty) {
    ASSERT_NE(OpenView(ID_EDIT_LOWER, VT_EDIT_LOWER), nullptr);
    ASSERT_EQ(Text(), "");
    ASSERT_TRUE(SetClipboardText("acgu"));
    Run(ID_EDIT_PASTE);
    // A primer editor takes T and U alike.
    EXPECT_EQ(Text(), "ACGU");
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(m_view->GetCaretIndex(), 0);
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), "ACGU");
}

TEST_F(SeqEditViewTest, UndoOfTheStrandKindChangeRestoresAPrimerHoldingTAndU) {
    SetPrimer('U', 100, 20);
    ASSERT_NE(OpenView(ID_EDIT_UPPER, VT_EDIT_UPPER), nullptr);
    // Longer than one chunk, so that the change reaches chunks far from the caret.
    std::string mixed;
    for (int i = 0; i < 40; ++i)
        mixed += "ATGU";
    ASSERT_TRUE(SetClipboardText(mixed.c_str()));
    Key(Qt::Key_End);
    Run(ID_EDIT_PASTE);
    Key(Qt::Key_Home);
    const std::string before = Text();
    ASSERT_EQ(before.size(), 180u);
    EXPECT_EQ(std::string(State(ID_EDITOR_DNA_RNA).m_strText), "&DNA to RNA");
    Run(ID_EDITOR_DNA_RNA);
    EXPECT_EQ(Text().find('T'), std::string::npos) << before << " " << Text();
    EXPECT_EQ(std::string(State(ID_EDITOR_DNA_RNA).m_strText), "RNA to &DNA");
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(m_viewer->GetRna(), 0);
    EXPECT_EQ(std::string(State(ID_EDIT_UNDO).m_strText), "&Redo DNA to RNA Change\tCtrl+Z");
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text().find('T'), std::string::npos);
    EXPECT_EQ(m_viewer->GetRna(), 1);
    // Typing after the change is an action of its own: its undo leaves the change.
    Type("A");
    EXPECT_EQ(std::string(State(ID_EDIT_UNDO).m_strText), "&Undo Typing\tCtrl+Z");
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text().find('T'), std::string::npos);
    EXPECT_EQ(Text().back(), 'U');
    EXPECT_EQ(Text().size(), before.size());
}

TEST_F(SeqEditViewTest, StrandsTwiceAndItsUndoGiveTheTextBack) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    const std::string sample = Sample();
    Key(Qt::Key_Right);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Run(ID_STRANDS);
    EXPECT_NE(Text(), sample);
    const LONG length = static_cast<LONG>(sample.size());
    EXPECT_EQ(m_view->GetAnchorIndex(), length - 1);
    EXPECT_EQ(m_view->GetEndIndex(), length - 3);
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), sample);
    EXPECT_EQ(m_view->GetAnchorIndex(), 1);
    EXPECT_EQ(m_view->GetEndIndex(), 3);
}

TEST_F(SeqEditViewTest, FindNextHonoursTheMismatchesAndStepsThroughOverlaps) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    const std::string sample = Sample();
    EXPECT_FALSE(State(ID_EDITOR_FIND_NEXT).m_bEnabled);
    // A pattern of the sample with one letter changed: found only with a mismatch.
    std::string pattern = sample.substr(300, 12);
    pattern[5] = pattern[5] == 'A' ? 'C' : 'A';
    EditorFindSettings& settings = GetEditorFindSettings();
    settings.m_nucleicText = pattern.c_str();
    settings.m_mismatches = 0;
    auto firstWithin = [&](std::size_t from, int allowed) -> std::size_t {
        for (std::size_t i = from; i + pattern.size() <= sample.size(); ++i) {
            int differ = 0;
            for (std::size_t k = 0; k < pattern.size(); ++k)
                differ += sample[i + k] != pattern[k];
            if (differ <= allowed)
                return i;
        }
        return std::string::npos;
    };
    ASSERT_TRUE(State(ID_EDITOR_FIND_NEXT).m_bEnabled);
    if (firstWithin(0, 0) == std::string::npos) {
        MessageBoxRecorder boxes;
        Run(ID_EDITOR_FIND_NEXT);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.LastText(), "Search failed.");
        EXPECT_EQ(m_view->GetAnchorIndex(), m_view->GetEndIndex());
    }
    settings.m_mismatches = 1;
    const std::size_t first = firstWithin(0, 1);
    ASSERT_NE(first, std::string::npos);
    Run(ID_EDITOR_FIND_NEXT);
    EXPECT_EQ(m_view->GetAnchorIndex(), static_cast<LONG>(first));
    EXPECT_EQ(m_view->GetEndIndex(), static_cast<LONG>(first + pattern.size()));
    const std::size_t second = firstWithin(first + 1, 1);
    if (second != std::string::npos) {
        Run(ID_EDITOR_FIND_NEXT);
        EXPECT_EQ(m_view->GetAnchorIndex(), static_cast<LONG>(second));
    }
}

TEST_F(SeqEditViewTest, ReadBackOfASelectionSpeaksExactlyItsLetters) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    SoundRecorder sounds;
    const std::string sample = Sample();
    m_view->GetReadBack().SetSoundsFolder(m_folder.Path().string().c_str());
    for (int i = 0; i < 10; ++i)
        Key(Qt::Key_Right);
    for (int i = 0; i < 6; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    Run(ID_READBACK);
    EXPECT_EQ(std::string(State(ID_READBACK).m_strText), "&Sound Off");
    EXPECT_FALSE(State(ID_EDIT_UNDO).m_bEnabled);
    for (int pass = 0; pass < 20 && m_view->IsReadBackRunning(); ++pass) {
        Tell(NOTIFY_IDLE, 0);
        sounds.FinishSound();
    }
    EXPECT_FALSE(m_view->IsReadBackRunning());
    std::vector<std::string> expected;
    for (int i = 10; i < 16; ++i)
        expected.push_back(std::string(1, sample[static_cast<std::size_t>(i)]) + ".WAV");
    std::vector<std::string> played;
    for (const std::string& entry : sounds.m_log)
        if (entry != "beep")
            played.push_back(entry);
    EXPECT_EQ(played, expected);
    EXPECT_EQ(m_view->GetAnchorIndex(), 10);
    EXPECT_EQ(m_view->GetEndIndex(), 16);
    EXPECT_EQ(Text(), sample);
}

TEST_F(SeqEditViewTest, AcceptHandsTheTypedTextToTheDocument) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    const std::string sample = Sample();
    EXPECT_FALSE(State(ID_EDITOR_ACCEPT).m_bEnabled);
    Type("GGGG");
    EXPECT_TRUE(State(ID_EDITOR_ACCEPT).m_bEnabled);
    Run(ID_EDITOR_ACCEPT);
    QCoreApplication::processEvents();
    EXPECT_EQ(std::string(Pool().GetSequence()), "GGGG" + sample);
    EXPECT_FALSE(State(ID_EDITOR_ACCEPT).m_bEnabled);
    // Undoing the accepted typing makes the text acceptable again.
    Run(ID_EDIT_UNDO);
    EXPECT_TRUE(State(ID_EDITOR_ACCEPT).m_bEnabled);
}

TEST_F(SeqEditViewTest, ClosingAModifiedEditorAsksAndCancelKeepsIt) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    Type("A");
    {
        MessageBoxRecorder boxes;
        boxes.QueueAnswer(IDCANCEL);
        m_viewer->GetFrame()->SendMessage(WM_CLOSE);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.LastText(), "Sequence has changed.\nDo you want to accept changes?");
    }
    QCoreApplication::processEvents();
    EXPECT_NE(m_doc->FindViewer(VT_EDIT_SEQUENCE), nullptr);
    // Discard and Close closes without the question.
    MessageBoxRecorder boxes;
    Run(ID_EDITOR_DISCARD_CLOSE);
    QCoreApplication::processEvents();
    FlushDeferredDeletes();
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(m_doc->FindViewer(VT_EDIT_SEQUENCE), nullptr);
}

}  // namespace

namespace {

class SeqEditMergeTest : public SeqEditViewTest {
protected:
    std::string Write(const std::string& name, const std::string& contents) {
        const std::string path = m_folder.File(name);
        std::ofstream(path, std::ios::binary) << contents;
        return path;
    }
};

TEST_F(SeqEditMergeTest, TheUpperPrimerReplacesTheSelectionAndUndoBringsItBack) {
    SetPrimer('U', 100, 20);
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    const std::string sample = Sample();
    const std::string primer = sample.substr(100, 20);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_TRUE(State(ID_MERGE_UPPER).m_bEnabled);
    EXPECT_FALSE(State(ID_MERGE_LOWER).m_bEnabled);
    Run(ID_MERGE_UPPER);
    EXPECT_EQ(Text(), sample.substr(0, 1) + primer + sample.substr(3));
    EXPECT_EQ(m_view->GetCaretIndex(), 21);
    EXPECT_EQ(std::string(State(ID_EDIT_UNDO).m_strText), "&Undo Merge\tCtrl+Z");
    Run(ID_EDIT_UNDO);
    EXPECT_EQ(Text(), sample);
    EXPECT_EQ(m_view->GetAnchorIndex(), 1);
    EXPECT_EQ(m_view->GetEndIndex(), 3);
    // Not in protein mode.
    Run(ID_PROTEIN_MODE);
    EXPECT_FALSE(State(ID_MERGE_UPPER).m_bEnabled);
}

TEST_F(SeqEditMergeTest, FilesMergeTheirLettersOrTheCodonsOfTheirResidues) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    const std::string sample = Sample();
    ASSERT_TRUE(m_view->MergeFile(Write("plain.seq", ">test\nacgtacgtac\ngg\n").c_str(), 1));
    EXPECT_EQ(Text(), "ACGTACGTACGG" + sample);
    EXPECT_EQ(m_view->GetCaretIndex(), 12);

    // Ten residues: thirty letters, read back as the same residues.
    Key(Qt::Key_Home);
    ASSERT_TRUE(m_view->MergeFile(Write("ten.ami", ">protein\nMKWVTFISLL\n").c_str(), 4));
    const std::string merged = Text();
    ASSERT_EQ(merged.size(), sample.size() + 12 + 30);
    std::string residues;
    for (int i = 0; i < 10; ++i)
        residues.push_back(CodonResidue(merged.c_str() + 3 * i));
    EXPECT_EQ(residues, "MKWVTFISLL");

    // No sequence: the message, and nothing changes.
    MessageBoxRecorder boxes;
    EXPECT_FALSE(m_view->MergeFile(Write("empty.seq", "ac\n").c_str(), 1));
    EXPECT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Text(), merged);
}

TEST_F(SeqEditMergeTest, ACountedFileShortOfItsHeaderLeavesNoStaleRoom) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    const std::string sample = Sample();
    ASSERT_TRUE(m_view->MergeFile(Write("short.seq", "SEQUENCE 40 NT\nACGTACGTAC\n").c_str(), 1));
    const std::string text = Text();
    EXPECT_EQ(text.substr(text.size() - sample.size()), sample);
    EXPECT_EQ(text.substr(0, text.size() - sample.size()).find_first_not_of("ACGT"), std::string::npos);
    EXPECT_LE(text.size(), sample.size() + 10);
}

TEST_F(SeqEditMergeTest, LatheTakesTheHumanTable) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    Run(ID_RT_DEGENERATE);
    EXPECT_EQ(m_viewer->GetMethod(), 3);
    EXPECT_TRUE(State(ID_RT_DEGENERATE).m_nCheck);
    Run(ID_RT_LATHE);
    EXPECT_EQ(m_viewer->GetMethod(), 0);
    EXPECT_EQ(std::string(m_viewer->GetCodonTableName()), "Human");
    // A method other than the accepted one makes the text acceptable.
    Run(ID_RT_INOSINE);
    EXPECT_TRUE(State(ID_EDITOR_ACCEPT).m_bEnabled);
}

}  // namespace

namespace {

TEST_F(SeqEditViewTest, SavedWorkRestoresTheCaretTheSelectionAndTheModes) {
    ASSERT_NE(OpenView(ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE), nullptr);
    const std::string sample = Sample();
    Type("GG");
    for (int i = 0; i < 4; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    Run(ID_OVERWRITE);
    Run(ID_TYPING_ECHO);
    RoundTrip();
    m_viewer = dynamic_cast<CEditViewer*>(m_doc->FindViewer(VT_EDIT_SEQUENCE));
    ASSERT_NE(m_viewer, nullptr);
    m_view = ViewOf<CSeqEditView>(m_viewer);
    ASSERT_NE(m_view, nullptr);
    EXPECT_EQ(Text(), "GG" + sample);
    EXPECT_EQ(m_view->GetAnchorIndex(), 2);
    EXPECT_EQ(m_view->GetEndIndex(), 6);
    EXPECT_EQ(m_view->GetCaretIndex(), 6);
    EXPECT_EQ(m_view->IsInsertMode(), 0);
    EXPECT_EQ(m_view->IsTypingEcho(), 1);
    // The typing is still the action to undo.
    EXPECT_EQ(std::string(State(ID_EDIT_UNDO).m_strText), "&Undo Typing\tCtrl+Z");
}

}  // namespace
