#pragma once
// The program's restriction windows on the sample sequence: a main window whose
// timers reach the documents through the hub (as the main frame's do) and the shipped
// enzyme list in the settings.
#include <QApplication>
#include <QCoreApplication>
#include <functional>

#include <gtest/gtest.h>

#include "app/documents/sequence_doc.h"
#include "chemistry/records/restriction_results.h"
#include "chemistry/settings/parameters.h"
#include "platform/ui/dialog.h"
#include "search/restriction/restriction_viewers.h"
#include "search/search_services.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/document_services.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/qt_environment.h"
#include "tests/support/sample_document_fixture.h"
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

class RestrictionWindowFixture : public SampleDocumentFixture {
protected:
    static constexpr const char* kEnzymeList = TARNU_SOURCE_DATA_DIR "/TABLES/NICE6&UP.ENZ";

    void SetUp() override {
        SampleDocumentFixture::SetUp();
        ClearPendingQuit();
    }
    void RegisterWindows() override { RegisterRestrictionViewers(); }
    void ConfigureSettings(CParameters& settings) override { settings.m_restrEnzDB = kEnzymeList; }
    ProbeFrame* MakeMainFrame() override {
        auto* frame = new TimerFrame(m_log, m_hub);
        if (!frame->LoadFrame(kTestFrameMenu))
            return nullptr;
        m_app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        return frame;
    }

    ScopedSearchServices m_services{&SearchLayerServices()};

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
};
