// The documents folder as the XDG user directories name it, and files dropped on a
// window.
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "platform/ui/printing.h"
#include "platform/ui/shell.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/home_folder.h"
#include "tests/support/temp_folder.h"

namespace {

// Gives each test a home folder of its own inside a temporary folder. m_home is reset in TearDown,
// before m_folder is destroyed, so the home setting does not outlast the folder it points to.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override { m_home.emplace(m_folder.Path()); }
    void TearDown() override { m_home.reset(); }

    TempFolder m_folder;
    std::optional<HomeFolder> m_home;
};

TEST_F(ShellTest, TheDocumentsFolderIsMadeOnlyWhenAskedFor) {
    const std::string expected = m_folder.File("Documents");
    // Asking with FALSE must not touch the disk: a missing folder gives an empty text and stays
    // missing.
    EXPECT_EQ(GetDocumentsFolder(FALSE), "");
    EXPECT_FALSE(std::filesystem::exists(expected));
    EXPECT_EQ(GetDocumentsFolder(TRUE), expected.c_str());
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    // Once the folder exists, FALSE finds it as well.
    EXPECT_EQ(GetDocumentsFolder(FALSE), expected.c_str());
}

TEST_F(ShellTest, ThePrintFileOfAFreshAccountGoesToADocumentsFolderMadeForIt) {
    const std::string documents = m_folder.File("Documents");
    ASSERT_FALSE(std::filesystem::exists(documents));
    // The ending is added to the full name, so beta.seq becomes beta.seq.pdf and keeps its own
    // extension.
    EXPECT_EQ(ProposedPrintFile("beta.seq"), (documents + "/beta.seq.pdf").c_str());
    EXPECT_TRUE(std::filesystem::is_directory(documents));
    // A documents folder that cannot be made (a file is in its way): the home folder.
    std::filesystem::remove(documents);
    // A plain file with the folder's name stops the directory from being created. The temporary
    // stream closes at the end of the statement, so the file is there before the next call.
    std::ofstream(documents) << "in the way";
    EXPECT_EQ(ProposedPrintFile("beta.seq"), m_folder.File("beta.seq.pdf").c_str());
}

TEST_F(ShellTest, TheUserDirectoriesFileNamesTheFolder) {
    std::filesystem::create_directories(m_folder.File("config"));
    // $HOME inside the value has to be expanded, here to the temporary folder, which turns the
    // entry into its Papers folder.
    std::ofstream(m_folder.File("config/user-dirs.dirs")) << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    EXPECT_EQ(GetDocumentsFolder(TRUE), m_folder.File("Papers").c_str());
}

TEST_F(ShellTest, DroppedFilesReachTheHandlerInOrder) {
    CallLog log;
    ProbeApp app(log);
    ProbeFrame* frame = OpenProbeMainFrame(app, log);
    ASSERT_NE(frame, nullptr);
    std::vector<CString> dropped;
    // The handler writes to a local by reference, so it must be taken off before the test ends, as
    // the null handler does further down.
    DragAcceptFiles(*frame, [&](const std::vector<CString>& paths) { dropped = paths; });
    QWidget* widget = frame->GetWidget();
    EXPECT_TRUE(widget->acceptDrops());
    // Qt hands a drop on only during a real drag, so the window's filter gets it here.
    QObject* filter = widget->findChild<QObject*>("tarnu-drop-filter");
    ASSERT_NE(filter, nullptr);

    QMimeData data;
    // Two local files stand around a web address. The address is dropped, the order of the others
    // is kept, and the space in the last name must arrive unescaped.
    data.setUrls(
        {QUrl::fromLocalFile("/work/a.seq"), QUrl("https://example.org/b.seq"), QUrl::fromLocalFile("/work/c b.ami")});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    filter->eventFilter(widget, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(dropped, (std::vector<CString>{"/work/a.seq", "/work/c b.ami"}));

    // Text alone is refused.
    dropped.clear();
    QMimeData text;
    text.setText("ACGT");
    QDropEvent refused(QPointF(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    filter->eventFilter(widget, &refused);
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_TRUE(dropped.empty());

    // A null handler turns dropping off. The filter is looked for right afterwards with no pass of
    // the event loop, so it has to be gone at once.
    DragAcceptFiles(*frame, nullptr);
    EXPECT_FALSE(widget->acceptDrops());
    EXPECT_EQ(widget->findChild<QObject*>("tarnu-drop-filter"), nullptr);
    frame->DestroyWindow();
    FlushDeferredDeletes();
}

}  // namespace
