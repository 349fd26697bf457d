#pragma once
// The sample sequence open in a main window with the search layer's quick searches
// installed, the global settings on their defaults over a settings file in a
// temporary folder, and a listener on the document.
#include <QApplication>
#include <QCoreApplication>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_ids.h"
#include "app/application_hub.h"
#include "app/notifier.h"
#include "app/notify_codes.h"
#include "app/saved_work.h"
#include "app/search_expert.h"
#include "app/sequence_doc.h"
#include "app/tarnu_doc_manager.h"
#include "chemistry/common/error_code.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/profile.h"
#include "platform/ui/cmd_ui.h"
#include "search/search_windows.h"
#include "tests/app/settings_dialog_support.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/qt_environment.h"
#include "tests/support/temp_folder.h"

class NoteListener : public CListener {
public:
    void OnNotify(UINT code, void* record) override {
        const auto* fields = static_cast<const NotifyRecord*>(record);
        if (code == NOTIFY_TABLE_CHANGED || code == NOTIFY_SEARCH_RANGES)
            m_heard.emplace_back(code, fields ? fields->m_second : -1);
    }
    std::vector<std::pair<UINT, LONG>> m_heard;
};

class QuickSearchFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        ClearErrorCode();
        m_profile.SetProfileFile(m_folder.File("tarnu.conf").c_str());
        m_savedProfile = AfxGetProfile();
        AfxSetProfile(&m_profile);
        m_global.SetDefaults(SG_ALL);
        SetGlobalParameters(&m_global);
        SetApplicationHub(&m_hub);
        m_savedStartup = GetStartupWindowList();
        GetStartupWindowList() = {};
        m_savedSettings = GetStringSearchSettings();
        GetStringSearchSettings() = {};
        RegisterTestFrameMenu();
        RegisterQuickSearchWindows();
        m_main = OpenProbeMainFrame(m_app, m_log);
        ASSERT_NE(m_main, nullptr);
        m_main->MoveWindow(0, 0, 1000, 800);
        m_app.AddDocTemplate(new CTarnuDocManager(IDR_NUCLEIC_ACID));
        m_doc = dynamic_cast<CSequenceDoc*>(CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)
                                                ->OpenDocumentFile(TARNU_SOURCE_DATA_DIR "/SAMPLES/sample.seq"));
        ASSERT_NE(m_doc, nullptr);
        m_doc->AddListener(&m_listener);
    }
    void TearDown() override {
        SetQuickSearchServices(nullptr);
        SetTableChoiceDialog(nullptr);
        m_app.CloseAllDocuments(TRUE);
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
        GetStringSearchSettings() = m_savedSettings;
        GetStartupWindowList() = m_savedStartup;
        SetApplicationHub(nullptr);
        SetGlobalParameters(nullptr);
        AfxSetProfile(m_savedProfile);
    }

    CSequenceDataPool& Pool() { return *m_doc->GetPool(); }
    CSearchExpert& Search() { return *m_doc->GetSearchExpert(); }
    CBitArray& Current() { return Search().GetCurrentTable(); }
    // The command as a menu item sends it to the document.
    void Command(UINT id) {
        m_doc->OnCmdMsg(id, nullptr);
        QCoreApplication::processEvents();
    }
    bool Enabled(UINT id) {
        CCmdUI state(id);
        state.DoUpdate(m_doc, TRUE);
        return state.m_bEnabled;
    }
    static std::vector<LONG> Members(const CBitArray& table) {
        std::vector<LONG> members;
        for (LONG i = 0; i < table.GetSize(); ++i)
            if (table.Test(i))
                members.push_back(i);
        return members;
    }

    TempFolder m_folder;
    CProfile m_profile;
    CProfile* m_savedProfile = nullptr;
    CParameters m_global;
    CNotifier m_hub;
    StartupWindowList m_savedStartup{};
    StringSearchSettings m_savedSettings;
    CallLog m_log;
    ProbeApp m_app{m_log};
    ProbeFrame* m_main = nullptr;
    CSequenceDoc* m_doc = nullptr;
    NoteListener m_listener;
    MessageBoxRecorder m_boxes;
};
