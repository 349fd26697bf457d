#pragma once
// The settings dialogs driven as a user meets them: global settings with their
// defaults over a settings file in a temporary folder, the modal dialog found once
// its loop runs, and the file read back after the changed groups were saved.
#include <QApplication>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chemistry/common/error_code.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/profile.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"
#include "platform/ui/property_sheet.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"

// Runs the steps on the modal dialog once its loop runs; a dialog the steps left
// open is cancelled, so a test never hangs.
template <class Dialog = CDialog>
void WhenDialogRuns(std::function<void(Dialog&)> steps) {
    WhenLoopRuns([steps = std::move(steps)] {
        auto* dialog = dynamic_cast<Dialog*>(CWnd::FromWidget(QApplication::activeModalWidget()));
        if (!dialog) {
            ADD_FAILURE() << "no such dialog is open";
            return;
        }
        steps(*dialog);
        if (!dialog->HasEnded())
            dialog->EndDialog(IDCANCEL);
    });
}

class SettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        ClearErrorCode();
        m_profile.SetProfileFile(SettingsFile().c_str());
        m_savedProfile = AfxGetProfile();
        AfxSetProfile(&m_profile);
        m_global = std::make_unique<CParameters>();
        m_global->SetDefaults(SG_ALL);
        SetGlobalParameters(m_global.get());
        ModifiedGroupFlags().fill(0);
    }
    void TearDown() override {
        ModifiedGroupFlags().fill(0);
        SetGlobalParameters(nullptr);
        m_global.reset();
        AfxSetProfile(m_savedProfile);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::string SettingsFile() const { return m_folder.File("tarnu.conf"); }
    bool Modified(int group) const { return ModifiedGroupFlags()[static_cast<std::size_t>(group - 1)] != 0; }
    // Writes the changed groups and opens the settings file afresh.
    std::unique_ptr<CProfile> SavedProfile() {
        SaveModifiedGroups(*m_global);
        auto reread = std::make_unique<CProfile>();
        reread->SetProfileFile(SettingsFile().c_str());
        return reread;
    }

    TempFolder m_folder;
    CProfile m_profile;
    CProfile* m_savedProfile = nullptr;
    std::unique_ptr<CParameters> m_global;
    MessageBoxRecorder m_boxes;
};

inline CButton* ButtonOf(const CWnd& parent, UINT id) {
    return dynamic_cast<CButton*>(parent.GetDlgItem(static_cast<int>(id)));
}

// Clicks a button of the dialog as the user would.
inline void ClickButton(const CWnd& parent, UINT id) {
    CButton* button = ButtonOf(parent, id);
    if (!button) {
        ADD_FAILURE() << "no button " << id;
        return;
    }
    button->Click();
}

inline bool IsEnabled(const CWnd& parent, UINT id) {
    const CWnd* control = parent.GetDlgItem(static_cast<int>(id));
    return control && control->IsWindowEnabled();
}
