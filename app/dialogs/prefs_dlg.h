#pragma once
// The Preferences sheet over a PreferencesRecord: how setting changes travel
// (Parameters), the start-up window list (Windows) and the automatic work file
// (Startup/Quit). Each page that was shown writes its fields into the record on OK;
// the caller applies the record.
#include "app/dialogs/settings_sheet.h"
#include "app/dialogs/window_list_box.h"
#include "app/shell/app_ids.h"
#include "platform/core/cstring.h"

constexpr UINT IDD_PREFS_PARAMETERS = 315;
constexpr UINT IDD_PREFS_WINDOWS = 316;
constexpr UINT IDD_PREFS_STARTUP = 317;
// The Add popup of the Windows page: one item per window kind, 32982 + index.
constexpr UINT IDR_WINDOW_LIST_ADD = 140;
constexpr UINT ID_ADD_WINDOW_FIRST = 32982;
constexpr UINT ID_ADD_WINDOW_LAST = 32993;

constexpr UINT IDC_PREFS_CURRENT = 1100;
constexpr UINT IDC_PREFS_ALL = 1101;
constexpr UINT IDC_PREFS_SAVE_DEFAULT = 1102;
constexpr UINT IDC_PREFS_SAVE_SIZE = 1103;
constexpr UINT IDC_PREFS_WINDOW_LIST = 1397;
constexpr UINT IDC_PREFS_ADD = 1398;
constexpr UINT IDC_PREFS_REMOVE = 1399;
constexpr UINT IDC_PREFS_SELECT = 1400;
constexpr UINT IDC_PREFS_WORK_NAME = 1105;
constexpr UINT IDC_PREFS_SAVE_YES = 1106;
constexpr UINT IDC_PREFS_SAVE_NO = 1107;
constexpr UINT IDC_PREFS_LOAD_YES = 1108;
constexpr UINT IDC_PREFS_LOAD_NO = 1109;

struct PreferencesRecord {
    CString savedWorkName;  // [SavedWork] as its base name
    BYTE applyToCurrent = 0;
    BYTE saveAsDefault = 0;
    BYTE saveSizeAndPosition = 0;
    BYTE saveWorkOnQuit = 0;
    BYTE loadWorkOnStart = 0;
    StartupWindowList windowList{};
};

// Registers the Add popup (menu 140) once; the Windows page calls it before use.
void RegisterWindowListAddMenu();
// Which Add items are greyed: the window kinds already listed.
void GreyListedWindows(class CMenu& popup, const StartupWindowList& list);

class CPrefsPage1 : public CPropertyPage {
    DECLARE_DYNAMIC(CPrefsPage1)
public:
    explicit CPrefsPage1(PreferencesRecord& record);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    PreferencesRecord& m_record;
    int m_applyChoice = 0;  // 0 the current sequence, 1 all opened ones
    int m_saveAsDefault = 0;
};

class CPrefsPage2 : public CPropertyPage {
    DECLARE_DYNAMIC(CPrefsPage2)
public:
    explicit CPrefsPage2(PreferencesRecord& record);

    CWindowListBox& GetList() { return m_list; }
    const StartupWindowList& GetWindowList() const { return m_windowList; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(UINT nID) override;
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd* pCtrl) override;
    CWnd* GetControlObject(const DialogControl& control) override;

private:
    void OnAdd();
    void OnRemove();
    void OnSelect();
    // Remove and Select follow the selection; Select reads "De&select" for an item
    // that is always shown.
    void RefreshButtons();

    PreferencesRecord& m_record;
    CWindowListBox m_list;
    StartupWindowList m_windowList{};
    int m_saveSize = 0;
};

class CPrefsPage3 : public CPropertyPage {
    DECLARE_DYNAMIC(CPrefsPage3)
public:
    explicit CPrefsPage3(PreferencesRecord& record);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    PreferencesRecord& m_record;
    CString m_name;
    int m_saveChoice = 0;  // 0 yes, 1 no
    int m_loadChoice = 0;
};

class CPrefsDlg : public CSettingsSheet {
    DECLARE_DYNAMIC(CPrefsDlg)
public:
    explicit CPrefsDlg(UINT nIDCaption = IDS_PREFERENCES, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // Filled by the caller before DoModal, read after OK.
    PreferencesRecord m_record;
    CPrefsPage1 m_page1;
    CPrefsPage2 m_page2;
    CPrefsPage3 m_page3;
};
