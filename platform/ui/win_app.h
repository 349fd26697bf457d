#pragma once
// The application object. The program defines one global object of a class
// derived from CWinApp and calls AfxWinMain from main; the platform layer owns the
// Qt application and the event loop.
#include <memory>

#include "platform/core/profile.h"
#include "platform/core/types.h"
#include "platform/ui/cmd_target.h"
#include "platform/ui/help.h"

class CDocManager;
class CDocTemplate;
class CRecentFileList;
class CDocument;
class CWnd;

class CWinApp : public CCmdTarget, public CProfile {
    DECLARE_DYNAMIC(CWinApp)
public:
    CWinApp();
    ~CWinApp() override;

    // Start-up; FALSE ends the program (ExitInstance still runs).
    virtual BOOL InitInstance();
    // Shut-down; the result is the program's exit code.
    virtual int ExitInstance();
    // Runs the event loop until the main window is destroyed or
    // AfxPostQuitMessage; returns the loop's exit code. With no main window there
    // is nothing to run and it returns at once.
    virtual int Run();
    // Called while no event waits, with the number of calls since the last event;
    // TRUE asks for another call. Not called from nested (modal) loops. The base's
    // first call brings the control bars of the main frame and of the frames
    // inside it up to date (UpdateFrameBars).
    virtual BOOL OnIdle(long lCount);
    void UpdateFrameBars();

    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;
    // ID_APP_EXIT: asks the main window to close.
    void OnAppExit();
    // Help (help.h): HELP_CONTEXT shows the context's page, HELP_CONTEXTPOPUP its
    // popup (or its page when it has none), HELP_QUIT closes the help window, any
    // other command the contents. The program remaps its own contexts here.
    virtual void WinHelp(DWORD dwData, UINT nCmd = HELP_CONTEXT);

    // Documents: the templates in the order added (the application owns them), the
    // framework's open of a file and the close of every document.
    void AddDocTemplate(CDocTemplate* pTemplate);
    virtual CDocument* OpenDocumentFile(const char* path);
    void CloseAllDocuments(BOOL bEndSession);
    // Offers every changed document for saving; FALSE when the user cancelled.
    virtual BOOL SaveAllModified();
    // Asks for a file name for opening or saving documents (the title's string id,
    // OFN_ flags added to the dialog's own, the template whose filter comes first, or
    // every template's); TRUE with the path in fileName on OK.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);
    CDocManager* GetDocManager() const { return m_pDocManager.get(); }

    // The recent-file list: LoadStdProfileSettings makes it with that many entries
    // and reads it from the profile; ExitInstance writes it back.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    virtual void AddToRecentFileList(const char* path);
    CRecentFileList* GetRecentFileList() const { return m_pRecentFileList.get(); }
    // A recent-file command (ID_FILE_MRU_FILE1 + index): opens the entry and drops
    // it from the list when it cannot be opened. TRUE when the id is an entry's.
    virtual BOOL OnOpenRecentFile(UINT nID);

    CWnd* m_pMainWnd = nullptr;
    // The command line as main received it, without the options Qt takes for itself.
    int m_argc = 0;
    char** m_argv = nullptr;

private:
    friend int AfxWinMain(int argc, char** argv);

    int m_nExitCode = 0;
    std::unique_ptr<CDocManager> m_pDocManager;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
};

// The application object; nullptr when none exists.
CWinApp* AfxGetApp();

// Creates the Qt application unless one exists, installs the message box, then
// runs InitInstance, Run and ExitInstance of the application object. Returns the
// exit code.
int AfxWinMain(int argc, char** argv);

// The window system for a program that drives windows itself instead of running the
// application's loop (the benchmarks): started on the offscreen platform unless one
// is chosen, ended with the object. Only the first of several takes effect.
class CWindowSystem {
public:
    CWindowSystem();
    ~CWindowSystem();
    CWindowSystem(const CWindowSystem&) = delete;
    CWindowSystem& operator=(const CWindowSystem&) = delete;

private:
    struct Session;
    std::unique_ptr<Session> m_session;
};

// The data folder of an installed program: <prefix>/share/tarnu beside the
// <prefix>/bin that holds the executable, when it holds the data (SOURCES.md); empty
// otherwise. AfxWinMain makes it the program folder, so a program run from its build
// tree keeps the source tree's data/.
CString AfxDataFolderBeside(const char* executableFolder);

// Ends the running event loop with the code.
void AfxPostQuitMessage(int nExitCode);
