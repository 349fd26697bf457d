#pragma once
// The sample sequence in a document with the search's viewers registered.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <vector>

#include "app/documents/sequence_doc.h"
#include "app/shell/app_ids.h"
#include "app/shell/application_hub.h"
#include "app/shell/notifier.h"
#include "app/shell/notify_codes.h"
#include "app/shell/tarnu_doc_manager.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/profile.h"
#include "search/search_windows.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"

// Hears every broadcast of the document after the viewers that subscribed earlier.
struct Witness : CListener {
    std::vector<UINT> codes;
    void OnNotify(UINT code, void*) override { codes.push_back(code); }
};

// The global settings on their defaults with a
// settings file in a temporary folder, and the search's viewers registered.
class SearchDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_profile.SetProfileFile(m_folder.File("tarnu.conf").c_str());
        m_savedProfile = AfxGetProfile();
        AfxSetProfile(&m_profile);
        m_global.SetDefaults(SG_ALL);
        SetGlobalParameters(&m_global);
        SetApplicationHub(&m_hub);
        m_savedStartup = GetStartupWindowList();
        GetStartupWindowList() = {};
        RegisterTestFrameMenu();
        RegisterSearchWindows();
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        m_app.AddDocTemplate(new CTarnuDocManager(IDR_NUCLEIC_ACID));
        m_doc = dynamic_cast<CSequenceDoc*>(CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)
                                                ->OpenDocumentFile(TARNU_SOURCE_DATA_DIR "/SAMPLES/sample.seq"));
        ASSERT_NE(m_doc, nullptr);
    }
    void TearDown() override {
        m_app.CloseAllDocuments(TRUE);
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
        GetStartupWindowList() = m_savedStartup;
        SetApplicationHub(nullptr);
        SetGlobalParameters(nullptr);
        AfxSetProfile(m_savedProfile);
    }
    // A viewer without a window: it hears the document like a window's viewer.
    template <class Viewer>
    Viewer* OpenReportViewer(ViewerType type) {
        return dynamic_cast<Viewer*>(CDocViewer::CreateAndOpen(type, 2, m_doc));
    }

    TempFolder m_folder;
    CProfile m_profile;
    CProfile* m_savedProfile = nullptr;
    CParameters m_global;
    CNotifier m_hub;
    StartupWindowList m_savedStartup{};
    CallLog m_log;
    ProbeApp m_app{m_log};
    CWnd* m_main = nullptr;
    CSequenceDoc* m_doc = nullptr;
};
