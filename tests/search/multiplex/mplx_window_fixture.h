#pragma once
// The Multiplexing window opened through its command after a completed search on the
// sample sequence, with the helpers a user's clicks need.
#include <QMouseEvent>

#include <algorithm>
#include <string>

#include "app/viewers/tarnu_view.h"
#include "app/viewers/viewer_factory.h"
#include "chemistry/records/search_records.h"
#include "chemistry/sequence/position_set.h"
#include "platform/ui/cmd_ui.h"
#include "search/engine/search_expert.h"
#include "search/multiplex/mplx_frame.h"
#include "search/multiplex/mplx_panes.h"
#include "search/multiplex/mplx_viewer.h"
#include "search/multiplex/pairs_view.h"
#include "search/multiplex/primer_pairs_viewer.h"
#include "search/search_ids.h"
#include "tests/search/windows/result_window_fixture.h"

// The PCR window's classes belong to the analyses: a plain window stands in for them
// (its view in pcr_stand_in.cpp).
class CPCRStandInViewer : public CDocViewer {
public:
    using CDocViewer::CDocViewer;
};

class MplxWindowFixture : public ResultWindowFixture {
protected:
    void SetUp() override {
        ResultWindowFixture::SetUp();
        if (HasFatalFailure())
            return;
        RegisterViewerClass("CPCRViewer", MakeViewer<CPCRStandInViewer>);
        // Upper and lower candidates from a search that forms no pairs itself.
        m_search = dynamic_cast<CSearchExpert*>(m_doc->GetSearchExpert());
        ASSERT_NE(m_search, nullptr);
        m_search->m_searchUpper = 1;
        m_search->m_searchLower = 1;
        m_search->m_searchType = 4;
        m_search->m_statusRunner = nullptr;  // headless: no Search Status dialog
        m_search->StartSearch();
        ASSERT_EQ(m_search->GetSearchState(), SEARCH_COMPLETED);
        ASSERT_GT(Table(0).GetCount(), 3);
        ASSERT_GT(Table(1).GetCount(), 3);
    }
    void TearDown() override {
        RegisterViewerClass("CPCRViewer", nullptr);
        ResultWindowFixture::TearDown();
    }

    void OpenWindow() {
        m_viewer = Open<CMplxViewer>(ID_MULTIPLEXING, VT_MULTIPLEXING);
        ASSERT_NE(m_viewer, nullptr);
        m_frame = dynamic_cast<CMultiplexingFrame*>(m_viewer->GetFrame());
        ASSERT_NE(m_frame, nullptr);
        m_frame->MoveWindow(0, 0, 700, 600);
        QCoreApplication::processEvents();
    }
    const CMplxEngine& Engine() const { return m_viewer->Engine(); }
    std::int16_t Length() const { return Engine().Length(); }

    // The first candidate of the current level on the strand at or after from; -1 none.
    LONG Candidate(char strand, LONG from) const {
        for (LONG p = std::max(from, Engine().RangeStart(strand)); p <= Engine().RangeEnd(strand); ++p)
            if (Engine().CanPick(p, strand))
                return p;
        return -1;
    }
    CMplxView* Pane(char strand) const { return m_frame->GetCandidates(strand == 'U' ? 0 : 1); }

    // Scrolls the cell into view and returns its centre in the pane's client area.
    CPoint ShowCell(char strand, LONG position) {
        CMplxView* pane = Pane(strand);
        const MplxPaneLayout layout = pane->Layout();
        const CPoint at = layout.CellOrigin(position);
        pane->ScrollToPosition(0, std::max(0, at.y - 8));
        pane->Invalidate();
        pane->UpdateWindow();
        QCoreApplication::processEvents();
        const CPoint scroll = pane->GetPosition();
        return {at.x - scroll.x + layout.cellSize / 2, at.y - scroll.y + layout.cellSize / 2};
    }
    static void Mouse(CWnd* wnd, QEvent::Type type, CPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* widget = wnd->GetWidget();
        const QPointF point(at.x, at.y);
        QMouseEvent event(type, point, widget->mapToGlobal(point), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
        QCoreApplication::processEvents();
    }
    // A left click on the cell, as the user makes it.
    void ClickCell(char strand, LONG position) {
        const CPoint at = ShowCell(strand, position);
        Mouse(Pane(strand), QEvent::MouseButtonPress, at);
        Mouse(Pane(strand), QEvent::MouseButtonRelease, at);
    }
    // Picks the first candidate at or after from; its position.
    LONG PickFrom(char strand, LONG from) {
        const LONG p = Candidate(strand, from);
        EXPECT_GE(p, 0) << strand << " from " << from;
        if (p >= 0)
            ClickCell(strand, p);
        return p;
    }
    // The bar's button (or the frame's command) as a click sends it.
    void FrameCommand(UINT id) {
        m_frame->OnCmdMsg(id, nullptr);
        QCoreApplication::processEvents();
    }
    bool CommandEnabled(UINT id) {
        CCmdUI ui(id);
        m_frame->OnCmdMsg(id, &ui);
        return ui.m_bEnabled;
    }
    std::string StatusText(int pane) { return std::string(m_frame->GetStatusBar().GetPaneText(pane)); }
    // Shown by the bar itself, whether or not the window around it shows.
    bool ButtonShown(int index) {
        const QWidget* widget = m_frame->GetBar().GetButton(index).GetWidget();
        return widget && !widget->isHidden();
    }

    CSearchExpert* m_search = nullptr;
    CMplxViewer* m_viewer = nullptr;
    CMultiplexingFrame* m_frame = nullptr;
};
