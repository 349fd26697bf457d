#pragma once
// The program as a person who has just installed it meets it: the application object
// started as main() starts it, on the shipped sample, in a temporary home folder (so
// the settings file and the automatic work file are the test's own), with the real
// sequence documents and analysis windows registered. Modal dialogs that a step does
// not answer itself are cancelled, so a walk through the menus never hangs.
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "search/search_windows.h"

#include <gtest/gtest.h>

#include "analyses/analysis_windows.h"
#include "app/documents/document_list.h"
#include "app/documents/sequence_doc.h"
#include "app/documents/tarnu_doc.h"
#include "app/reports/report_writer.h"
#include "app/shell/main_frame.h"
#include "app/shell/tarnu_app.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/doc_viewer.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/message_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/mdi_child_wnd.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/home_folder.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

// Runs of blanks as one space, so that texts laid out differently compare.
inline std::string Squeezed(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

class RoadApp : public CTarnuApp {
protected:
    BOOL IsShiftHeld() override { return FALSE; }
};

// Cancels every modal dialog that stays open for a moment while it lives, and
// keeps the titles of what it closed.
class ModalCanceller {
public:
    ModalCanceller() {
        m_timer.setInterval(30);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { CancelOpenDialog(); });
        m_timer.start();
    }
    ModalCanceller(const ModalCanceller&) = delete;
    ModalCanceller& operator=(const ModalCanceller&) = delete;

    std::vector<std::string> TakeClosed() { return std::exchange(m_closed, {}); }

private:
    void CancelOpenDialog() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        m_closed.push_back(modal->windowTitle().toStdString());
        if (auto* dialog = dynamic_cast<CDialog*>(CWnd::FromWidget(modal))) {
            dialog->EndDialog(IDCANCEL);
        } else if (auto* qtDialog = qobject_cast<QDialog*>(modal)) {
            qtDialog->reject();
        } else {
            modal->close();
        }
    }

    QTimer m_timer;
    std::vector<std::string> m_closed;
};

class RoadFixture : public ::testing::Test {
protected:
    static constexpr const char* kSampleName = "sample.seq";

    void SetUp() override {
        ClearPendingQuit();
        std::filesystem::create_directories(m_folder.File("Documents"));
        RegisterSequenceDocuments();
        RegisterAnalysisWindows();
        RegisterSearchWindows();
        std::filesystem::copy_file(TARNU_SOURCE_DATA_DIR "/SAMPLES/sample.seq", Sample());
    }
    void TearDown() override {
        if (m_app)
            End();
    }

    std::string Sample() const { return m_folder.File(kSampleName); }

    // Starts the program as main() does, with the arguments after its name.
    BOOL Start(std::vector<std::string> args) {
        m_app = std::make_unique<RoadApp>();
        m_args.GiveTo(*m_app, std::move(args));
        const BOOL started = m_app->InitInstance();
        SettleEvents();
        return started;
    }
    // Quits as the main window's close does (the work is saved), then the exit.
    void End() {
        EndProgram(m_app);
        ClearPendingQuit();
    }

    // Quits with the work saved, then starts again with no file named: the saved work
    // is loaded.
    void QuitAndStartAgainWithTheSavedWork() {
        Settings().m_loadProgramState = 1;
        Settings().m_saveProgramState = 1;
        MarkGroupModified(SG_GENERAL);
        End();
        ASSERT_TRUE(std::filesystem::exists(m_folder.File("Documents/Saved Work.wrk")));
        ASSERT_TRUE(Start({}));
    }

    CMainFrame* Main() const { return m_app ? dynamic_cast<CMainFrame*>(m_app->m_pMainWnd) : nullptr; }
    QMainWindow* MainWindow() const { return MainWindowOf(Main()); }
    CParameters& Settings() { return *GetGlobalParameters(); }
    // The command as a menu item or its key sends it: routed from the main window
    // through the active window, its document, the frames and the application.
    // FALSE when no target takes it.
    BOOL Command(UINT id) {
        const BOOL handled = Main() && Main()->OnCmdMsg(id, nullptr);
        SettleEvents();
        return handled;
    }

    // The sequence document open on the sample, or nullptr.
    CSequenceDoc* SampleDoc() const {
        for (int n = 1; n <= CountDocuments(DOC_KIND_ANY); ++n)
            if (auto* doc = dynamic_cast<CSequenceDoc*>(GetNthDocument(n, DOC_KIND_ANY));
                doc && std::filesystem::path(doc->GetPathName().c_str()).filename() == kSampleName)
                return doc;
        return nullptr;
    }

    // The document's child windows (its placeholder or its analysis windows).
    std::vector<CMDIChildWnd*> Children() const {
        std::vector<CMDIChildWnd*> children;
        if (QMdiArea* area = Main() ? Main()->GetMDIClient() : nullptr)
            for (QMdiSubWindow* sub : area->subWindowList()) {
                for (QWidget* widget : sub->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromWidget(widget))) {
                        children.push_back(child);
                        break;
                    }
            }
        return children;
    }
    std::vector<std::string> ChildTitles() const {
        std::vector<std::string> titles;
        for (CMDIChildWnd* child : Children())
            titles.emplace_back(child->GetWindowText().c_str());
        return titles;
    }

    // Makes the window of the viewer (or the document's placeholder) the active one,
    // as a click on it does, so the menus route to its document.
    void Activate(CWnd* frame) {
        if (frame && Main())
            Main()->MDIActivate(frame);
        SettleEvents();
    }
    static CWnd* FrameOf(CTarnuDoc* doc, ViewerType type) {
        CDocViewer* viewer = doc ? doc->FindViewer(type) : nullptr;
        return viewer ? viewer->GetFrame() : nullptr;
    }

    // The action at the path of menu-bar texts, each popup brought up to date on the
    // way as when the user opens it; nullptr when there is none.
    QAction* MenuAction(const QStringList& path) const {
        QMainWindow* window = MainWindow();
        return window ? MenuPath(window, path) : nullptr;
    }

    // The block the viewer writes into a report, written on its own.
    std::string Block(CDocViewer& viewer, const std::string& name) {
        const std::string path = m_folder.File(name + ".block");
        {
            CReportWriter writer(path.c_str(), TRUE);
            viewer.Report(writer);
            writer.Close();
        }
        return ReadFileBytes(path);
    }

    TempFolder m_folder;
    HomeFolder m_home{m_folder.Path().string()};
    ProgramArguments m_args;
    std::unique_ptr<RoadApp> m_app;
};
