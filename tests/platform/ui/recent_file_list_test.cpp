/*
 * Checks a list of recently used paths at three levels: its order and size alone, its trip through
 * the profile, and its entries in the File menu of a running application. The plain tests build a
 * list directly and compare its slots, front first. The menu tests open real files through the
 * application, read the File popup as it would show, and trigger its entries. The profile is
 * reached through one program-wide pointer, so a test that swaps it has to put the old one back.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "file_doc_fixture.h"
#include "platform/core/profile.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/recent_file_list.h"
#include "tests/support/message_box_recorder.h"

namespace {

// Copies the empty slots too, so an expected vector is as long as the list's capacity: two adds to
// a list of three read as {"/b", "/a", ""}.
std::vector<std::string> Entries(const CRecentFileList& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i)
        names.push_back(list[i].str());
    return names;
}

// The name in what becomes the suffix of the test's name, so it must be unique within the suite
// and made of letters and digits.
struct AddCase {
    const char* what;
    std::vector<std::string> adds;
    std::vector<std::string> expected;
};

class RecentFileAddTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(RecentFileAddTest, PutsThePathAtTheFront) {
    // The last argument is the capacity. With three slots, the fourth add in OldestDropsOff pushes
    // "/a" out and leaves "/d", "/c", "/b".
    CRecentFileList list(0, "Recent File List", "File%d", 3);
    for (const std::string& path : GetParam().adds)
        list.Add(path.c_str());
    EXPECT_EQ(Entries(list), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFileAddTest,
    ::testing::Values(AddCase{"Fills", {"/a", "/b"}, {"/b", "/a", ""}},
                      AddCase{"OldestDropsOff", {"/a", "/b", "/c", "/d"}, {"/d", "/c", "/b"}},
                      AddCase{"SamePathMovesUpAndStaysOnce", {"/a", "/b", "/c", "/a"}, {"/a", "/c", "/b"}},
                      AddCase{"FrontStaysFront", {"/a", "/b", "/b"}, {"/b", "/a", ""}},
                      // Texts are compared exactly, so an open-mode list kept beside
                      // it moves the same way.
                      AddCase{"CaseCounts", {"/a", "/A"}, {"/A", "/a", ""}},
                      AddCase{"EmptyIgnored", {"/a", ""}, {"/a", "", ""}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(RecentFileListTest, RemoveMovesTheLaterEntriesUp) {
    CRecentFileList list(0, "Recent File List", "File%d", 4);
    for (const char* path : {"/a", "/b", "/c"})
        list.Add(path);
    // The adds left "/c", "/b", "/a" and an empty slot, so index 1 is "/b". The gap closes and the
    // list keeps its four slots.
    list.Remove(1);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/c", "/a", "", ""}));
    // Index 7 lies outside the four slots, and such a call must leave the list as it is.
    list.Remove(7);
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"/c", "/a", "", ""}));
}

TEST(RecentFileListTest, MenuTextsNumberTheEntriesDoubleAmpersandsAndShortenLongPaths) {
    // The final 30 limits the length of a shown path. The first path has 54 characters and is cut
    // to its first folder and file name, while the 13 characters of the second stay whole.
    // Doubling the ampersand keeps the menu from taking it as a shortcut mark.
    CRecentFileList list(0, "Recent File List", "File%d", 2, 30);
    list.Add("/home/user/work/a very long folder name/deeper/seq.seq");
    list.Add("/data/R&D.seq");
    EXPECT_EQ(list.GetDisplayName(0), "&1 /data/R&&D.seq");
    EXPECT_EQ(list.GetDisplayName(1), "&2 /home/.../seq.seq");
}

TEST(RecentFileListTest, ListSurvivesTheProfileAndAShorterListLeavesNoOldEntries) {
    TempFolder folder;
    CProfile profile;
    profile.SetProfileFile(folder.File("tarnu.conf").c_str());
    // The list finds its profile through this program-wide pointer, so the old value is kept for
    // the end of the test.
    CProfile* previous = AfxGetProfile();
    AfxSetProfile(&profile);
    {
        CRecentFileList list(0, "Recent File List", "File%d", 3);
        for (const char* path : {"/a", "/b", "/c"})
            list.Add(path);
        list.WriteList();
        // Each call takes the front entry: "/c", "/b", "/a" becomes "/b", "/a" and then "/a". The
        // second WriteList therefore has one path to store where the first stored three.
        list.Remove(0);
        list.Remove(0);
        list.WriteList();
    }
    CRecentFileList read(0, "Recent File List", "File%d", 3);
    read.ReadList();
    EXPECT_EQ(Entries(read), (std::vector<std::string>{"/a", "", ""}));
    // Getting the default back shows that the key is gone, not merely set to an empty text.
    EXPECT_EQ(profile.GetProfileString("Recent File List", "File2", "none"), "none");
    // The profile is a local object, so the pointer must stop referring to it before the test
    // returns.
    AfxSetProfile(previous);
}

class RecentFileMenuTest : public FileDocTest {
protected:
    // The same menu serves the main frame and the document template, so the File popup reads alike
    // whether or not a document is open. The item with ID_FILE_MRU_FILE1 marks the place where the
    // entries go.
    void RegisterMenus() override {
        const MenuResource menu = {{"&File",
                                    0,
                                    {{"&Open...", ID_FILE_OPEN, {}},
                                     {},
                                     {"Recent File", ID_FILE_MRU_FILE1, {}},
                                     {},
                                     {"E&xit", ID_APP_EXIT, {}}}}};
        RegisterMenuResource(kTestFrameMenu, menu);
        RegisterMenuResource(kNoteTemplate, menu);
    }

    // The File popup's visible items as they show.
    std::string FileItems() {
        QMainWindow* window = MainWindowOf(m_main);
        for (QAction* top : window->menuBar()->actions()) {
            if (top->text() != "&File" || !top->menu())
                continue;
            // No popup is opened here, so the signal that Qt sends before showing one is emitted
            // by hand, and the items are read after its handlers ran.
            emit top->menu()->aboutToShow();
            QStringList items;
            for (QAction* action : top->menu()->actions())
                if (action->isVisible() && !action->isSeparator())
                    items << action->text() + (action->isEnabled() ? "" : " (off)");
            return items.join(" | ").toStdString();
        }
        return {};
    }
    static std::string Join(const QStringList& items) { return items.join(" | ").toStdString(); }
    // Matches the whole text, number prefix included, and skips hidden items. It does not emit
    // aboutToShow, so it sees the items as they were last updated.
    QAction* FileItem(const QString& text) {
        for (QAction* top : MainWindowOf(m_main)->menuBar()->actions())
            if (top->menu())
                for (QAction* action : top->menu()->actions())
                    if (action->text() == text && action->isVisible())
                        return action;
        return nullptr;
    }
};

TEST_F(RecentFileMenuTest, EntriesShowInPlaceOfTheFirstItemAndFollowOpens) {
    // With an empty list the placeholder keeps its own text and is disabled.
    EXPECT_EQ(FileItems(), Join(QStringList{"&Open... (off)", "Recent File (off)", "E&xit"}));

    const std::string a = m_folder.Write("a.seq", "a");
    const std::string b = m_folder.Write("b.seq", "b");
    ASSERT_NE(m_app.OpenDocumentFile(a.c_str()), nullptr);
    ASSERT_NE(m_app.OpenDocumentFile(b.c_str()), nullptr);
    // The document's own menu is shown now; it has the entries too.
    const QString one = QString::fromStdString("&1 " + b);
    const QString two = QString::fromStdString("&2 " + a);
    EXPECT_EQ(FileItems(), Join(QStringList{"&Open... (off)", one, two, "E&xit"}));

    // Choosing an entry opens it (here: activates it) and moves it to the front.
    m_app.CloseAllDocuments(FALSE);
    // The entry for a.seq still has number 2, because closing the documents does not reorder the
    // list.
    QAction* second = FileItem(two);
    ASSERT_NE(second, nullptr);
    second->trigger();
    EXPECT_EQ(OpenDocCount(), 1);
    EXPECT_EQ(FileItems(), Join(QStringList{"&Open... (off)", QString::fromStdString("&1 " + a),
                                            QString::fromStdString("&2 " + b), "E&xit"}));
    m_app.CloseAllDocuments(FALSE);

    // A file that has gone leaves the list when its entry is chosen.
    std::filesystem::remove(b);
    MessageBoxRecorder boxes;
    QAction* gone = FileItem(QString::fromStdString("&2 " + b));
    ASSERT_NE(gone, nullptr);
    gone->trigger();
    // All documents were closed before the choice, so a count of zero means the missing file
    // opened nothing.
    EXPECT_EQ(OpenDocCount(), 0);
    EXPECT_EQ(FileItems(), Join(QStringList{"&Open... (off)", QString::fromStdString("&1 " + a), "E&xit"}));

    // The list is kept in the profile at exit.
    m_app.ExitInstance();
    EXPECT_EQ(m_app.GetProfileString("Recent File List", "File1", ""), a.c_str());
    EXPECT_EQ(m_app.GetProfileString("Recent File List", "File2", "none"), "none");
}

}  // namespace
