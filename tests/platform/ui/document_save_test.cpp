/*
 * Checks how documents kept in files are saved and closed, by driving commands, window messages
 * and the file dialog and then looking at the bytes on disk, the message boxes shown and which
 * documents are still open. NoteDoc saves a fixed text of its own instead of what it loaded, so a
 * file holding "new contents of the note" shows that a save reached the disk. Answers to message
 * boxes are queued, and file dialog handlers installed, before the call that needs them, because
 * that call does not return until the question is settled. The parameterised tests run one body
 * over a table of failures or of answers.
 */
#include <QFileDialog>
#include <QPointer>
#include <string>

#include <gtest/gtest.h>

#include "file_doc_fixture.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/recent_file_list.h"
#include "tests/support/file_dialog_driver.h"
#include "tests/support/message_box_recorder.h"

// The fixture header only declares the dynamic creation of these classes. RUNTIME_CLASS in
// FileDocTest::SetUp needs the definitions, which must appear in one source file of the program.
IMPLEMENT_DYNCREATE(NoteDoc, CDocument)
IMPLEMENT_DYNCREATE(NoteView, CView)

namespace {

using DocumentSaveTest = FileDocTest;

TEST_F(DocumentSaveTest, SaveWritesThroughSerializeClearsTheFlagAndEntersTheRecentFiles) {
    const std::string path = m_folder.Write("note.seq", "old");
    NoteDoc* doc = OpenNote(path);
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    MessageBoxRecorder boxes;
    m_main->OnCmdMsg(ID_FILE_SAVE);
    EXPECT_EQ(ReadFileBytes(path), "new contents of the note");
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(boxes.Calls().empty());
    // FolderNames leaves out the settings file, so a temporary file left over from the save would
    // show up here as a second name.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"note.seq"});
    ASSERT_NE(m_app.GetRecentFileList(), nullptr);
    EXPECT_EQ((*m_app.GetRecentFileList())[0], path.c_str());
}

// One way for a save to fail. Either failure makes Serialize throw after half of the text, or
// missingFolder aims the save at a folder that does not exist; cause is a fragment the message
// must contain.
struct FailedSaveCase {
    const char* what;
    NoteDoc::Failure failure;
    bool missingFolder;
    const char* cause;
};

class FailedSaveTest : public DocumentSaveTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSaveTest, LeavesTheOldFileAsItWasAndTellsTheUser) {
    const FailedSaveCase& c = GetParam();
    const std::string path = m_folder.Write("note.seq", "the old file");
    NoteDoc* doc = OpenNote(path);
    ASSERT_NE(doc, nullptr);
    // Set after opening, though loading would not trip over it: Serialize returns before the
    // failure checks unless the archive is storing.
    doc->m_failure = c.failure;
    doc->SetModifiedFlag();
    // Nothing creates the folder "gone", so this target cannot be opened for writing, while
    // note.seq still exists to be compared afterwards.
    const std::string target = c.missingFolder ? m_folder.File("gone/note.seq") : path;
    MessageBoxRecorder boxes;
    // Called directly and not through the save command, so that the test can choose the path and
    // see the result.
    EXPECT_FALSE(doc->DoSave(target.c_str()));

    // In the two throwing cases 12 of the 24 characters, "new contents", have already gone into
    // the archive. The old bytes must survive that.
    EXPECT_EQ(ReadFileBytes(path), "the old file");
    // No half-written file is left beside it.
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"note.seq"});
    ASSERT_EQ(boxes.Calls().size(), 1u);
    // A search backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with this prefix.
    EXPECT_EQ(boxes.LastText().rfind("Failed to save document.\n\n", 0), 0u) << boxes.LastText();
    EXPECT_NE(boxes.LastText().find(c.cause), std::string::npos) << boxes.LastText();
    // The flag has to survive a failed save, or closing the document would drop the changes
    // without a question. The path must likewise stay on the old file, which matters in the
    // NoFolder case, where the target differs.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), path.c_str());
}

// The last argument turns what into the test's name, so the names must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Ways, FailedSaveTest,
    ::testing::Values(FailedSaveCase{"FileError", NoteDoc::Failure::fileError, false, "the disk is full"},
                      FailedSaveCase{"ArchiveError", NoteDoc::Failure::archiveError, false, "unexpected format"},
                      FailedSaveCase{"NoFolder", NoteDoc::Failure::none, true, "not found"}),
    [](const auto& info) { return std::string(info.param.what); });

// An answer to the save question with its outcome: whether document and frame survive, and what
// the file then holds.
struct CloseCase {
    const char* what;
    int answer;
    bool staysOpen;
    const char* fileAfter;
};

class CloseChangedTest : public DocumentSaveTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseChangedTest, ClosingItsWindowAsksAndCancelKeepsItOpen) {
    const CloseCase& c = GetParam();
    const std::string path = m_folder.Write("note.seq", "old");
    for (const bool byCommand : {false, true}) {
        SCOPED_TRACE(byCommand ? "Close command" : "window closed");
        // The Yes case leaves the new contents in the file after the first pass, so the old ones
        // are put back before the second.
        m_folder.Write("note.seq", "old");
        NoteDoc* doc = OpenNote(path);
        ASSERT_NE(doc, nullptr);
        // A QPointer turns null when Qt deletes the widget, so it can be asked about the frame
        // after the frame is gone.
        QPointer<QWidget> frame = FrameOf(doc)->GetWidget();
        doc->SetModifiedFlag();
        MessageBoxRecorder boxes;
        boxes.QueueAnswer(c.answer);
        if (byCommand)
            m_main->OnCmdMsg(ID_FILE_CLOSE);
        else
            FrameOf(doc)->SendMessage(WM_CLOSE);
        // Widgets are deleted through posted events. Without this the QPointer would still be set
        // after a successful close.
        FlushDeferredDeletes();

        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, "Save changes to " + path + "?");
        // The mask strips the icon and default-button bits and leaves the set of buttons.
        EXPECT_EQ(boxes.Calls()[0].type & MB_TYPEMASK, MB_YESNOCANCEL);
        // The document may already be deleted here; IsOpen only compares the pointer with the
        // template's list and does not follow it.
        EXPECT_EQ(IsOpen(doc), c.staysOpen);
        EXPECT_EQ(!frame.isNull(), c.staysOpen);
        EXPECT_EQ(ReadFileBytes(path), c.fileAfter);
        // Only the Cancel case gets here. The document is closed by hand, with its flag cleared,
        // so that the second pass starts without it.
        if (IsOpen(doc)) {
            EXPECT_TRUE(doc->IsModified());
            doc->SetModifiedFlag(FALSE);
            doc->OnCloseDocument();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, CloseChangedTest,
                         ::testing::Values(CloseCase{"Cancel", IDCANCEL, true, "old"},
                                           CloseCase{"No", IDNO, false, "old"},
                                           CloseCase{"Yes", IDYES, false, "new contents of the note"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(DocumentSaveTest, AnUnchangedDocumentClosesWithoutAsking) {
    NoteDoc* doc = OpenNote(m_folder.Write("note.seq", "old"));
    ASSERT_NE(doc, nullptr);
    MessageBoxRecorder boxes;
    FrameOf(doc)->SendMessage(WM_CLOSE);
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_FALSE(IsOpen(doc));
}

TEST_F(DocumentSaveTest, YesWithAFailingSaveKeepsTheDocumentOpen) {
    const std::string path = m_folder.Write("note.seq", "old");
    NoteDoc* doc = OpenNote(path);
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    // The failure strikes inside the save that the answer Yes starts, so one close request leads
    // to two boxes: first the question, then the report of the failure.
    doc->m_failure = NoteDoc::Failure::fileError;
    MessageBoxRecorder boxes;
    boxes.QueueAnswer(IDYES);
    FrameOf(doc)->SendMessage(WM_CLOSE);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[1].text.rfind("Failed to save document.", 0), 0u);
    // Closing now would lose changes that did not reach the disk, so the failed save has to stop
    // the close just as Cancel does.
    EXPECT_TRUE(IsOpen(doc));
    EXPECT_EQ(ReadFileBytes(path), "old");
}

TEST_F(DocumentSaveTest, ClosingTheMainWindowAsksForEachChangedDocumentAndCancelKeepsEverything) {
    NoteDoc* changed = OpenNote(m_folder.Write("a.seq", "a"));
    NoteDoc* unchanged = OpenNote(m_folder.Write("b.seq", "b"));
    NoteDoc* alsoChanged = OpenNote(m_folder.Write("c.seq", "c"));
    ASSERT_TRUE(changed && unchanged && alsoChanged);
    changed->SetModifiedFlag();
    alsoChanged->SetModifiedFlag();
    {
        MessageBoxRecorder boxes;
        // No for a.seq and Cancel for c.seq. The first answer must not close a.seq yet, because
        // the later Cancel calls off the whole close; b.seq is unchanged and raises no question.
        boxes.QueueAnswer(IDNO);
        boxes.QueueAnswer(IDCANCEL);
        m_main->SendMessage(WM_CLOSE);
        ASSERT_EQ(boxes.Calls().size(), 2u);
        EXPECT_NE(boxes.Calls()[0].text.find("a.seq"), std::string::npos);
        EXPECT_NE(boxes.Calls()[1].text.find("c.seq"), std::string::npos);
        EXPECT_NE(m_app.m_pMainWnd->GetWidget(), nullptr);
        EXPECT_TRUE(IsOpen(changed) && IsOpen(unchanged) && IsOpen(alsoChanged));
    }
    {
        // Quitting goes the same way; with No to both everything closes.
        MessageBoxRecorder boxes;
        boxes.QueueAnswer(IDNO);
        boxes.QueueAnswer(IDNO);
        m_app.OnCmdMsg(ID_APP_EXIT);
        // Both documents are still marked as changed after the cancelled attempt, so both
        // questions come again.
        EXPECT_EQ(boxes.Calls().size(), 2u);
        EXPECT_EQ(OpenDocCount(), 0);
        EXPECT_NE(std::find(m_log.begin(), m_log.end(), "frame destroy"), m_log.end());
    }
    // TearDown destroys whatever window m_pMainWnd still names, and this frame has already been
    // destroyed by the exit.
    m_app.m_pMainWnd = nullptr;
}

TEST_F(DocumentSaveTest, SaveOfANewDocumentAsksForTheNameProposingItsTitleAndExtension) {
    NoteDoc* doc = NewNote();
    ASSERT_NE(doc, nullptr);
    doc->SetModifiedFlag();
    // Typed without an extension on purpose, so that the saved path shows whether ".seq" was
    // added.
    const std::string chosen = m_folder.File("chosen");
    QString title, proposed;
    QStringList filters;
    // Installed before DoFileSave, which stays inside the dialog until it is accepted. The handler
    // copies the dialog's texts out, since the dialog cannot be examined once the call has
    // returned.
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        title = dialog.windowTitle();
        proposed = FileNameEdit(dialog)->text();
        filters = dialog.nameFilters();
        TypeNameAndAccept(dialog, chosen);
    });
    MessageBoxRecorder boxes;
    EXPECT_TRUE(doc->DoFileSave());
    EXPECT_EQ(title.toStdString(), "Save As");
    // The default title is the template's document name and a number.
    EXPECT_EQ(proposed.toStdString(), "NewSequence1.seq");
    // The filter names show as written; Qt filters by the patterns after them.
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].startsWith("Nucleic Acid Files (*.seq) ("));
    EXPECT_TRUE(filters[1].startsWith("All Files (*.*) ("));
    // The template's extension is added to a name typed without one.
    EXPECT_EQ(doc->GetPathName(), (chosen + ".seq").c_str());
    EXPECT_EQ(doc->GetTitle(), "chosen.seq");
    ASSERT_NE(m_app.GetRecentFileList(), nullptr);
    EXPECT_EQ((*m_app.GetRecentFileList())[0], (chosen + ".seq").c_str());
    EXPECT_EQ(ReadFileBytes(chosen + ".seq"), "new contents of the note");
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(DocumentSaveTest, SaveAsOverAnExistingFileAsksAndNoKeepsTheFile) {
    const std::string other = m_folder.Write("other.seq", "keep me");
    NoteDoc* doc = OpenNote(m_folder.Write("note.seq", "old"));
    ASSERT_NE(doc, nullptr);
    MessageBoxRecorder boxes;
    boxes.QueueAnswer(IDNO);
    // Starts as false, so the test also fails if the dialog does not open at all.
    bool stillOpen = false;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        TypeNameAndAccept(dialog, other);
        // Answering No should lead back to the dialog, which can only be observed from in here.
        // The reject that follows ends the dialog and lets the command return.
        stillOpen = dialog.isVisible();
        dialog.reject();
    });
    m_main->OnCmdMsg(ID_FILE_SAVE_AS);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].text, other + " already exists.\nDo you want to replace it?");
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(ReadFileBytes(other), "keep me");
    EXPECT_EQ(ReadFileBytes(m_folder.File("note.seq")), "old");
}

}  // namespace
