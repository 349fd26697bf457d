#pragma once
// The program's windows on the sample sequence: a main window with the nucleic-acid
// template, the global settings on their defaults with a settings file in a
// temporary folder, and the document open on data/SAMPLES/sample.seq. A fixture
// registers its layer's windows in RegisterWindows, before the document opens; it may
// change the default settings in ConfigureSettings and make its own main window.
#include <QCoreApplication>
#include <string>

#include <gtest/gtest.h>

#include "app/documents/sequence_doc.h"
#include "app/shell/app_ids.h"
#include "app/shell/application_hub.h"
#include "app/shell/notifier.h"
#include "app/shell/notify_codes.h"
#include "app/shell/tarnu_doc_manager.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/doc_viewer.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/profile.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/temp_folder.h"

class SampleDocumentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_profile.SetProfileFile(m_folder.File("tarnu.conf").c_str());
        m_savedProfile = AfxGetProfile();
        AfxSetProfile(&m_profile);
        m_global.SetDefaults(SG_ALL);
        ConfigureSettings(m_global);
        SetGlobalParameters(&m_global);
        SetApplicationHub(&m_hub);
        m_savedStartup = GetStartupWindowList();
        GetStartupWindowList() = {};
        RegisterTestFrameMenu();
        RegisterWindows();
        m_main = MakeMainFrame();
        ASSERT_NE(m_main, nullptr);
        m_main->MoveWindow(0, 0, 1000, 800);
        m_app.AddDocTemplate(new CTarnuDocManager(IDR_NUCLEIC_ACID));
        m_doc = dynamic_cast<CSequenceDoc*>(CTarnuDocManager::FindTemplate(IDR_NUCLEIC_ACID)
                                                ->OpenDocumentFile(TARNU_SOURCE_DATA_DIR "/SAMPLES/sample.seq"));
        ASSERT_NE(m_doc, nullptr);
        ASSERT_GT(Pool().GetSequenceLength(), 1000);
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
    virtual void RegisterWindows() {}
    virtual void ConfigureSettings(CParameters&) {}
    virtual ProbeFrame* MakeMainFrame() { return OpenProbeMainFrame(m_app, m_log); }

    CSequenceDataPool& Pool() { return *m_doc->GetPool(); }
    // The command as a menu item sends it to the document.
    void Command(UINT id) {
        m_doc->OnCmdMsg(id, nullptr);
        QCoreApplication::processEvents();
    }
    // The window the command opens, by its viewer.
    template <class Viewer>
    Viewer* Open(UINT id, ViewerType type) {
        Command(id);
        return dynamic_cast<Viewer*>(m_doc->FindViewer(type));
    }
    // The document tells its windows the code with {null, second}.
    void Tell(UINT code, LONG second) {
        NotifyRecord record;
        record.m_second = second;
        m_doc->Notify(code, &record);
        QCoreApplication::processEvents();
    }
    // The view of the viewer's frame with the runtime class.
    template <class View>
    static View* ViewOf(CDocViewer* viewer) {
        if (!viewer || !viewer->GetFrame())
            return nullptr;
        for (CWnd* child : viewer->GetFrame()->GetChildWindows())
            if (auto* view = dynamic_cast<View*>(child))
                return view;
        return nullptr;
    }
    static std::string Title(CDocViewer* viewer) {
        return viewer && viewer->GetFrame() ? std::string(viewer->GetFrame()->GetWindowText()) : std::string();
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
    ProbeFrame* m_main = nullptr;
    CSequenceDoc* m_doc = nullptr;
};
