// The main frame: status bar modes and values, timers turned into notifications on
// the hub, and the placement and toolbar state kept in the profile.
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/shell/application_hub.h"
#include "app/shell/main_frame.h"
#include "app/shell/notify_codes.h"
#include "chemistry/settings/parameters.h"
#include "platform/ui/window_placement.h"
#include "platform/ui/wnd_widget.h"
#include "tests/platform/ui/ui_test_support.h"
#include "tests/platform/ui/wnd_probe.h"
#include "tests/support/temp_folder.h"

namespace {

// Stands for a document subscribed to the hub.
class HubListener : public CListener {
public:
    // Codes are kept in order of arrival with repeats, so a timer that fires twice shows up as two
    // entries.
    std::vector<UINT> m_codes;
    void OnNotify(UINT code, void* record) override {
        m_codes.push_back(code);
        EXPECT_EQ(record, nullptr);
    }
};

class MainFrameTest : public ::testing::Test {
protected:
    // The settings are made global before the frame is opened, so they are in place for whatever
    // the frame looks up while it loads. The fatal check at the end keeps a test body from running
    // without a frame.
    void SetUp() override {
        ClearPendingQuit();
        RegisterTestFrameMenu();
        m_app.SetProfileFile(m_folder.File("tarnu.conf").c_str());
        m_settings = new CParameters;
        m_settings->m_saveSizeAndPosition = 1;
        m_settings->m_saveProgramState = 1;
        SetGlobalParameters(m_settings);
        ASSERT_TRUE(OpenFrame());
    }
    // The main window is null when a test has already closed its frame. DestroyWindow is called
    // directly instead of sending WM_CLOSE, so a save callback that returns FALSE cannot keep the
    // window open here. The settings go last because destroying the frame reads the save options.
    void TearDown() override {
        if (m_app.m_pMainWnd)
            m_app.m_pMainWnd->DestroyWindow();
        FlushDeferredDeletes();
        SetGlobalParameters(nullptr);
        delete m_settings;
    }
    // Tests call this again after closing the first frame, and m_frame then points to the new one.
    // The frame becomes the main window only after it has loaded, so TearDown does not destroy one
    // that failed.
    bool OpenFrame() {
        m_frame = new CMainFrame;
        if (!m_frame->LoadFrame(IDR_MAINFRAME))
            return false;
        m_app.m_pMainWnd = m_frame;
        m_frame->MoveWindow(20, 30, 700, 500);
        m_frame->ShowWindow(SW_SHOWNORMAL);
        // Lets Qt deliver the move and show events before a test measures or paints anything.
        QCoreApplication::processEvents();
        return true;
    }
    CMainStatusBar& Bar() { return m_frame->GetStatusBar(); }
    // Returns the live region waiting for a repaint, so each call sees the state of that moment.
    const QRegion& Pending() { return dynamic_cast<CWndLink*>(Bar().GetWidget())->m_pending; }
    // Built from width and height because CRect excludes its right and bottom edges while QRect
    // includes them; copying the corners would make the rectangle one pixel too large each way.
    QRect PaneRect(int pane) {
        CRect rect;
        Bar().GetItemRect(pane, rect);
        return QRect(rect.left, rect.top, rect.Width(), rect.Height());
    }

    // Declared first and so destroyed last, after the application whose profile file lies in it.
    TempFolder m_folder;
    CallLog m_log;
    ProbeApp m_app{m_log};
    CParameters* m_settings = nullptr;
    CMainFrame* m_frame = nullptr;
};

TEST_F(MainFrameTest, TheStatusBarHasTheMessagePaneAndFourBorderlessPanes) {
    ASSERT_EQ(Bar().GetCount(), 5);
    // Pane 0 is the message pane, so the width of pane n is at index n - 1.
    const int widths[] = {22, 70, 22, 70};
    for (int pane = 1; pane <= 4; ++pane) {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        Bar().GetPaneInfo(pane, id, style, width);
        EXPECT_EQ(id, IDS_STATUS_BLANK);
        EXPECT_EQ(style, SBPS_NOBORDERS);
        EXPECT_EQ(width, widths[pane - 1]);
        EXPECT_TRUE(Bar().GetPaneText(pane).IsEmpty());
    }
    EXPECT_EQ(Bar().GetPaneText(0), CString("Ready"));
    EXPECT_EQ(Bar().m_labelMode, SLM_NONE);
    EXPECT_NE(m_frame->GetToolBar().GetBarStyle() & CBRS_TOOLTIPS, 0u);
    EXPECT_NE(m_frame->GetToolBar().GetBarStyle() & CBRS_FLYBY, 0u);
}

TEST_F(MainFrameTest, StatusModesSetBordersAndThePositionLabel) {
    // The rows run in order on the same bar, and the last one depends on the row before it: kind 9
    // leaves the borders alone, so pane 2 stays borderless and pane 4 keeps the normal style set
    // by STATUS_POSITION.
    const struct {
        BYTE kind;
        BYTE label;
        UINT style2;
        const char* text3;
        UINT style4;
    } cases[] = {
        {STATUS_VALUE_POSITION, SLM_TM, SBPS_NORMAL, "POS", SBPS_NORMAL},
        {STATUS_NOTHING, SLM_NONE, SBPS_NOBORDERS, "", SBPS_NOBORDERS},
        {STATUS_POSITION, SLM_GC, SBPS_NOBORDERS, "POS", SBPS_NORMAL},
        // Any other kind only clears the texts.
        {9, SLM_DELTA_G, SBPS_NOBORDERS, "", SBPS_NORMAL},
    };
    for (const auto& c : cases) {
        // Both value panes are filled first, so finding them empty afterwards shows that the mode
        // change cleared them.
        m_frame->SetStatusValues("12.5", "300");
        m_frame->SetStatusMode(c.kind, c.label);
        // The cast prints the kind as a number; a BYTE would be streamed as a character.
        EXPECT_EQ(Bar().GetPaneStyle(2), c.style2) << int(c.kind);
        EXPECT_EQ(Bar().GetPaneStyle(4), c.style4) << int(c.kind);
        EXPECT_EQ(Bar().GetPaneText(3), CString(c.text3)) << int(c.kind);
        EXPECT_TRUE(Bar().GetPaneText(2).IsEmpty());
        EXPECT_TRUE(Bar().GetPaneText(4).IsEmpty());
        EXPECT_EQ(Bar().m_labelMode, c.label);
    }
}

TEST_F(MainFrameTest, UnchangedValuesDoNotRepaint) {
    m_frame->SetStatusMode(STATUS_VALUE_POSITION, SLM_TM);
    m_frame->SetStatusValues("61.3", "1200");
    EXPECT_EQ(Bar().GetPaneText(2), CString("61.3"));
    EXPECT_EQ(Bar().GetPaneText(4), CString("1200"));
    // Painting now empties the pending region, so whatever is in it later comes from the next call
    // alone.
    Bar().UpdateWindow();
    ASSERT_TRUE(Pending().isEmpty());
    m_frame->SetStatusValues("61.3", "1200");
    EXPECT_TRUE(Pending().isEmpty());
    m_frame->SetStatusValues("61.3", "1201");
    // Only the position changed, from 1200 to 1201, so the region is exactly pane 4 and pane 2 is
    // left out.
    EXPECT_EQ(Pending(), QRegion(PaneRect(4)));
}

TEST_F(MainFrameTest, TheValueLabelIsDrawnInPaneOneForItsMode) {
    const QRect pane = PaneRect(1);
    // The reference has to show later paints, since the lambda below repaints the bar and then
    // reads from it.
    const QImage& surface = SurfaceOf(Bar());
    auto inked = [&](BYTE mode) {
        m_frame->SetStatusMode(STATUS_VALUE_POSITION, mode);
        Bar().UpdateWindow();
        // The background colour is taken from the lower left pixel inside the border, and pixels
        // that differ from it count as ink. The rectangle is shrunk by one pixel on each side so
        // that the pane's border is not counted.
        const QRgb face = surface.pixel(pane.left() + 1, pane.bottom() - 1);
        return CountOtherThan(surface, pane.adjusted(1, 1, -1, -1), face);
    };
    EXPECT_EQ(inked(SLM_NONE), 0);
    const int tm = inked(SLM_TM);
    const int frq = inked(SLM_FREQUENCY);
    const int delta = inked(SLM_DELTA_G);
    EXPECT_GT(tm, 0);
    EXPECT_GT(frq, 0);
    EXPECT_GT(delta, 0);
    // Different amounts of ink show that the two modes draw different labels, not one shared text.
    EXPECT_NE(tm, frq);
}

TEST_F(MainFrameTest, ATimerReachesTheHubOnceAsItsCode) {
    // Documents subscribe to the application hub, which is the frame's relay.
    ASSERT_EQ(GetApplicationHub(), &m_frame->GetRelay());
    HubListener first;
    HubListener second;
    GetApplicationHub()->AddListener(&first);
    GetApplicationHub()->AddListener(&second);
    // The interval is 5 ms and the loop runs for 150 ms, time enough for about 30 ticks. A single
    // code therefore means that the frame stops the timer after its first tick.
    m_frame->SetTimer(TIMER_RESTRICTION_SITES, 5);
    QEventLoop loop;
    QTimer::singleShot(150, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(first.m_codes, std::vector<UINT>{TIMER_RESTRICTION_SITES});
    EXPECT_EQ(second.m_codes, std::vector<UINT>{TIMER_RESTRICTION_SITES});
    // The second wait also shows that the first timer stays stopped: its code is still in the list
    // only once.
    m_frame->SetTimer(TIMER_DATABASE_COMPUTATION, 5);
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(first.m_codes, (std::vector<UINT>{TIMER_RESTRICTION_SITES, TIMER_DATABASE_COMPUTATION}));
}

TEST_F(MainFrameTest, TheViewMenuHidesAndShowsTheBars) {
    // The commands toggle: the first one hides the status bar and the same command sent again
    // brings it back.
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(Bar().IsBarVisible());
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    EXPECT_FALSE(m_frame->GetToolBar().IsBarVisible());
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(Bar().IsBarVisible());
}

TEST_F(MainFrameTest, PlacementAndToolbarStateAreKeptAndRestored) {
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
    m_frame->DestroyWindow();
    std::vector<BYTE> placement;
    ASSERT_TRUE(m_app.GetProfileBinary("Size & Position", "[Main_Window_Placement]", placement));
    // The size of a WINDOWPLACEMENT in its Win32 layout: three 4-byte values, two points of 8
    // bytes and a rectangle of 16 make 44.
    ASSERT_EQ(placement.size(), 44u);
    std::vector<BYTE> bars;
    EXPECT_TRUE(m_app.GetProfileBinary("[Main_Window_State]", "BarState", bars));

    ASSERT_TRUE(OpenFrame());
    // OpenFrame gives every frame the same rectangle that was saved, so the window is moved away
    // first; otherwise the check would pass without any restoring.
    m_frame->MoveWindow(0, 0, 300, 200);
    // The result is the show command that was stored, or -1 when the profile holds no placement.
    EXPECT_EQ(m_frame->RestorePlacement(), SW_SHOWNORMAL);
    WINDOWPLACEMENT back;
    ASSERT_TRUE(GetWindowPlacement(*m_frame, &back));
    WINDOWPLACEMENT saved;
    ASSERT_TRUE(DecodeWindowPlacement(placement.data(), 44, saved));
    EXPECT_EQ(CRect(back.rcNormalPosition), CRect(saved.rcNormalPosition));
    EXPECT_EQ(CRect(saved.rcNormalPosition).Size(), CSize(700, 500));
    EXPECT_FALSE(m_frame->GetToolBar().IsBarVisible());
}

TEST_F(MainFrameTest, WithTheOptionOffNothingIsWritten) {
    m_settings->m_saveSizeAndPosition = 0;
    m_frame->DestroyWindow();
    std::vector<BYTE> data;
    // One option governs both entries: the toolbar state is left out together with the placement.
    EXPECT_FALSE(m_app.GetProfileBinary("Size & Position", "[Main_Window_Placement]", data));
    EXPECT_FALSE(m_app.GetProfileBinary("[Main_Window_State]", "BarState", data));
    ASSERT_TRUE(OpenFrame());
    EXPECT_EQ(m_frame->RestorePlacement(), -1);
}

TEST_F(MainFrameTest, ClosingSavesTheWorkFirstWhenTheOptionIsOn) {
    int saved = 0;
    bool frameStillThere = false;
    m_settings->m_saveProgramState = 0;
    m_frame->SetSaveWorkOnClose([&] {
        ++saved;
        return TRUE;
    });
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(saved, 0);
    ASSERT_TRUE(OpenFrame());
    m_settings->m_saveProgramState = 1;
    // The callback belongs to the frame object, so the new frame needs its own. It looks at the
    // main window while it runs, because the frame may be gone once the close returns.
    m_frame->SetSaveWorkOnClose([&] {
        ++saved;
        frameStillThere = m_app.m_pMainWnd != nullptr;
        return TRUE;
    });
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(frameStillThere);
}

TEST_F(MainFrameTest, AFailedAutomaticSaveKeepsTheWindowOpen) {
    m_settings->m_saveProgramState = 1;
    m_frame->SetSaveWorkOnClose([] { return FALSE; });
    m_frame->SendMessage(WM_CLOSE);
    // Carries out deletions that were put off, so a frame that had closed after all could not pass
    // for an open one.
    FlushDeferredDeletes();
    ASSERT_NE(m_app.m_pMainWnd, nullptr);
    EXPECT_NE(m_frame->GetWidget(), nullptr);
}

}  // namespace
