#pragma once
// The application object: starts the program in its fixed order (command line,
// profile, recent files with their open modes, the six templates, the main frame,
// the settings, saved work), sends the idle notification, answers the commands that
// need no document, and saves what must outlive the run at exit.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/ui/command_line.h"
#include "platform/ui/win_app.h"

class CMainFrame;
class CTarnuDocManager;

// The size of the recent-file list and of the open-mode list.
constexpr UINT kRecentFileCount = 5;

class CTarnuApp : public CWinApp {
    DECLARE_DYNAMIC(CTarnuApp)
public:
    CTarnuApp();
    ~CTarnuApp() override;

    BOOL InitInstance() override;
    // NOTIFY_IDLE on the hub at every call, then the base's idle work.
    BOOL OnIdle(long lCount) override;
    int ExitInstance() override;
    BOOL OnOpenRecentFile(UINT nID) override;
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;
    // The program's help, with the document menus' entries (98400-98415 and
    // 98502-98517) folded onto the topics of their menus (RemapHelpContext).
    void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT) override;

    // Open modes, one per recent file: 1 nucleic acid, 2 protein, 4 database, 0 none.
    void LoadOpenModes();
    void SaveOpenModes();
    // The path is entering the recent-file list: its old entry's mode goes, the new
    // mode comes first.
    void AddOpenMode(const char* path, UINT mode);
    void RemoveOpenMode(int index);
    void InsertOpenMode(UINT mode);
    const std::vector<UINT>& GetOpenModes() const { return m_openModes; }
    UINT GetRecentFileCount() const { return m_nRecentFileCount; }

    // The executable's folder, worked out once.
    CString GetProgramFolder();
    UINT GetDatabaseClipboardFormat() const { return m_nDatabaseFormat; }
    BOOL GetResetAtStartFlag() const { return m_bResetAtStart; }
    const CCommandLineInfo& GetCommandLineInfo() const { return m_cmdInfo; }

    // Reverse-translation method of the global settings (0 Lathe, 1 Codon Table,
    // 2 Inosine, 3 Degenerate); Lathe also names the "Human" table.
    void SetReverseTranslationMethod(BYTE method);

    // Commands.
    void OnFileNewSequence();
    void OnFileNewDatabase();
    void OnUpdateFileNewDatabase(CCmdUI* pCmdUI);
    void OnFileOpen();
    void OnFileSaveWork();
    void OnOriginalDefaults();
    void OnChangeTarnuLength();
    void OnRtLathe();
    void OnRtInosine();
    void OnRtDegenerate();
    void OnRtCodonTable();
    void OnUpdateRtLathe(CCmdUI* pCmdUI);
    void OnUpdateRtInosine(CCmdUI* pCmdUI);
    void OnUpdateRtDegenerate(CCmdUI* pCmdUI);
    void OnUpdateRtCodonTable(CCmdUI* pCmdUI);
    void OnAppAbout();
    void OnFilePrintSetup();
    void OnPrintSaveOptions();
    void OnNonSearchParameters();
    void OnCodonTable();
    void OnPreferences();

protected:
    // Whether Shift is held at start (tests hold it by overriding).
    virtual BOOL IsShiftHeld();
    // --help and --version answer here (tests read it); standard output by default.
    virtual void WriteOutput(const char* text);

private:
    // Steps 13 of the start-up: open or print what the command line names.
    BOOL ProcessShellCommand();
    BOOL PrintFile(const char* path);
    // A first-start file named on the command line becomes the file to open when there
    // is no saved work to bring back.
    void OpenIfNoWork();
    void ShowMainWindow(BOOL restore);
    void UpdateRtMethod(CCmdUI* pCmdUI, BYTE method);

    CMainFrame* m_pMainFrame = nullptr;
    CCommandLineInfo m_cmdInfo;
    CString m_strProgramFolder;
    UINT m_nRecentFileCount = kRecentFileCount;
    std::vector<UINT> m_openModes;
    UINT m_nDatabaseFormat = 0;
    BOOL m_bResetAtStart = FALSE;
    BOOL m_bOwnsSettings = FALSE;
};

// The application object when it is a CTarnuApp; nullptr otherwise.
CTarnuApp* GetTarnuApp();
