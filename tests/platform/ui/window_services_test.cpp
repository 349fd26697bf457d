// What the program's windows take from the window layer instead of from Qt: moves,
// caption icons, the direct child windows, the MDI area's size, frame styles, and
// controls made through the plain window's Create.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/mdi_child_wnd.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/tool_bar.h"
#include "tests/support/temp_folder.h"
#include "ui_test_support.h"
#include "wnd_probe.h"

namespace {

// Keeps the positions in the order they arrive, so a test can check both their number and the
// latest one.
class MoveProbe : public ProbeWnd {
public:
    std::vector<CPoint> m_moves;

protected:
    void OnMove(int x, int y) override { m_moves.emplace_back(x, y); }
};

// Gives the tests a shown top-level probe window of 240 by 160. Quit requests left by an earlier
// test are cleared first, and the teardown runs the deferred deletes so that no widget outlasts
// its test.
class WindowServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearPendingQuit();
        ASSERT_TRUE(CreateProbe(m_wnd, 240, 160));
    }
    void TearDown() override {
        m_wnd.DestroyWindow();
        FlushDeferredDeletes();
    }

    ProbeWnd m_wnd;
};

TEST_F(WindowServicesTest, MovesArriveWithTheNewPosition) {
    MoveProbe child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &m_wnd, 1));
    // Drops moves reported during creation, so the counts below cover just the two calls made
    // here.
    child.m_moves.clear();
    // The size stays the 50 by 30 of the creation rectangle, so this is a pure move, and it must
    // be reported once.
    child.MoveWindow(20, 30, 50, 30);
    ASSERT_EQ(child.m_moves.size(), 1u);
    EXPECT_EQ(child.m_moves.back(), CPoint(20, 30));
    // SWP_NOSIZE makes the two zeros after the position count for nothing; without it the child
    // would be sized to 0 by 0.
    child.SetWindowPos(nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_EQ(child.m_moves.size(), 2u);
    EXPECT_EQ(child.m_moves.back(), CPoint(5, 6));
}

TEST_F(WindowServicesTest, ChildWindowsAreTheDirectOnesInTheOrderTheyWereMade) {
    ProbeWnd first;
    ProbeWnd second;
    ProbeWnd grandchild;
    ASSERT_TRUE(first.Create(nullptr, "first", WS_CHILD, CRect(0, 0, 20, 20), &m_wnd, 1));
    // Made between the two direct children, so a list that went deeper than one level would show
    // it.
    ASSERT_TRUE(grandchild.Create(nullptr, "grandchild", WS_CHILD, CRect(0, 0, 5, 5), &first, 3));
    ASSERT_TRUE(second.Create(nullptr, "second", WS_CHILD, CRect(20, 0, 40, 20), &m_wnd, 2));
    EXPECT_EQ(m_wnd.GetChildWindows(), (std::vector<CWnd*>{&first, &second}));
    EXPECT_EQ(first.GetChildWindows(), std::vector<CWnd*>{&grandchild});
    EXPECT_TRUE(grandchild.GetChildWindows().empty());
    first.DestroyWindow();
    // The list is read after the deferred deletes have run, when the destroyed child's widget is
    // gone for good.
    FlushDeferredDeletes();
    EXPECT_EQ(m_wnd.GetChildWindows(), std::vector<CWnd*>{&second});
}

TEST_F(WindowServicesTest, TheCaptionIconComesFromTheIconResources) {
    // No icon is registered under this number: the call reports failure and leaves the window
    // without an icon.
    EXPECT_FALSE(m_wnd.SetIcon(4999));
    EXPECT_TRUE(m_wnd.GetWidget()->windowIcon().isNull());
    TempFolder folder;
    const std::string icon = folder.File("icon.png");
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The picture has to be on disk before its path is registered and the icon is asked for.
    ASSERT_TRUE(picture.save(QString::fromStdString(icon)));
    RegisterIconResource(4998, icon.c_str());
    EXPECT_TRUE(m_wnd.SetIcon(4998));
    EXPECT_FALSE(m_wnd.GetWidget()->windowIcon().isNull());
    // A CWnd that was never created has no widget to carry an icon, so even a registered number
    // fails.
    CWnd none;
    EXPECT_FALSE(none.SetIcon(4998));
}

// Controls made through CWnd's own Create are the controls, not plain windows.
TEST_F(WindowServicesTest, TheWindowFormOfCreateMakesTheControl) {
    CButton button;
    // Through a CWnd reference, name lookup finds CWnd's own seven-argument Create and not a
    // Create declared by the button class. The widget type checked below shows that the object
    // still decides what is made.
    CWnd& buttonWnd = button;
    ASSERT_TRUE(buttonWnd.Create(nullptr, "&Go", WS_CHILD | WS_VISIBLE, CRect(5, 5, 60, 25), &m_wnd, 41));
    ASSERT_NE(qobject_cast<QPushButton*>(button.GetWidget()), nullptr);
    // The caption comes back with its ampersand, which marks the mnemonic, and not as the text
    // shown on the button.
    EXPECT_EQ(button.GetCaption(), CString("&Go"));
    EXPECT_EQ(m_wnd.GetDlgItem(41), &button);

    CStatic text;
    CWnd& textWnd = text;
    ASSERT_TRUE(textWnd.Create(nullptr, "Label", WS_CHILD | WS_VISIBLE, CRect(5, 30, 60, 45), &m_wnd, 42));
    EXPECT_EQ(text.GetText(), CString("Label"));

    CScrollBar bar;
    CWnd& barWnd = bar;
    // The bar has no text and takes its direction from the style; the rectangle is 16 wide and 100
    // high.
    ASSERT_TRUE(barWnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(200, 0, 216, 100), &m_wnd, 43));
    EXPECT_NE(qobject_cast<QScrollBar*>(bar.GetWidget()), nullptr);
    EXPECT_EQ(m_wnd.GetDlgItem(43), &bar);
}

// Registers the frame menu and leaves opening the main frame to the tests, since one of them first
// needs a frame that was never made.
class FrameServicesTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterTestFrameMenu(); }
    void TearDown() override {
        // The pointer is null if a test stops before its main frame is opened, so it is checked
        // before use.
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
    }

    CallLog m_log;
    ProbeApp m_app{m_log};
};

class CaptionOnlyChild : public CMDIChildWnd {
protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        // Replaces the style instead of adding to it, so no system menu, minimize or maximize bit
        // is left. It is set before the base call, which then works with the reduced style.
        cs.style = WS_CHILD | WS_CAPTION | FWS_ADDTOTITLE;
        return CMDIChildWnd::PreCreateWindow(cs);
    }
};

class RefusingChild : public CMDIChildWnd {
protected:
    BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
};

// Compares a child frame that keeps the default style with one that asks for a caption alone, then
// tries one whose PreCreateWindow refuses.
TEST_F(FrameServicesTest, TheStyleOfPreCreateWindowDecidesTheCaptionButtons) {
    ProbeFrame* main = OpenProbeMainFrame(m_app, m_log);
    ASSERT_NE(main, nullptr);
    auto* plain = new CMDIChildWnd;
    ASSERT_TRUE(plain->LoadFrame(kTestFrameMenu, main));
    // In Qt, CustomizeWindowHint turns off the default title bar parts, so that the other hints
    // name the ones wanted. A frame with the default style must not carry it.
    const Qt::WindowFlags plainFlags = plain->GetWidget()->windowFlags();
    EXPECT_FALSE(plainFlags & Qt::CustomizeWindowHint);

    auto* captionOnly = new CaptionOnlyChild;
    ASSERT_TRUE(captionOnly->LoadFrame(kTestFrameMenu, main));
    const Qt::WindowFlags flags = captionOnly->GetWidget()->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    // A refusal fails the creation and deletes the frame.
    EXPECT_FALSE((new RefusingChild)->LoadFrame(kTestFrameMenu, main));
    // The two are the plain and the caption-only frame; the refused one must leave no subwindow
    // behind.
    EXPECT_EQ(main->GetMDIClient()->subWindowList().size(), 2);
}

TEST_F(FrameServicesTest, TheMdiClientRectIsTheAreaWhereChildrenSit) {
    CMDIFrameWnd unmade;
    // Starts as a non-empty rectangle, so the check below proves that a frame without a window
    // clears it and does not just leave it alone.
    CRect rect(1, 2, 3, 4);
    unmade.GetMDIClientRect(&rect);
    EXPECT_TRUE(rect.IsRectEmpty());

    ProbeFrame* main = OpenProbeMainFrame(m_app, m_log);
    ASSERT_NE(main, nullptr);
    main->MoveWindow(0, 0, 800, 600);
    main->GetMDIClientRect(&rect);
    // The viewport is the part of the MDI area inside its border and scroll bars, where the
    // subwindows are placed. The rectangle is in its coordinates and so starts at 0,0.
    const QSize viewport = main->GetMDIClient()->viewport()->size();
    EXPECT_EQ(rect, CRect(0, 0, viewport.width(), viewport.height()));
    EXPECT_GT(rect.Width(), 400);
}

TEST_F(FrameServicesTest, BarsMadeThroughTheWindowFormOfCreateAreTheBars) {
    ProbeFrame* main = OpenProbeMainFrame(m_app, m_log);
    ASSERT_NE(main, nullptr);
    CStatusBar status;
    CWnd& statusWnd = status;
    // The rectangle is empty because the frame's layout, not the caller, places the bar.
    ASSERT_TRUE(statusWnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), main, 0xE900));
    EXPECT_EQ(status.GetDlgCtrlID(), 0xE900);
    // The status bar's own widget sits inside a QStatusBar, so the Qt bar is found one level up.
    EXPECT_NE(qobject_cast<QStatusBar*>(status.GetWidget()->parentWidget()), nullptr);
    // In a child frame the bar goes along the bottom of the child's own window.
    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->LoadFrame(kTestFrameMenu, main));
    CStatusBar childStatus;
    ASSERT_TRUE(childStatus.Create(child));
    // A child frame's widget is the QMdiSubWindow, and the QMainWindow that holds its bars is the
    // widget inside it.
    auto* childWindow = qobject_cast<QMainWindow*>(qobject_cast<QMdiSubWindow*>(child->GetWidget())->widget());
    ASSERT_NE(childWindow, nullptr);
    EXPECT_EQ(status.GetWidget()->parentWidget()->parentWidget(), main->GetWidget());
    // QMainWindow::statusBar() makes an empty bar when there is none, so comparing it with the
    // parent shows that the child's bar is really in use.
    EXPECT_EQ(childStatus.GetWidget()->parentWidget(), childWindow->statusBar());
    CToolBar tools;
    CWnd& toolsWnd = tools;
    ASSERT_TRUE(toolsWnd.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), main, 0xE901));
    EXPECT_NE(qobject_cast<QToolBar*>(tools.GetWidget()), nullptr);
}

}  // namespace

namespace {

TEST_F(WindowServicesTest, IdsFocusAndValidatedParts) {
    ProbeWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 40), &m_wnd, 7));
    // Returns the id the window had before. Lookup must follow at once: 9 finds the child and 7
    // finds nothing.
    EXPECT_EQ(child.SetDlgCtrlID(9), 7);
    EXPECT_EQ(m_wnd.GetDlgItem(9), &child);
    EXPECT_EQ(m_wnd.GetDlgItem(7), nullptr);

    // Qt gives keyboard focus to a widget only within the active window, so the parent is
    // activated first.
    QApplication::setActiveWindow(m_wnd.GetWidget());
    child.SetFocus();
    EXPECT_EQ(CWnd::GetFocus(), &child);

    // A validated part is left out of the next paint.
    child.UpdateWindow();
    // Counting starts here, after the first paint has been brought up to date by the call above.
    child.m_paints = 0;
    child.Invalidate(FALSE);
    const CRect all(0, 0, 40, 40);
    child.ValidateRect(&all);
    child.UpdateWindow();
    EXPECT_EQ(child.m_paints, 0);
    child.Invalidate(FALSE);
    // Taking the top 10 rows from the invalid 40 by 40 leaves rows 10 to 39, which is the
    // rectangle the single paint must report.
    const CRect top(0, 0, 40, 10);
    child.ValidateRect(&top);
    child.UpdateWindow();
    EXPECT_EQ(child.m_paints, 1);
    EXPECT_EQ(child.m_lastPaintRect, CRect(0, 10, 40, 40));
}

TEST_F(WindowServicesTest, AStaticWithoutMnemonicsShowsItsTextAsItIs) {
    CStatic plain;
    // By default a QLabel guesses whether its text is rich text and would treat the tags as
    // markup. With SS_NOPREFIX the ampersand and the tags must both be kept as typed.
    ASSERT_TRUE(plain.Create("a <b>&</b>", WS_CHILD | WS_VISIBLE | SS_NOPREFIX, CRect(0, 0, 80, 16), &m_wnd, 4));
    auto* label = qobject_cast<QLabel*>(plain.GetWidget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->text().toStdString(), "a <b>&</b>");
    // A later change of text must follow the same rule as the text given at creation.
    plain.SetText("4 --> 5 & 6");
    EXPECT_EQ(label->text().toStdString(), "4 --> 5 & 6");
    EXPECT_EQ(plain.GetText(), CString("4 --> 5 & 6"));
}

TEST_F(WindowServicesTest, AStaticTellsTheIconItShows) {
    TempFolder folder;
    const std::string icon = folder.File("icon.png");
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(QString::fromStdString(icon)));
    RegisterIconResource(4997, icon.c_str());
    CStatic image;
    ASSERT_TRUE(image.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 16, 16), &m_wnd, 3));
    EXPECT_EQ(image.GetIconResource(), 0u);
    // A number that is not registered fails and leaves the answer at 0, the value for no icon.
    EXPECT_FALSE(image.SetIconResource(4996));
    EXPECT_EQ(image.GetIconResource(), 0u);
    EXPECT_TRUE(image.SetIconResource(4997));
    EXPECT_EQ(image.GetIconResource(), 4997u);
}

}  // namespace
