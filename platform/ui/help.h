#pragma once
// Help: the program's own HTML pages, shown in one help window. The help folder holds
// index.html (the contents), contexts.txt and popups.txt. contexts.txt has one line
// per help context: the context in hex, blanks, and the page's file name; popups.txt
// has the context of a small popup in hex, blanks, and its text. A context with no
// line, or whose page is missing, shows the contents. Lines starting with '#' are
// comments.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CCmdUI;
class CFrameWnd;
class CWnd;

// WinHelp commands.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_INDEX = 0x0003;
constexpr UINT HELP_CONTENTS = 0x0003;
constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
constexpr UINT HELP_FINDER = 0x000B;

// A command's help context is HID_BASE_COMMAND + its id, a resource's (dialog,
// frame) HID_BASE_RESOURCE + its id.
constexpr DWORD HID_BASE_COMMAND = 0x10000;
constexpr DWORD HID_BASE_RESOURCE = 0x20000;

// The contents page, in every help folder.
constexpr const char* kHelpContentsPage = "index.html";

// The folder of the pages, without a trailing '/': the program folder's help/
// unless one was set. A null or empty folder goes back to that.
CString AfxGetHelpFolder();
void AfxSetHelpFolder(const char* folder);

// The page file of a context as contexts.txt names it; empty when it names none.
CString AfxGetHelpPage(DWORD context);
// The popup text of a context; empty when popups.txt has none.
CString AfxGetHelpPopupText(DWORD context);

// Shows a page of the help folder in the help window (made and raised as needed);
// a page whose file is missing shows the contents instead, and then FALSE.
BOOL AfxShowHelpPage(const char* page);
// The file name of the page the help window shows; empty while there is none.
CString AfxGetShownHelpPage();
// The text of the popup shown last (kept until the next one); empty for none.
CString AfxGetShownHelpPopup();
void AfxCloseHelpWindow();

// WM_COMMANDHELP's default answer: the context given, or else the window's own
// (OnHelpHitTest), goes to the application's WinHelp. FALSE (not handled) when
// both are 0, so that the window above may answer.
BOOL AfxCommandHelp(CWnd* pWnd, DWORD context);
// F1 for a widget: the help of the menu item under the mouse when a menu is open,
// else WM_COMMANDHELP to the widget's window and the windows above it, else the
// contents.
void AfxHelpForFocus();

// The question-mark pointer (Shift+F1): the next click asks the window under it
// for its context (WM_HELPHITTEST, then the windows above) and shows its help; a
// control with a popup topic shows the popup; a menu item shows its command's
// help. Escape leaves the mode.
void AfxEnterHelpMode();
BOOL AfxIsInHelpMode();

// The framework's help commands: ID_HELP_FINDER and ID_DEFAULT_HELP (the
// contents), ID_HELP (F1) and ID_CONTEXT_HELP (Shift+F1). TRUE when the id is one.
BOOL AfxRouteHelpCommand(UINT nID, CCmdUI* pCmdUI);

// F1 and Shift+F1 everywhere in the program, made once (frames call it).
void AfxInstallHelpKeys();
