/*
 * Drives list boxes, combo boxes and a progress bar as real child windows and reads their state
 * back. The parent window logs the notifications that reach it, which lets the tests tell a change
 * made by the user, imitated through the Qt widget, from one made by the program. The data
 * exchange calls reach a control through the parent and its id, so the id given to Create and the
 * one given to the exchange must agree. Painting and dragging are tested on the Qt viewport, with
 * pixel positions that depend on the item height the list asks for.
 */
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/exceptions.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dc.h"
#include "platform/ui/list_box.h"
#include "platform/ui/progress_ctrl.h"

namespace {

// A parent that records the notifications of its controls.
class NotedParent : public CWnd {
public:
    // Control id and notification code, in order of arrival. Nothing clears it, so a check covers
    // the whole test up to that point.
    std::vector<std::pair<UINT, UINT>> m_notes;

protected:
    BOOL OnControlNotify(UINT nID, UINT nCode, CWnd*) override {
        m_notes.emplace_back(nID, nCode);
        return TRUE;
    }
};

class ListControlsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_parent.Create(nullptr, "", 0, CRect(0, 0, 300, 200), nullptr, 0)); }
    void TearDown() override {
        m_parent.DestroyWindow();
        // Deferred deletes wait for an event loop, and none runs between tests, so they are
        // carried out here.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<CString> Texts(const CListBox& list) {
        std::vector<CString> texts;
        for (int i = 0; i < list.GetCount(); ++i)
            texts.push_back(list.GetText(i));
        return texts;
    }

    NotedParent m_parent;
};

TEST_F(ListControlsTest, SortedListBoxKeepsLetterCaseIgnoredOrderAndFindsExactly) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_NOTIFY, CRect(0, 0, 100, 100), &m_parent, 20));
    // "human" and "Human" are equal when case is ignored, so they show that equal texts stay in
    // the order they were added.
    for (const char* name : {"Mouse", "human", "Rat", "ape", "Human"})
        list.AddString(name);
    EXPECT_EQ(Texts(list), (std::vector<CString>{"ape", "human", "Human", "Mouse", "Rat"}));
    EXPECT_EQ(list.FindStringExact(-1, "MOUSE"), 3);
    EXPECT_EQ(list.FindStringExact(-1, "Mous"), LB_ERR);
    // A prefix search goes on after the start and round to the top.
    EXPECT_EQ(list.FindString(-1, "hu"), 1);
    // The start itself is left out: from 1 the search begins at 2 and finds "Human". From 2 it
    // passes 3, 4 and 0 and ends at 1.
    EXPECT_EQ(list.FindString(1, "hu"), 2);
    EXPECT_EQ(list.FindString(2, "hu"), 1);
    // Item values follow their items when others are inserted before them.
    list.SetItemData(3, 77);
    // "cow" lands at 1, behind "ape", and pushes "Mouse" with its value 77 from 3 to 4.
    list.AddString("cow");
    EXPECT_EQ(list.GetText(4), "Mouse");
    EXPECT_EQ(list.GetItemData(4), 77u);
    // The result is the number of items left, five of six, while an index out of range gives
    // LB_ERR.
    EXPECT_EQ(list.DeleteString(0), 5);
    EXPECT_EQ(list.DeleteString(9), LB_ERR);
    list.DestroyWindow();
}

TEST_F(ListControlsTest, SingleSelectionAndTheUsersChanges) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 100), &m_parent, 21));
    for (const char* name : {"one", "two", "three"})
        list.AddString(name);
    EXPECT_EQ(list.GetText(2), "three");  // unsorted: in the order added
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.SetCurSel(1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_TRUE(m_parent.m_notes.empty());  // the program's own selection
    auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
    ASSERT_NE(widget, nullptr);
    // Changing the Qt widget directly does notify the parent, and exactly once, unlike SetCurSel
    // above.
    widget->setCurrentRow(2);  // as a click would
    EXPECT_EQ(list.GetCurSel(), 2);
    ASSERT_EQ(m_parent.m_notes.size(), 1u);
    EXPECT_EQ(m_parent.m_notes[0], std::make_pair(21u, LBN_SELCHANGE));
    list.SetCurSel(-1);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);

    // Exchange of the index and of the text.
    CDataExchange load(&m_parent, FALSE);
    CString wanted = "TW";
    // FALSE above means from the variable to the control. This exchange accepts a beginning in any
    // letter case, so "TW" selects "two" at 1.
    DDX_LBString(&load, 21, wanted);
    EXPECT_EQ(list.GetCurSel(), 1);
    CString exact = "tw";
    // "tw" is no item's whole text, so the exact form clears the selection instead of keeping
    // "two".
    DDX_LBStringExact(&load, 21, exact);
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    int index = 2;
    DDX_LBIndex(&load, 21, index);
    CDataExchange save(&m_parent, TRUE);
    CString chosen;
    // Reads back what the index exchange has just selected: item 2, "three".
    DDX_LBString(&save, 21, chosen);
    EXPECT_EQ(chosen, "three");
    list.DestroyWindow();
}

TEST_F(ListControlsTest, ExtendedSelectionHoldsSeveralItems) {
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_EXTENDEDSEL, CRect(0, 0, 100, 100), &m_parent, 22));
    for (const char* name : {"a", "b", "c", "d"})
        list.AddString(name);
    EXPECT_EQ(list.SetCurSel(1), LB_ERR);  // single-selection call
    list.SetSel(1);
    list.SetSel(3);
    EXPECT_EQ(list.GetSelCount(), 2);
    EXPECT_EQ(list.GetSelItems(), (std::vector<int>{1, 3}));
    // A selected item gives a positive value, an unselected one zero, so this tests the sign and
    // not one number.
    EXPECT_GT(list.GetSel(3), 0);
    EXPECT_EQ(list.GetSel(0), 0);
    // An index of -1 stands for all the items, both for clearing and for selecting.
    list.SetSel(-1, FALSE);
    EXPECT_EQ(list.GetSelCount(), 0);
    list.SetSel(-1, TRUE);
    EXPECT_EQ(list.GetSelCount(), 4);
    list.DestroyWindow();
}

TEST_F(ListControlsTest, DropDownAndDropListCombos) {
    CComboBox dropList;
    CComboBox dropDown;
    ASSERT_TRUE(
        dropList.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 100, 80), &m_parent, 30));
    ASSERT_TRUE(dropDown.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 30, 100, 110), &m_parent, 31));
    for (CComboBox* combo : {&dropList, &dropDown})
        for (const char* name : {"Mouse", "human", "Rat"})
            combo->AddString(name);
    // The same three names were added to both, but only the first combo has CBS_SORT, so it starts
    // with "human" and the other keeps "Mouse" in front.
    EXPECT_EQ(dropList.GetLBText(0), "human");
    EXPECT_EQ(dropDown.GetLBText(0), "Mouse");
    EXPECT_EQ(dropList.GetCurSel(), CB_ERR);
    EXPECT_FALSE(dropList.HasEdit());
    EXPECT_TRUE(dropDown.HasEdit());

    CDataExchange load(&m_parent, FALSE);
    CString rat = "rat";
    DDX_CBStringExact(&load, 30, rat);
    EXPECT_EQ(dropList.GetCurSel(), 2);
    // The combo shows the item's own spelling, not the "rat" it was asked for.
    EXPECT_EQ(dropList.GetWindowText(), "Rat");
    // Text that no item has: the drop-down shows it, the drop-list selects nothing.
    CString cow = "Cow";
    DDX_CBString(&load, 30, cow);
    DDX_CBString(&load, 31, cow);
    EXPECT_EQ(dropList.GetCurSel(), CB_ERR);
    EXPECT_EQ(dropDown.GetWindowText(), "Cow");
    EXPECT_EQ(dropDown.GetCurSel(), CB_ERR);

    CDataExchange save(&m_parent, TRUE);
    CString read;
    DDX_CBString(&save, 31, read);
    EXPECT_EQ(read, "Cow");
    // Starts at a value that is neither an index in use nor CB_ERR, so the check proves that the
    // exchange wrote to it.
    int index = 5;
    DDX_CBIndex(&save, 30, index);
    EXPECT_EQ(index, CB_ERR);
    dropDown.SelectString(-1, "HU");
    EXPECT_EQ(dropDown.GetCurSel(), 1);
    EXPECT_EQ(dropDown.GetWindowText(), "human");
    // Selections and texts set by the program, through the exchange or directly, send the parent
    // nothing.
    EXPECT_TRUE(m_parent.m_notes.empty());
    dropList.DestroyWindow();
    dropDown.DestroyWindow();
}

TEST_F(ListControlsTest, ProgressBarKeepsItsPositionInRangeAndStepsRound) {
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 10), &m_parent, 40));
    int low = -1;
    int high = -1;
    bar.GetRange(low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 100);
    bar.SetRange32(0, 1000);
    // SetPos returns the position before the change, here still 0.
    EXPECT_EQ(bar.SetPos(666), 0);
    EXPECT_EQ(bar.GetPos(), 666);
    // A position beyond the range is held at its end, 1000, whereas StepIt below goes round.
    bar.SetPos(5000);
    EXPECT_EQ(bar.GetPos(), 1000);
    bar.SetRange(0, 20);
    bar.SetPos(15);
    bar.SetStep(10);
    // 15 and 10 make 25, which is 5 past the end at 20, so the bar goes on from the low end at 5.
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 5);  // past the end it starts again
    bar.DestroyWindow();
}

}  // namespace

namespace {

// Draws each item as a bar of its value's colour and counts the drawing.
class SwatchList : public CDragListBox {
public:
    std::vector<UINT> m_drawn;
    std::vector<CRect> m_rects;

    // The item's value serves as its colour, so the pixels show which item was drawn where. Here
    // hDC is used as a pointer to a drawing object with methods.
    void DrawItem(LPDRAWITEMSTRUCT item) override {
        m_drawn.push_back(item->itemID);
        m_rects.push_back(item->rcItem);
        item->hDC->FillSolidRect(&item->rcItem, static_cast<COLORREF>(item->itemData));
    }
    // The test's coordinates rest on this height: the rows begin at 0, 16 and 32, with their
    // middles at 8, 24 and 40.
    void MeasureItem(LPMEASUREITEMSTRUCT measure) override { measure->itemHeight = 16; }
};

// The button argument is the left one for moves too; what is down after the event is told by the
// held argument, so a release passes NoButton.
void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST_F(ListControlsTest, OwnerDrawnItemsAreSixteenPixelsAndDraggingMovesThem) {
    m_parent.ShowWindow(SW_SHOW);
    SwatchList list;
    ASSERT_TRUE(
        list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_NOTIFY, CRect(0, 0, 120, 100), &m_parent, 50));
    const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    for (int i = 0; i < 3; ++i) {
        list.AddString(std::to_string(i).c_str());
        list.SetItemData(i, colours[i]);
    }
    auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
    ASSERT_NE(widget, nullptr);
    // Lets the pending show, layout and paint events run before heights and pixels are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(list.GetItemHeight(1), 16);
    // The list paints each item through DrawItem, at the item's place.
    const QImage shot = widget->viewport()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 8), QColor(255, 0, 0));
    EXPECT_EQ(shot.pixelColor(5, 24), QColor(0, 255, 0));
    EXPECT_EQ(shot.pixelColor(5, 40), QColor(0, 0, 255));
    ASSERT_FALSE(list.m_rects.empty());

    // The first item dragged below the third goes to the end, its value with it.
    QWidget* area = widget->viewport();
    Mouse(area, QEvent::MouseButtonPress, QPoint(5, 8), Qt::LeftButton);
    Mouse(area, QEvent::MouseMove, QPoint(5, 30), Qt::LeftButton);
    // The three rows end at 48, so 70 is below them all and the item is dropped at the end: 0, 1,
    // 2 becomes 1, 2, 0.
    Mouse(area, QEvent::MouseMove, QPoint(5, 70), Qt::LeftButton);
    Mouse(area, QEvent::MouseButtonRelease, QPoint(5, 70), Qt::NoButton);
    EXPECT_EQ(list.GetText(0), "1");
    EXPECT_EQ(list.GetText(2), "0");
    EXPECT_EQ(list.GetItemData(2), colours[0]);
    // The selection goes with the dragged item to its new place.
    EXPECT_EQ(list.GetCurSel(), 2);
    // Dropped right below itself it stays.
    Mouse(area, QEvent::MouseButtonPress, QPoint(5, 8), Qt::LeftButton);
    // 24 is the middle of the second row, where a drop would put the item just before that row,
    // which is where it already is.
    Mouse(area, QEvent::MouseMove, QPoint(5, 24), Qt::LeftButton);
    Mouse(area, QEvent::MouseButtonRelease, QPoint(5, 24), Qt::NoButton);
    EXPECT_EQ(list.GetText(0), "1");
    EXPECT_EQ(list.GetText(1), "2");
    list.DestroyWindow();
}

}  // namespace
