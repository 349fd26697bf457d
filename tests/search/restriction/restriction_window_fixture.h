#pragma once
// The program's restriction windows on the sample sequence: a main window whose
// timers reach the documents through the hub (as the main frame's do), the global
// settings on their defaults with the shipped enzyme list, and the search layer's
// windows registered.
#include <QApplication>
#include <QCoreApplication>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/shell/app_ids.h"
#include "app/shell/application_hub.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/doc_viewer.h"
#include "app/shell/notifier.h"
#include "app/shell/notify_codes.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/tarnu_doc_manager.h"
#include "chemistry/records/restriction_results.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/profile.h"
#include "platform/ui/dialog.h"
#include "search/search_windows.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

class TimerFrame : public ProbeFrame {
public:
    TimerFrame(CallLog& log, CNotifier& hub) : ProbeFrame(log), m_hub(hub) {}
    void OnTimer(UINT_PTR nIDEvent) override {
        KillTimer(nIDEvent);
        m_hub.Notify(static_cast<UINT>(nIDEvent), nullptr);
    }

private:
    CNotifier& m_hub;
};

// The modal dialog that has the focus now.
inline CDialog* ActiveDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    return dynamic_cast<CDialog*>(modal ? CWnd::FromWidget(modal) : nullptr);
}

class RestrictionWindowFixture : public ::testing::Test {
protected:
    static constexpr const char* kEnzymeList = TARNU_SOURCE_DATA_DIR "/TABLES/NICE6&UP.ENZ";

    void SetUp() override {
        m_profile.SetProfileFile(m_folder.File("tarnu.conf").c_str());
        m_savedProfile = AfxGetProfile();
        AfxSetProfile(&m_profile);
        m_global.SetDefaults(SG_ALL);
        m_global.m_restrEnzDB = kEnzymeList;
        SetGlobalParameters(&m_global);
        SetApplicationHub(&m_hub);
        m_savedStartup = GetStartupWindowList();
        GetStartupWindowList() = {};
        RegisterTestFrameMenu();
        RegisterRestrictionWindows();
        auto* frame = new TimerFrame(m_log, m_hub);
        ASSERT_TRUE(frame->LoadFrame(kTestFrameMenu));
        m_app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        frame->MoveWindow(0, 0, 1000, 800);
        m_app.AddDocTemplate(new CTarnuDocManager(IDR_NUCLEIC_ACID));
        m_doc = dynamic_cast<CSequenceDoc*>(CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)
                                                ->OpenDocumentFile(TARNU_SOURCE_DATA_DIR "/SAMPLES/sample.seq"));
        ASSERT_NE(m_doc, nullptr);
        ClearPendingQuit();
    }
    void TearDown() override {
        m_app.CloseAllDocuments(TRUE);
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
        SetRestrictionSearches(nullptr, nullptr);
        GetStartupWindowList() = m_savedStartup;
        SetApplicationHub(nullptr);
        SetGlobalParameters(nullptr);
        AfxSetProfile(m_savedProfile);
    }

    CSequenceDataPool& Pool() { return *m_doc->GetPool(); }
    // The search command with the steps run in its dialog (OK by default).
    void Search(UINT id, std::function<void(CDialog&)> steps = nullptr) {
        WhenLoopRuns([steps] {
            CDialog* dialog = ActiveDialog();
            ASSERT_NE(dialog, nullptr) << "no search dialog";
            if (steps)
                steps(*dialog);
            else
                PressKey(Qt::Key_Return);
        });
        m_doc->OnCmdMsg(id, nullptr);
        QCoreApplication::processEvents();
    }
    static std::string Title(CDocViewer* viewer) {
        return viewer && viewer->GetFrame() ? std::string(viewer->GetFrame()->GetWindowText()) : std::string();
    }
    template <class View>
    static View* ViewOf(CDocViewer* viewer) {
        if (!viewer || !viewer->GetFrame())
            return nullptr;
        for (CWnd* child : viewer->GetFrame()->GetChildWindows())
            if (auto* view = dynamic_cast<View*>(child))
                return view;
        return nullptr;
    }
    // Saves the document's work, closes it and reads the work into a new document.
    void RoundTrip() {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            m_doc->SaveState(ar);
        }
        m_doc->OnCloseDocument();
        FlushDeferredDeletes();
        m_doc = dynamic_cast<CSequenceDoc*>(CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)->CreateNewDocument());
        ASSERT_NE(m_doc, nullptr);
        CMemFile reading(file.Data());
        CArchive ar(&reading, CArchive::load);
        CChildFrame::SetWorkArchive(&ar);
        m_doc->LoadState(ar);
        CChildFrame::SetWorkArchive(nullptr);
        QCoreApplication::processEvents();
    }

    TempFolder m_folder;
    CProfile m_profile;
    CProfile* m_savedProfile = nullptr;
    CParameters m_global;
    CNotifier m_hub;
    StartupWindowList m_savedStartup{};
    CallLog m_log;
    ProbeApp m_app{m_log};
    CSequenceDoc* m_doc = nullptr;
};
