#pragma once
// The program's application object run in a test: its arguments as main() hands them
// over, and its end as the main window's close and the exit give it.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/win_app.h"
#include "platform/ui/wnd.h"

// The arguments after the program's name, with "tarnu" before them; they stay valid
// for the application while this object lives.
class ProgramArguments {
public:
    void GiveTo(CWinApp& app, std::vector<std::string> args) {
        m_args = {"tarnu"};
        m_args.insert(m_args.end(), args.begin(), args.end());
        m_argv.clear();
        for (std::string& arg : m_args)
            m_argv.push_back(arg.data());
        app.m_argc = static_cast<int>(m_argv.size());
        app.m_argv = m_argv.data();
    }

private:
    std::vector<std::string> m_args;
    std::vector<char*> m_argv;
};

// Closes the main window as its close box does (a window that stays is destroyed),
// runs the exit and lets the application go.
template <class App>
void EndProgram(std::unique_ptr<App>& app) {
    if (app->m_pMainWnd)
        app->m_pMainWnd->SendMessage(WM_CLOSE);
    AfxFlushDeferredDeletes();
    if (app->m_pMainWnd)
        app->m_pMainWnd->DestroyWindow();
    AfxFlushDeferredDeletes();
    app->ExitInstance();
    app.reset();
}
