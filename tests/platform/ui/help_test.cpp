// Help: contexts open their pages in the help window, anything else the contents;
// popups; F1 and the question-mark pointer find the window's context; the installed
// data folder.
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/ui/dialog.h"
#include "platform/ui/dialog_template.h"
#include "platform/ui/help.h"
#include "tests/support/temp_folder.h"
#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

// A window that answers the help hit test with its context.
class HelpProbe : public ProbeWnd {
public:
    // Zero stands for no context, which is the state a test starts in; WM_HELPHITTEST hands back
    // this value.
    UINT m_context = 0;
    UINT OnHelpHitTest() const override { return m_context; }
};

// Gives each test a help folder of its own, the application's help keys and one window. The page
// on show, the help mode and the folder setting live outside the fixture, so TearDown has to put
// them back.
class HelpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        m_folder.Write("index.html", "<html><body><h1>Contents</h1></body></html>");
        m_folder.Write("window.html", "<html><body><h1>Window</h1></body></html>");
        m_folder.Write("menu.html", "<html><body><h1>Menu</h1></body></html>");
        m_folder.Write("dialog.html", "<html><body><h1>Dialog</h1></body></html>");
        // The ids are hexadecimal without a prefix, so the first entry answers 0x18030, and either
        // blanks or a tab may follow them. The entry for 21000 names a page that is not written
        // above. The comment and the last two lines hold no usable id, and the entries around them
        // must still be read.
        m_folder.Write("contexts.txt",
                       "# windows\n"
                       "18030   window.html\n"
                       "1E101\tmenu.html\n"
                       "21130   dialog.html\n"
                       "21000   missing.html\n"
                       "nonsense\n"
                       "zz      window.html\n");
        m_folder.Write("popups.txt", "812103EF  Shows the file.\n");
        AfxSetHelpFolder(m_folder.Path().c_str());
        AfxInstallHelpKeys();
        ASSERT_TRUE(CreateProbe(m_wnd, 240, 160));
    }
    void TearDown() override {
        // Some tests end with the help mode on. Escape goes through the window's widget, so this
        // must come before DestroyWindow.
        if (AfxIsInHelpMode())
            SendKey(m_wnd.GetWidget(), Qt::Key_Escape);
        m_wnd.DestroyWindow();
        AfxCloseHelpWindow();
        AfxSetHelpFolder(nullptr);
        FlushDeferredDeletes();
    }

    // Delivers the press directly to the widget and returns once it is handled, so no real
    // keyboard focus is needed and the result can be checked on the next line.
    static void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(widget, &press);
    }
    static void Click(QWidget* widget, QPoint point = {5, 5}) {
        const QPointF global = widget->mapToGlobal(QPointF(point));
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        // The buttons argument is the state after the event, so it is NoButton once the left
        // button is up.
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(point), global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

    // Must stay above m_app, which takes the log while it is being constructed.
    CallLog m_log;
    ProbeApp m_app{m_log};
    TempFolder m_folder;
    HelpProbe m_wnd;
};

TEST_F(HelpTest, AContextShowsItsPageAndAnyOtherTheContents) {
    const struct {
        const char* name;
        DWORD context;
        UINT command;
        const char* page;
    } cases[] = {
        {"known context", 0x18030, HELP_CONTEXT, "window.html"},
        {"context without a line", 0x18031, HELP_CONTEXT, "index.html"},
        {"line whose page is missing", 0x21000, HELP_CONTEXT, "index.html"},
        {"help topics", 0, HELP_FINDER, "index.html"},
        {"popup without a text shows the page", 0x18030, HELP_CONTEXTPOPUP, "window.html"},
    };
    for (const auto& c : cases) {
        // Without this a page left by the case before could pass for this one's, since three cases
        // in a row expect index.html.
        AfxCloseHelpWindow();
        m_app.WinHelp(c.context, c.command);
        EXPECT_EQ(AfxGetShownHelpPage(), CString(c.page)) << c.name;
    }
    EXPECT_EQ(AfxGetHelpPage(0x18030), CString("window.html"));
    // The plain lookup gives an empty string for an unlisted context; falling back to the contents
    // is the work of WinHelp, as the second case shows.
    EXPECT_EQ(AfxGetHelpPage(0x18031), CString());
    m_app.WinHelp(0, HELP_QUIT);
    EXPECT_EQ(AfxGetShownHelpPage(), CString());
}

TEST_F(HelpTest, APopupShowsItsTextAndOpensNoPage) {
    m_app.WinHelp(0x812103EF, HELP_CONTEXTPOPUP);
    EXPECT_EQ(AfxGetShownHelpPopup(), CString("Shows the file."));
    EXPECT_EQ(AfxGetShownHelpPage(), CString());
}

TEST_F(HelpTest, TheHelpCommandsReachTheApplicationAndAreEnabled) {
    EXPECT_TRUE(m_app.OnCmdMsg(ID_HELP_FINDER));
    EXPECT_EQ(AfxGetShownHelpPage(), CString("index.html"));
    AfxCloseHelpWindow();
    EXPECT_TRUE(m_app.OnCmdMsg(ID_DEFAULT_HELP));
    EXPECT_EQ(AfxGetShownHelpPage(), CString("index.html"));
    EXPECT_TRUE(m_app.OnCmdMsg(ID_CONTEXT_HELP));
    EXPECT_TRUE(AfxIsInHelpMode());
}

TEST_F(HelpTest, CommandHelpTakesTheRequestOrElseTheWindowsOwnContext) {
    m_wnd.m_context = 0x18030;
    // The context in the last argument wins over the window's own: 0x1E101 opens menu.html
    // although m_context is 0x18030.
    EXPECT_TRUE(m_wnd.SendMessage(WM_COMMANDHELP, 0, 0x1E101));
    EXPECT_EQ(AfxGetShownHelpPage(), CString("menu.html"));
    EXPECT_TRUE(m_wnd.SendMessage(WM_COMMANDHELP));
    EXPECT_EQ(AfxGetShownHelpPage(), CString("window.html"));
    AfxCloseHelpWindow();
    // A window without a context leaves the answer to the window above.
    m_wnd.m_context = 0;
    EXPECT_FALSE(m_wnd.SendMessage(WM_COMMANDHELP));
    EXPECT_EQ(AfxGetShownHelpPage(), CString());
    EXPECT_EQ(m_wnd.SendMessage(WM_HELPHITTEST), 0);
}

TEST_F(HelpTest, F1InAFrameAsksTheFocusedWindowAndTheWindowsAboveIt) {
    RegisterTestFrameMenu();
    auto* frame = new ProbeFrame(m_log);
    ASSERT_TRUE(frame->LoadFrame(kTestFrameMenu));
    HelpProbe pane;
    pane.m_context = 0x18030;
    ASSERT_TRUE(pane.Create(nullptr, "pane", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 80), frame, 1));
    ProbeWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &pane, 1));
    // The child names no context, so window.html shows that the question went up to the pane,
    // whose context is 0x18030.
    SendKey(child.GetWidget(), Qt::Key_F1);
    EXPECT_EQ(AfxGetShownHelpPage(), CString("window.html"));
    // With Shift the key opens no page but turns the question-mark pointer on.
    SendKey(child.GetWidget(), Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_TRUE(AfxIsInHelpMode());
    frame->DestroyWindow();
    FlushDeferredDeletes();
}

TEST_F(HelpTest, F1InADialogShowsTheDialogsHelp) {
    std::vector<DialogTemplate> templates;
    ASSERT_TRUE(
        ParseDialogTemplates("DIALOG 4400 120 40 DS_MODALFRAME|WS_CAPTION \"Length\"\n"
                             "EDITTEXT 1017 7 7 60 12 ES_AUTOHSCROLL\nEND\n",
                             templates, nullptr));
    RegisterDialogTemplate(templates.front());
    // The page follows from the dialog's id: 4400 is 0x1130, and added to 0x20000 it gives
    // 0x21130, the entry for dialog.html. The key itself is sent to the edit control inside.
    CDialog dialog(4400);
    ASSERT_TRUE(dialog.Create(4400, &m_wnd));
    CWnd* edit = dialog.GetDlgItem(1017);
    ASSERT_NE(edit, nullptr);
    SendKey(edit->GetWidget(), Qt::Key_F1);
    EXPECT_EQ(AfxGetShownHelpPage(), CString("dialog.html"));
    dialog.DestroyWindow();
}

TEST_F(HelpTest, AWindowOutsideFramesAndDialogsGetsF1AsAKey) {
    // This context has a page, so the empty result below means that F1 was not taken as a request
    // for help, not that there was nothing to show.
    m_wnd.m_context = 0x18030;
    SendKey(m_wnd.GetWidget(), Qt::Key_F1);
    EXPECT_EQ(AfxGetShownHelpPage(), CString());
}

TEST_F(HelpTest, F1OnAMenuItemShowsItsCommandsHelp) {
    QMenu menu;
    QAction* open = menu.addAction("&Open...");
    // The command id travels in the action's data: 57601 is 0xE101, and added to 0x10000 it gives
    // 0x1E101, the entry for menu.html.
    open->setData(57601u);
    // F1 concerns the highlighted item, so one has to be active before the key arrives.
    menu.setActiveAction(open);
    SendKey(&menu, Qt::Key_F1);
    EXPECT_EQ(AfxGetShownHelpPage(), CString("menu.html"));
}

TEST_F(HelpTest, TheQuestionMarkPointerShowsTheHelpOfTheWindowClicked) {
    m_wnd.m_context = 0x18030;
    ProbeWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &m_wnd, 1));
    ASSERT_TRUE(m_app.OnCmdMsg(ID_CONTEXT_HELP));
    ASSERT_TRUE(AfxIsInHelpMode());
    // The click is the help's: the window does not get it.
    child.m_log.clear();
    // The child has no context of its own, so the page comes from m_wnd above it. Press and
    // release are both sent, and neither may reach the child's log.
    Click(child.GetWidget());
    EXPECT_FALSE(AfxIsInHelpMode());
    EXPECT_EQ(AfxGetShownHelpPage(), CString("window.html"));
    EXPECT_TRUE(child.m_log.empty());
    child.DestroyWindow();
}

TEST_F(HelpTest, TheQuestionMarkPointerShowsAControlsPopupAndEscapeLeavesIt) {
    QWidget* control = new QWidget(m_wnd.GetWidget());
    // A bare Qt widget has no window object to ask, so its help id is read from this property.
    control->setProperty("tarnuHelpId", 0x812103EFu);
    AfxEnterHelpMode();
    Click(control);
    EXPECT_EQ(AfxGetShownHelpPopup(), CString("Shows the file."));
    // The click above ended the mode, so it is entered again to show that Escape ends it without a
    // click.
    AfxEnterHelpMode();
    SendKey(m_wnd.GetWidget(), Qt::Key_Escape);
    EXPECT_FALSE(AfxIsInHelpMode());
}

TEST(InstalledDataFolder, IsTheShareFolderBesideTheExecutablesWhenItHoldsTheData) {
    TempFolder prefix;
    std::filesystem::create_directories(prefix.Path() / "bin");
    const std::string bin = (prefix.Path() / "bin").string();
    EXPECT_EQ(AfxDataFolderBeside(bin.c_str()), CString());
    std::filesystem::create_directories(prefix.Path() / "share" / "tarnu");
    // An empty folder is not enough; the answer changes once SOURCES.md is in it.
    EXPECT_EQ(AfxDataFolderBeside(bin.c_str()), CString());
    prefix.Write("share/tarnu/SOURCES.md", "data\n");
    // The expected path is canonical, so symbolic links on the way to the temporary folder are
    // resolved before the comparison.
    const std::string expected = std::filesystem::canonical(prefix.Path() / "share" / "tarnu").string();
    EXPECT_EQ(AfxDataFolderBeside(bin.c_str()), CString(expected.c_str()));
    EXPECT_EQ(AfxDataFolderBeside(""), CString());
}

}  // namespace
