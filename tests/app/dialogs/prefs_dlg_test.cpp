/*
 * Tests the list of windows opened at startup and the Preferences sheet that edits it. The list is
 * a fixed array of bytes, one per window, ended by a 0 or by the end of the array. The first tests
 * call the functions on that array and the greying of the Add menu directly. The others run
 * DoPreferencesCommand with a callback queued beforehand, which clicks and drags in the open
 * sheet, and then compare the global settings. The sheet edits its own copy of the list, which
 * reaches the global one on OK and is dropped on Cancel.
 */
#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>

#include "app/dialogs/prefs_dlg.h"
#include "app/dialogs/window_list_box.h"
#include "app/shell/settings_commands.h"
#include "platform/core/message_box.h"
#include "platform/ui/dc.h"
#include "platform/ui/edit.h"
#include "platform/ui/gdi_objects.h"
#include "platform/ui/menu.h"
#include "platform/ui/system.h"
#include "tests/app/dialogs/settings_dialog_support.h"

namespace {

// The bytes not given stay 0, which ends the list. The caller may pass at most
// kStartupWindowListSize bytes, since std::copy does not check the room.
StartupWindowList List(std::initializer_list<BYTE> bytes) {
    StartupWindowList list{};
    std::copy(bytes.begin(), bytes.end(), list.begin());
    return list;
}

// Fills all 12 places with the codes 1 to 12 and the 0x40 bit, giving 0x41 to 0x4C. No 0 is left
// to end the list, so code that looks for one must also stop at the array's size.
StartupWindowList FullList() {
    StartupWindowList list{};
    for (int i = 0; i < kStartupWindowListSize; ++i)
        list[static_cast<std::size_t>(i)] = static_cast<BYTE>(0x40 | (i + 1));
    return list;
}

// In a list byte the low bits hold the window's code, which is its menu index plus one, and 0x80
// and 0x40 are flags. Adding index 0 sets both flags and gives 0xC1, index 11 gives 0xCC. The
// target of a move is a gap counted before the item is taken out: moving 0 to 3 in a list of three
// puts it last, while moving 1 to 1 or to 2 changes nothing.
TEST(WindowListBytesTest, AddRemoveMoveAndToggle) {
    struct Case {
        const char* what;
        StartupWindowList start;
        std::function<bool(StartupWindowList&)> change;
        bool changed;
        StartupWindowList result;
    } cases[] = {
        {"add to the end as always shown and open", List({0x46, 0xC8}), [](auto& l) { return WindowListAdd(l, 0); },
         true, List({0x46, 0xC8, 0xC1})},
        {"add the last kind", List({}), [](auto& l) { return WindowListAdd(l, 11); }, true, List({0xCC})},
        {"add past the kinds", List({0x46}), [](auto& l) { return WindowListAdd(l, 12); }, false, List({0x46})},
        {"add to a full list", FullList(), [](auto& l) { return WindowListAdd(l, 3); }, false, FullList()},
        {"remove shifts down", List({0x46, 0xC8, 0xCA}), [](auto& l) { return WindowListRemove(l, 0); }, true,
         List({0xC8, 0xCA})},
        {"remove the last of a full list clears byte 11", FullList(), [](auto& l) { return WindowListRemove(l, 11); },
         true, List({0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B})},
        {"remove past the list", List({0x46}), [](auto& l) { return WindowListRemove(l, 1); }, false, List({0x46})},
        {"first below the third goes to the end", List({0x46, 0xC8, 0xCA}),
         [](auto& l) { return WindowListMove(l, 0, 3); }, true, List({0xC8, 0xCA, 0x46})},
        {"last to the front", List({0x46, 0xC8, 0xCA}), [](auto& l) { return WindowListMove(l, 2, 0); }, true,
         List({0xCA, 0x46, 0xC8})},
        {"dropped on itself", List({0x46, 0xC8, 0xCA}), [](auto& l) { return WindowListMove(l, 1, 1); }, false,
         List({0x46, 0xC8, 0xCA})},
        {"dropped right below itself", List({0x46, 0xC8, 0xCA}), [](auto& l) { return WindowListMove(l, 1, 2); }, false,
         List({0x46, 0xC8, 0xCA})},
        {"dropped outside", List({0x46, 0xC8}), [](auto& l) { return WindowListMove(l, 0, -1); }, false,
         List({0x46, 0xC8})},
        {"a full list moves within its 12 bytes", FullList(), [](auto& l) { return WindowListMove(l, 0, 12); }, true,
         List({0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x41})},
        {"toggle sets 0x80", List({0x46}), [](auto& l) { return WindowListToggleAlways(l, 0); }, true, List({0xC6})},
        {"toggle clears 0x80", List({0x46, 0xC8}), [](auto& l) { return WindowListToggleAlways(l, 1); }, true,
         List({0x46, 0x48})},
        {"toggle past the list", List({0x46}), [](auto& l) { return WindowListToggleAlways(l, 1); }, false,
         List({0x46})},
    };
    for (const Case& c : cases) {
        StartupWindowList list = c.start;
        EXPECT_EQ(c.change(list), c.changed) << c.what;
        // The whole array is compared, not just the listed part, so a stale byte left behind the
        // end by a removal or a move would show up.
        EXPECT_EQ(list, c.result) << c.what;
    }
    EXPECT_EQ(WindowListCount(FullList()), 12);
    // The count stops at the first 0, so the 0x47 behind it is not counted.
    EXPECT_EQ(WindowListCount(List({0x46, 0, 0x47})), 1);
    // Codes after the terminating 0 are not listed.
    EXPECT_FALSE(WindowListHasCode(List({0x46, 0, 0x47}), 7));
    // The flags are ignored in the search: 0xC8 is found by its code 8.
    EXPECT_TRUE(WindowListHasCode(List({0x46, 0xC8}), 8));
}

TEST(WindowListBytesTest, TheAddMenuGreysTheListedWindows) {
    // The menu has to be registered before LoadMenu can find it under its id.
    RegisterWindowListAddMenu();
    struct Case {
        // The command id is 32981 plus the code: 0x46 has code 6 and greys 32987, 0xC8 greys 32989
        // and 0xCA greys 32991.
        StartupWindowList list;
        std::vector<UINT> greyed;
    } cases[] = {
        {List({}), {}},
        {List({0x46, 0xC8, 0xCA}), {32987, 32989, 32991}},
        {FullList(), {32982, 32983, 32984, 32985, 32986, 32987, 32988, 32989, 32990, 32991, 32992, 32993}},
    };
    for (const Case& c : cases) {
        // A menu loaded anew for each case carries no greying over from the one before.
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(IDR_WINDOW_LIST_ADD));
        CMenu* popup = menu.GetSubMenu(0);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->GetMenuItemCount(), 12);
        GreyListedWindows(*popup, c.list);
        std::vector<UINT> greyed;
        // Walking the ids upwards gives the greyed ones in id order, whatever order the list has.
        for (UINT id = ID_ADD_WINDOW_FIRST; id <= ID_ADD_WINDOW_LAST; ++id)
            if (popup->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED)
                greyed.push_back(id);
        EXPECT_EQ(greyed, c.greyed) << WindowListCount(c.list);
    }
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_WINDOW_LIST_ADD));
    CString text;
    menu.GetSubMenu(0)->GetMenuString(32984, text, MF_BYCOMMAND);
    EXPECT_EQ(text, "Current Tarnu Com&position");
}

// Sends one left-button event straight to the widget, and its handler has finished when this
// returns. The held argument is the button state during the event: the left button for a press or
// a drag, none for a release.
void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

class PreferencesCommandTest : public SettingsDialogTest {
protected:
    void SetUp() override {
        SettingsDialogTest::SetUp();
        // GetStartupWindowList returns a reference to a list that outlives the test, so its
        // content is saved here and written back in TearDown.
        m_savedList = GetStartupWindowList();
    }
    void TearDown() override {
        GetStartupWindowList() = m_savedList;
        SettingsDialogTest::TearDown();
    }
    // The Windows page made and shown.
    static CPrefsPage2& WindowsPage(CPrefsDlg& sheet) {
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(sheet.SetActivePage(1));
        return sheet.m_page2;
    }
    StartupWindowList m_savedList{};
};

TEST_F(PreferencesCommandTest, TheSheetShowsTheGlobalFlagsAndOkStoresWhatChanged) {
    // The start values are the opposite of what the callback chooses for three of the flags.
    // m_saveProgramState is left alone and must come back unchanged.
    m_global->m_applyToCurrent = TRUE;
    m_global->m_savePrefs = FALSE;
    m_global->m_savedWork = "Saved Work.wrk";
    m_global->m_saveProgramState = TRUE;
    m_global->m_loadProgramState = FALSE;
    // The callback is only queued here; it runs once DoPreferencesCommand below opens the sheet.
    WhenDialogRuns<CPrefsDlg>([](CPrefsDlg& sheet) {
        EXPECT_EQ(sheet.GetWindowText(), "Preferences");
        EXPECT_FALSE(sheet.GetDlgItem(ID_APPLY_NOW)->IsWindowVisible());
        EXPECT_FALSE(sheet.GetDlgItem(IDHELP)->IsWindowVisible());
        CPropertyPage& page1 = *sheet.GetPage(0);
        EXPECT_EQ(page1.IsDlgButtonChecked(IDC_PREFS_CURRENT), 1u);
        EXPECT_EQ(page1.IsDlgButtonChecked(IDC_PREFS_SAVE_DEFAULT), 0u);
        // Choosing the other option of the pair is what clears m_applyToCurrent, checked as 0
        // after OK.
        ClickButton(page1, IDC_PREFS_ALL);
        ClickButton(page1, IDC_PREFS_SAVE_DEFAULT);
        ASSERT_TRUE(sheet.SetActivePage(2));
        CPropertyPage& page3 = *sheet.GetPage(2);
        EXPECT_EQ(page3.GetDlgItemText(IDC_PREFS_WORK_NAME), "Saved Work");
        EXPECT_EQ(page3.IsDlgButtonChecked(IDC_PREFS_SAVE_YES), 1u);
        EXPECT_EQ(page3.IsDlgButtonChecked(IDC_PREFS_LOAD_NO), 1u);
        // The extension is left out both ways: "Saved Work.wrk" is shown without it, and the one
        // typed here is dropped before storing, so "My Work" reaches the settings and the profile.
        page3.SetDlgItemText(IDC_PREFS_WORK_NAME, "My Work.wrk");
        ClickButton(page3, IDC_PREFS_LOAD_YES);
        ClickButton(sheet, IDOK);
    });
    EXPECT_TRUE(DoPreferencesCommand());
    EXPECT_EQ(m_global->m_applyToCurrent, 0);
    EXPECT_EQ(m_global->m_savePrefs, 1);
    EXPECT_EQ(m_global->m_loadProgramState, 1);
    EXPECT_EQ(m_global->m_saveProgramState, 1);
    EXPECT_EQ(m_global->m_savedWork, "My Work");
    EXPECT_TRUE(Modified(SG_GENERAL));
    // The saved profile is read as well, because OK has to write the changed values out and not
    // only set them in memory. Flags are stored there as "T" and "F".
    auto saved = SavedProfile();
    EXPECT_EQ(saved->GetProfileString("General Defaults", "[SavedWork]"), "My Work");
    EXPECT_EQ(saved->GetProfileString("General Defaults", "[ApplyToCurrent]"), "F");
    EXPECT_EQ(saved->GetProfileString("General Defaults", "[LoadProgramState]"), "T");
}

TEST_F(PreferencesCommandTest, NothingChangedMarksNothingAndCancelKeepsEverything) {
    const ParameterValues before = *m_global;
    WhenDialogRuns<CPrefsDlg>([](CPrefsDlg& sheet) {
        // Visiting another page without touching it must not count as a change when OK is pressed.
        ASSERT_TRUE(sheet.SetActivePage(2));
        ClickButton(sheet, IDOK);
    });
    EXPECT_TRUE(DoPreferencesCommand());
    EXPECT_FALSE(Modified(SG_GENERAL));
    WhenDialogRuns<CPrefsDlg>([](CPrefsDlg& sheet) {
        ClickButton(*sheet.GetPage(0), IDC_PREFS_ALL);
        CPrefsPage2& windows = WindowsPage(sheet);
        // The removal works on the page's copy of the list; after Cancel the global list must
        // still have all three bytes.
        windows.GetList().SetCurSel(0);
        ClickButton(windows, IDC_PREFS_REMOVE);
        ClickButton(sheet, IDCANCEL);
    });
    // Setting the list after queueing the callback is still in time, since the sheet opens in the
    // next line.
    GetStartupWindowList() = List({0x46, 0xC8, 0xCA});
    EXPECT_FALSE(DoPreferencesCommand());
    EXPECT_EQ(m_global->m_applyToCurrent, before.m_applyToCurrent);
    EXPECT_EQ(GetStartupWindowList(), List({0x46, 0xC8, 0xCA}));
    // The flag was clear after the first run and must still be clear, so the cancelled edits have
    // not marked the group either.
    EXPECT_FALSE(Modified(SG_GENERAL));
}

TEST_F(PreferencesCommandTest, TheWindowsPageAddsRemovesTogglesAndDragsTheList) {
    GetStartupWindowList() = List({0x46, 0xC8, 0xCA});
    WhenDialogRuns<CPrefsDlg>([](CPrefsDlg& sheet) {
        CPrefsPage2& page = WindowsPage(sheet);
        CWindowListBox& list = page.GetList();
        ASSERT_EQ(list.GetCount(), 3);
        EXPECT_EQ(list.GetText(0), "Frequencies");
        EXPECT_EQ(list.GetItemHeight(0), 16);
        // Nothing selected: Remove and Select are off.
        EXPECT_FALSE(IsEnabled(page, IDC_PREFS_REMOVE));
        EXPECT_FALSE(IsEnabled(page, IDC_PREFS_SELECT));

        // Add: the listed windows are grey; choosing "&Concentrations" appends 0xC1.
        ClickButton(page, IDC_PREFS_ADD);
        // The popup is still open when the click returns, so it can be found as the active popup
        // and operated from here.
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->actions().size(), 12);
        // The greyed positions are the listed codes minus one: 0x46, 0xC8 and 0xCA have the codes
        // 6, 8 and 10, hence 5, 7 and 9.
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(shown->actions().at(i)->isEnabled(), i != 5 && i != 7 && i != 9) << i;
        // Triggering the action does not close the menu, so it is closed by hand before the page
        // is used again.
        shown->actions().at(0)->trigger();
        shown->close();
        EXPECT_EQ(page.GetWindowList(), List({0x46, 0xC8, 0xCA, 0xC1}));
        ASSERT_EQ(list.GetCount(), 4);
        EXPECT_EQ(list.GetText(3), "Concentrations");

        // Select toggles 0x80 and the caption follows the selected item.
        auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
        ASSERT_NE(widget, nullptr);
        QRect first = widget->visualItemRect(widget->item(0));
        // The item is chosen with a press and a release, as a user would do it, and the buttons
        // that depend on a selection must then be enabled.
        Mouse(widget->viewport(), QEvent::MouseButtonPress, first.center(), Qt::LeftButton);
        Mouse(widget->viewport(), QEvent::MouseButtonRelease, first.center(), Qt::NoButton);
        ASSERT_EQ(list.GetCurSel(), 0);
        EXPECT_TRUE(IsEnabled(page, IDC_PREFS_SELECT));
        EXPECT_EQ(ButtonOf(page, IDC_PREFS_SELECT)->GetCaption(), "&Select");
        ClickButton(page, IDC_PREFS_SELECT);
        // 0x46 with 0x80 added is 0xC6; the second click takes the bit away again and leaves the
        // code and 0x40 as they were.
        EXPECT_EQ(page.GetWindowList()[0], 0xC6);
        EXPECT_EQ(ButtonOf(page, IDC_PREFS_SELECT)->GetCaption(), "De&select");
        ClickButton(page, IDC_PREFS_SELECT);
        EXPECT_EQ(page.GetWindowList()[0], 0x46);

        // The first item dragged below the last moves its byte to the end.
        const QRect last = widget->visualItemRect(widget->item(3));
        Mouse(widget->viewport(), QEvent::MouseButtonPress, first.center(), Qt::LeftButton);
        // The drag goes in two steps, first 12 pixels down and then below the bottom edge of the
        // last row. Dropping there means the gap after the fourth item, so 0x46 moves from first
        // to last place.
        Mouse(widget->viewport(), QEvent::MouseMove, first.center() + QPoint(0, 12), Qt::LeftButton);
        Mouse(widget->viewport(), QEvent::MouseMove, last.bottomLeft() + QPoint(4, 6), Qt::LeftButton);
        Mouse(widget->viewport(), QEvent::MouseButtonRelease, last.bottomLeft() + QPoint(4, 6), Qt::NoButton);
        EXPECT_EQ(page.GetWindowList(), List({0xC8, 0xCA, 0xC1, 0x46}));
        EXPECT_EQ(list.GetText(3), "Frequencies");
        // The selection goes along with the dragged item, so the Remove below takes out 0x46 and
        // not the item now in row 0.
        EXPECT_EQ(list.GetCurSel(), 3);

        // Remove the selected one; nothing is selected after it.
        ClickButton(page, IDC_PREFS_REMOVE);
        EXPECT_EQ(page.GetWindowList(), List({0xC8, 0xCA, 0xC1}));
        EXPECT_EQ(list.GetCount(), 3);
        EXPECT_FALSE(IsEnabled(page, IDC_PREFS_REMOVE));
        ClickButton(sheet, IDOK);
    });
    EXPECT_TRUE(DoPreferencesCommand());
    // The global list is compared after the command has returned, as it takes over the page's
    // bytes only with OK.
    EXPECT_EQ(GetStartupWindowList(), List({0xC8, 0xCA, 0xC1}));
}

TEST_F(PreferencesCommandTest, AFullListGreysEveryAddItemAndEndsAfterTwelveBytes) {
    GetStartupWindowList() = FullList();
    WhenDialogRuns<CPrefsDlg>([](CPrefsDlg& sheet) {
        CPrefsPage2& page = WindowsPage(sheet);
        EXPECT_EQ(page.GetList().GetCount(), 12);
        ClickButton(page, IDC_PREFS_ADD);
        auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(shown, nullptr);
        // All 12 codes are in use, so no item may remain that could add a thirteenth byte.
        for (QAction* action : shown->actions())
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        shown->close();
        ClickButton(sheet, IDOK);
    });
    EXPECT_TRUE(DoPreferencesCommand());
    // The full list must pass from the global array to the page and back without losing its last
    // byte to a terminating 0.
    EXPECT_EQ(GetStartupWindowList(), FullList());
}

TEST_F(PreferencesCommandTest, SelectedItemsAreDrawnHighlightedWithTheirNameIndented) {
    GetStartupWindowList() = List({0x46, 0xC8});
    WhenDialogRuns<CPrefsDlg>([](CPrefsDlg& sheet) {
        CPrefsPage2& page = WindowsPage(sheet);
        CWindowListBox& list = page.GetList();
        list.SetCurSel(1);
        auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
        ASSERT_NE(widget, nullptr);
        // Pending events are handled first so that the picture shows the selection just made.
        QCoreApplication::processEvents();
        const QImage shot = widget->viewport()->grab().toImage();
        const QColor highlight =
            QColor::fromRgb(GetRValue(GetSysColor(COLOR_HIGHLIGHT)), GetGValue(GetSysColor(COLOR_HIGHLIGHT)),
                            GetBValue(GetSysColor(COLOR_HIGHLIGHT)));
        // Past the picture and before the text, the item's background shows.
        EXPECT_EQ(shot.pixelColor(18, 16 + 8), highlight);
        EXPECT_NE(shot.pixelColor(18, 8), highlight);
        // Some text is drawn from 20 pixels on, none between the picture and there.
        bool inked = false;
        // Row 0 is not selected, so its background is white and a pixel of another colour counts
        // as text. Both loops stop at the first one found.
        for (int x = CWindowListBox::kTextIndent; x < 60 && !inked; ++x)
            for (int y = 0; y < 16 && !inked; ++y)
                inked = shot.pixelColor(x, y) != QColor(Qt::white) && shot.pixelColor(x, y).isValid();
        EXPECT_TRUE(inked);
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_FALSE(DoPreferencesCommand());
}

// Whether the picture shows the bitmap with its top left at (x, y); its outer pixels
// are left out, where the focused item's frame may lie.
bool ShowsBitmap(const QImage& shot, UINT id, int x, int y) {
    CBitmap bitmap;
    BITMAP info{};
    // A bitmap that cannot be loaded counts as not shown, so the caller's expectation fails
    // instead of comparing nothing.
    if (!bitmap.LoadBitmap(id) || !bitmap.GetBitmap(&info))
        return false;
    CDC memory;
    memory.CreateCompatibleDC(nullptr);
    // The bitmap is selected into a memory device context so that its pixels can be read. The
    // earlier one is kept to be selected back before both objects are destroyed.
    CBitmap* old = memory.SelectObject(&bitmap);
    bool same = true;
    for (int row = 1; row < info.bmHeight - 1 && same; ++row)
        for (int column = 1; column < info.bmWidth - 1 && same; ++column) {
            const COLORREF want = memory.GetPixel(column, row);
            // A COLORREF stores red in its lowest byte, unlike Qt's colour values, so the three
            // parts are taken out one by one.
            same = shot.pixelColor(x + column, y + row) == QColor(GetRValue(want), GetGValue(want), GetBValue(want));
        }
    memory.SelectObject(old);
    return same;
}

TEST_F(PreferencesCommandTest, EachItemShowsTheBitmapOfItsState) {
    GetStartupWindowList() = List({0x46, 0xC8});
    WhenDialogRuns<CPrefsDlg>([](CPrefsDlg& sheet) {
        CWindowListBox& list = WindowsPage(sheet).GetList();
        list.SetCurSel(1);
        auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
        ASSERT_NE(widget, nullptr);
        QCoreApplication::processEvents();
        const QImage shot = widget->viewport()->grab().toImage();
        // Bit 0x80 picks the picture: 0x46 lacks it and shows bitmap 318, 0xC8 has it and shows
        // 317, one row height further down.
        EXPECT_TRUE(ShowsBitmap(shot, 318, 0, 0)) << "shown when last open";
        EXPECT_TRUE(ShowsBitmap(shot, 317, 0, CWindowListBox::kItemHeight)) << "always shown, and selected";
        // The later item's name is drawn too.
        bool inked = false;
        const QColor highlight =
            QColor::fromRgb(GetRValue(GetSysColor(COLOR_HIGHLIGHT)), GetGValue(GetSysColor(COLOR_HIGHLIGHT)),
                            GetBValue(GetSysColor(COLOR_HIGHLIGHT)));
        // This row is selected, so its background is the highlight colour and any other pixel
        // counts as text. Rows 17 to 30 leave out the first and last pixel lines of the item,
        // where a focus frame could pass for text.
        for (int x = CWindowListBox::kTextIndent; x < 60 && !inked; ++x)
            for (int y = 17; y < 31 && !inked; ++y)
                inked = shot.pixelColor(x, y) != highlight;
        EXPECT_TRUE(inked);
        ClickButton(sheet, IDCANCEL);
    });
    EXPECT_FALSE(DoPreferencesCommand());
}

}  // namespace
