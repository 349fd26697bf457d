// Every item of the main window's menus and of the sequence document's menus chosen
// once on the sample, as a user would: each popup brought up to date first, the
// enabled items sent through the command routing, every dialog they open cancelled
// and every window they open closed again. Nothing may crash, hang, leave a window
// that cannot be closed, or be enabled with no target that takes it.
#include <iostream>
#include <set>

#include "app/viewers/close_frame.h"
#include "platform/ui/printing.h"
#include "road_fixture.h"
#include "tests/support/message_box_recorder.h"

namespace {

struct MenuEntry {
    QStringList path;
    UINT id = 0;
};

std::string PathText(const QStringList& path) {
    std::string text;
    for (const QString& part : path)
        text += (text.empty() ? "" : " > ") + part.toStdString();
    return text;
}

void Collect(const QList<QAction*>& actions, const QStringList& path, std::vector<MenuEntry>& entries) {
    for (QAction* action : actions) {
        // Hidden items (the unused recent-file entries) cannot be chosen.
        if (action->isSeparator() || !action->isVisible())
            continue;
        QStringList here = path;
        here.push_back(action->text());
        if (QMenu* menu = action->menu()) {
            emit menu->aboutToShow();
            Collect(menu->actions(), here, entries);
        } else if (action->data().toUInt() != 0) {
            entries.push_back({here, action->data().toUInt()});
        }
    }
}

// Commands that end the document or the program: chosen last, on their own.
const std::set<UINT> kLast = {ID_FILE_CLOSE, ID_APP_EXIT};

class MenuWalkTest : public RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        // A print goes to a file of the test's own, never to a printer.
        m_savedHook = SetPrintDialogHook([this](CPrintInfo& info) {
            info.m_strPdfPath = m_folder.File("walk.pdf").c_str();
            return TRUE;
        });
    }
    void TearDown() override {
        // What each item did, for the reader of a failure or of the log.
        std::cout << m_log << "disabled:\n";
        for (const std::string& name : m_disabled)
            std::cout << "  " << name << "\n";
        SetPrintDialogHook(m_savedHook);
        RoadFixture::TearDown();
    }

    std::vector<MenuEntry> Entries() const {
        std::vector<MenuEntry> entries;
        if (QMainWindow* window = MainWindow())
            Collect(window->menuBar()->actions(), {}, entries);
        return entries;
    }

    // Chooses the entry when it is enabled; then closes what it opened and brings the
    // sample back as the active document. FALSE when it was disabled.
    bool Choose(const MenuEntry& entry, bool tidy = true) {
        const std::string name = PathText(entry.path);
        QAction* action = MenuAction(entry.path);
        if (!action) {
            // The recent-file items take the files' names once a file was opened.
            m_log += "  (gone) " + name + "\n";
            return false;
        }
        if (!action->isEnabled()) {
            m_disabled.push_back(name);
            return false;
        }
        const std::vector<CMDIChildWnd*> before = Children();
        const int docsBefore = CountDocuments(DOC_KIND_ANY);
        const std::size_t boxesBefore = m_boxes.Calls().size();
        const BOOL handled = Command(entry.id);
        SettleEvents();
        const std::vector<std::string> closed = m_canceller.TakeClosed();
        std::string line = "  " + name + ":";
        if (!handled) {
            ADD_FAILURE() << name << " is enabled but no target takes it";
            line += " NOT HANDLED";
        }
        for (const std::string& title : closed)
            line += " [dialog \"" + title + "\" cancelled]";
        for (std::size_t i = boxesBefore; i < m_boxes.Calls().size(); ++i)
            line += " [message \"" + m_boxes.Calls()[i].text + "\"]";
        int opened = 0;
        for (CMDIChildWnd* child : Children())
            if (std::find(before.begin(), before.end(), child) == before.end()) {
                ++opened;
                line += " [window \"" + std::string(child->GetWindowText().c_str()) + "\"]";
            }
        if (CountDocuments(DOC_KIND_ANY) != docsBefore)
            line += " [documents " + std::to_string(docsBefore) + " -> " +
                    std::to_string(CountDocuments(DOC_KIND_ANY)) + "]";
        m_log += line + "\n";
        if (tidy)
            Tidy(before, name);
        return true;
    }

    // Closes the windows that are not in the list and the documents other than the
    // sample, reopens the sample when it went, and activates its window.
    void Tidy(const std::vector<CMDIChildWnd*>& keep, const std::string& name) {
        // One window's going may take others with it (the document's last window
        // closes the document): the list is read again after each.
        std::set<CMDIChildWnd*> tried;
        for (bool more = true; more;) {
            more = false;
            for (CMDIChildWnd* child : Children()) {
                // The placeholder has no close box: the user cannot close it.
                if (std::find(keep.begin(), keep.end(), child) != keep.end() || tried.count(child) ||
                    dynamic_cast<CCloseFrame*>(child))
                    continue;
                tried.insert(child);
                const std::string title(child->GetWindowText().c_str());
                child->SendMessage(WM_CLOSE);
                FlushDeferredDeletes();
                SettleEvents();
                const std::vector<CMDIChildWnd*> now = Children();
                EXPECT_EQ(std::find(now.begin(), now.end(), child), now.end())
                    << "the window \"" << title << "\" opened by " << name << " does not close";
                more = true;
                break;
            }
        }
        // A window may delete itself, or others, as it closes.
        std::vector<QPointer<QWidget>> tops;
        for (QWidget* top : QApplication::topLevelWidgets())
            tops.emplace_back(top);
        for (const QPointer<QWidget>& top : tops)
            if (top && top->isVisible() && top != MainWindow() && !m_tops.count(top.data())) {
                m_log += "    closing the top-level window \"" + top->windowTitle().toStdString() + "\"\n";
                top->close();
                FlushDeferredDeletes();
                SettleEvents();
                EXPECT_TRUE(!top || !top->isVisible()) << name << " left a window that cannot be closed";
            }
        for (int n = CountDocuments(DOC_KIND_ANY); n >= 1; --n)
            if (CTarnuDoc* doc = GetNthDocument(n, DOC_KIND_ANY); doc && doc != SampleDoc()) {
                doc->OnCloseDocument();
                FlushDeferredDeletes();
            }
        if (!SampleDoc()) {
            ASSERT_NE(m_app->OpenDocumentFile(Sample().c_str()), nullptr);
        }
        SettleEvents();
        std::vector<CMDIChildWnd*> children = Children();
        if (!children.empty())
            Activate(children.front());
        ChoosePrimers();
        if (m_home != 0) {
            ASSERT_TRUE(Command(m_home));
        }
    }

    // Both primers chosen (again, after a reset took them), the upper before the
    // lower so that the product analyses are enabled.
    void ChoosePrimers() {
        CSequenceDoc* doc = SampleDoc();
        ASSERT_NE(doc, nullptr);
        CSequenceDataPool& pool = *doc->GetPool();
        if (!pool.GetUpper()->GetCurrent().IsEmpty() && !pool.GetLower()->GetCurrent().IsEmpty())
            return;
        const LONG position = pool.m_currentPosition;
        doc->SetCurrentPosition(120, nullptr);
        ASSERT_TRUE(Command(ID_SELECT_UPPER))
            << "active: " << (Main()->MDIGetActive() ? Main()->MDIGetActive()->GetWindowText().c_str() : "none");
        doc->SetCurrentPosition(420, nullptr);
        ASSERT_TRUE(Command(ID_SELECT_LOWER));
        doc->SetCurrentPosition(position, nullptr);
        ASSERT_FALSE(pool.GetUpper()->GetCurrent().IsEmpty());
        ASSERT_FALSE(pool.GetLower()->GetCurrent().IsEmpty());
    }

    void RememberTopLevels() {
        m_tops.clear();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                m_tops.insert(top);
    }

    void Walk(const char* what) {
        m_log += std::string(what) + "\n";
        std::vector<MenuEntry> last;
        for (const MenuEntry& entry : Entries()) {
            if (kLast.count(entry.id)) {
                last.push_back(entry);
                continue;
            }
            Choose(entry);
            if (HasFatalFailure())
                return;
        }
        for (const MenuEntry& entry : last)
            if (entry.id != ID_APP_EXIT)
                Choose(entry);
    }

    // The command whose window is made the active one before each item (0: the
    // document's first window), so that the items also go through its view.
    UINT m_home = 0;
    PrintDialogHook m_savedHook;
    MessageBoxRecorder m_boxes;
    ModalCanceller m_canceller;
    std::set<QWidget*> m_tops;
    std::vector<std::string> m_disabled;
    std::string m_log;
};

TEST_F(MenuWalkTest, EveryCommandOfTheMenusRunsAndItsWindowsClose) {
    // First the main window's own menu, with no document open.
    ASSERT_TRUE(Start({}));
    ASSERT_NE(Main(), nullptr);
    RememberTopLevels();
    ASSERT_EQ(CountDocuments(DOC_KIND_ANY), 0);
    m_log += "main window\n";
    for (const MenuEntry& entry : Entries()) {
        if (kLast.count(entry.id))
            continue;
        const std::vector<CMDIChildWnd*> none;
        if (Choose(entry, false)) {
            for (CMDIChildWnd* child : Children()) {
                child->SendMessage(WM_CLOSE);
                FlushDeferredDeletes();
            }
            for (int n = CountDocuments(DOC_KIND_ANY); n >= 1; --n)
                GetNthDocument(n, DOC_KIND_ANY)->OnCloseDocument();
            FlushDeferredDeletes();
            SettleEvents();
        }
    }
    EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 0);

    // Then the sequence document's, on the sample with both primers chosen so that
    // the primer analyses are enabled.
    ASSERT_NE(m_app->OpenDocumentFile(Sample().c_str()), nullptr);
    SettleEvents();
    CSequenceDoc* doc = SampleDoc();
    ASSERT_NE(doc, nullptr);
    ASSERT_FALSE(Children().empty());
    Activate(Children().front());
    ChoosePrimers();
    Walk("sequence document");
    if (HasFatalFailure())
        return;
    // Again with each analysis window the active one.
    for (const UINT home : {ID_INFO_CURRENT, ID_DUPLEX_CURRENT, ID_HAIRPIN_CURRENT, ID_COMP_CURRENT, ID_FPS_UPPER,
                            ID_PCR, ID_LCR, ID_HYBR_TIME, ID_CONCENTRATIONS}) {
        m_home = home;
        std::string titles;
        for (const std::string& title : ChildTitles())
            titles += " \"" + title + "\"";
        ASSERT_TRUE(Command(home)) << "windows:" << titles << "; active: "
                                   << (Main()->MDIGetActive() ? Main()->MDIGetActive()->GetWindowText().c_str()
                                                              : "none");
        ASSERT_NE(Main()->MDIGetActive(), nullptr);
        Walk(("sequence document with the window of " + std::to_string(home) + " active").c_str());
        if (HasFatalFailure())
            return;
    }
    m_home = 0;
    if (!SampleDoc()) {
        ASSERT_NE(m_app->OpenDocumentFile(Sample().c_str()), nullptr);
    }
    SettleEvents();

    // Exit ends the program, with its work saved.
    QAction* exit = nullptr;
    for (const MenuEntry& entry : Entries())
        if (entry.id == ID_APP_EXIT)
            exit = MenuAction(entry.path);
    ASSERT_NE(exit, nullptr);
    ASSERT_TRUE(exit->isEnabled());
    Command(ID_APP_EXIT);
    FlushDeferredDeletes();
    SettleEvents();
    EXPECT_TRUE(m_app->m_pMainWnd == nullptr || !m_app->m_pMainWnd->IsWindowVisible());
    EXPECT_TRUE(std::filesystem::exists(m_folder.File("Documents/Saved Work.wrk")));
}

}  // namespace
