#pragma once
// The roads a user takes through the whole program on the shipped sample, step by
// step: each step is the commands a user chooses and the dialogs answered as the user
// answers them, so that the roads (and the road back from saved work) share them.
#include <QCoreApplication>
#include <QMouseEvent>
#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/application_hub.h"
#include "database/database_doc.h"
#include "database/database_ids.h"
#include "database/database_view.h"
#include "database/database_viewer.h"
#include "database/database_windows.h"
#include "database/db_list_view.h"
#include "editor/editor_windows.h"
#include "road_fixture.h"
#include "search/engine/search_expert.h"
#include "search/multiplex/mplx_viewer.h"
#include "search/multiplex/pairs_view.h"
#include "search/multiplex/primer_pairs_viewer.h"
#include "search/restriction/restriction_viewers.h"
#include "search/windows/search_dlg.h"
#include "tests/search/windows/search_status_driver.h"
#include "tests/support/file_dialog_driver.h"

// A record of a strand database as its window lists it.
struct RecordState {
    std::string id;
    std::string letters;
    std::int16_t tm = 0;
    bool operator==(const RecordState&) const = default;
};

class UserRoadsFixture : public RoadFixture {
protected:
    static constexpr const char* kEnzymeList = TARNU_SOURCE_DATA_DIR "/TABLES/NICE6&UP.ENZ";

    void SetUp() override {
        RoadFixture::SetUp();
        RegisterDatabaseWindows();
        RegisterEditorWindows();
    }
    // A road that failed half-way may leave a question open at the quit.
    void TearDown() override {
        ModalCanceller canceller;
        RoadFixture::TearDown();
    }

    // The program started on the sample (m_sample its document), its first window
    // the active one.
    void StartOnTheSample() {
        ASSERT_TRUE(Start({Sample()}));
        m_sample = SampleDoc();
        ASSERT_NE(m_sample, nullptr);
        ASSERT_FALSE(Children().empty());
        Activate(Children().front());
    }
    CSearchExpert& Engine(CSequenceDoc& doc) { return *dynamic_cast<CSearchExpert*>(doc.GetSearchExpert()); }

    // Search > Primers with the conditions as they are: OK in the search dialog, the
    // search run to its end in the Search Status dialog, OK there.
    void SearchPrimerPairs(CSequenceDoc& doc) {
        ASSERT_NE(GetApplicationHub(), nullptr);
        WhenTheSearchRunsFinishIt(doc, *GetApplicationHub());
        WhenDialogRuns<CSearchDlg>([](CSearchDlg& dialog) { ClickButton(dialog, IDOK); });
        ASSERT_TRUE(Command(ID_SEARCH_PRIMERS));
        SettleEvents();
        ASSERT_EQ(Engine(doc).GetSearchState(), SEARCH_COMPLETED);
    }
    // The Primer Pairs window (opened by its command when the search did not open it).
    CPrimerPairsViewer* PairsWindow(CSequenceDoc& doc) {
        if (!doc.FindViewer(VT_PRIMER_PAIRS))
            Command(ID_PRIMER_PAIRS);
        return dynamic_cast<CPrimerPairsViewer*>(doc.FindViewer(VT_PRIMER_PAIRS));
    }
    // A click on a row the pairs list shows.
    static void ClickPairRow(CPrimerPairsViewer& pairs, LONG row) {
        CPairsView* view = ViewOf<CPairsView>(pairs);
        ASSERT_NE(view, nullptr);
        CPairsListView* list = view->GetList();
        ASSERT_GE(row, list->GetFirstVisibleRow());
        ASSERT_LE(row, list->GetLastVisibleRow());
        const LONG y = row * list->GetRowHeight() - list->GetPosition().y + 2;
        Click(list, CPoint(10, static_cast<int>(y)));
    }

    // Search > Restriction Sites on the shipped enzyme list, OK in its dialog.
    void SearchRestrictionSites(CSequenceDoc& doc) {
        doc.GetParameters()->m_restrEnzDB = kEnzymeList;
        WhenDialogRuns<CDialog>([](CDialog& dialog) { ClickButton(dialog, IDOK); });
        ASSERT_TRUE(Command(ID_RESTRICTION_SITES));
        SettleEvents();
        ASSERT_NE(doc.GetRestrictionResult(), nullptr);
    }

    // The Multiplexing window, opened by its command, with the first upper candidate,
    // then a lower one far enough downstream to pair with it, then a second upper one.
    CMplxViewer* Multiplex(CSequenceDoc& doc, std::vector<std::pair<LONG, char>>& picks) {
        Command(ID_MULTIPLEXING);
        auto* viewer = dynamic_cast<CMplxViewer*>(doc.FindViewer(VT_MULTIPLEXING));
        if (!viewer)
            return nullptr;
        const CMplxEngine& engine = viewer->Engine();
        const auto candidate = [&engine](char strand, LONG from) -> LONG {
            for (LONG p = std::max(from, engine.RangeStart(strand)); p <= engine.RangeEnd(strand); ++p)
                if (engine.CanPick(p, strand))
                    return p;
            return -1;
        };
        const LONG length = engine.Length();
        LONG from = 0;
        for (const char strand : {'U', 'L', 'U'}) {
            const LONG p = candidate(strand, from);
            if (p < 0 || !viewer->PickPrimer(p, strand))
                break;
            picks.emplace_back(p, strand);
            from = p + 2 * length;
        }
        SettleEvents();
        return viewer;
    }

    // File > New Database, then the Multiplexed Primers command of its window.
    CDatabaseDoc* NewDatabaseOfThePicks() {
        const int before = CountDocuments(DOC_KIND_DATABASE);
        Command(ID_FILE_NEW_DATABASE);
        if (CountDocuments(DOC_KIND_DATABASE) != before + 1)
            return nullptr;
        auto* db = dynamic_cast<CDatabaseDoc*>(GetNthDocument(before + 1, DOC_KIND_DATABASE));
        if (db && DatabaseView(*db))
            DatabaseView(*db)->OnCmdMsg(ID_DB_COPY_MULTIPLEXED, nullptr);
        SettleEvents();
        return db;
    }
    // File > Save As on the database's window, the name typed in the file dialog.
    void SaveDatabaseAs(CDatabaseDoc& db, const std::string& path) {
        Activate(DatabaseViewer(db)->GetFrame());
        WhenFileDialogOpens([path](QFileDialog& dialog) { TypeNameAndAccept(dialog, path); });
        ASSERT_TRUE(Command(ID_FILE_SAVE_AS));
        ASSERT_FALSE(db.IsModified());
    }
    static CDatabaseViewer* DatabaseViewer(CDatabaseDoc& db) {
        return dynamic_cast<CDatabaseViewer*>(db.FindViewer(VT_DATABASE));
    }
    static CDatabaseView* DatabaseView(CDatabaseDoc& db) { return ViewOf<CDatabaseView>(DatabaseViewer(db)); }
    static std::vector<RecordState> Records(const CDatabaseDoc& db) {
        std::vector<RecordState> records;
        for (int i = 0; db.GetList() && i < db.GetList()->GetSize(); ++i) {
            const DBRecord& r = db.GetList()->GetAt(i);
            records.push_back({r.m_id, r.m_sequence, r.m_tm});
        }
        return records;
    }

    // The view of the viewer's frame with the runtime class.
    template <class View>
    static View* ViewOf(CDocViewer* viewer) {
        if (!viewer || !viewer->GetFrame())
            return nullptr;
        return FindChild<View>(viewer->GetFrame());
    }
    template <class View>
    static View* ViewOf(CDocViewer& viewer) {
        return ViewOf<View>(&viewer);
    }
    template <class Wnd>
    static Wnd* FindChild(CWnd* wnd) {
        for (CWnd* child : wnd->GetChildWindows()) {
            if (auto* found = dynamic_cast<Wnd*>(child))
                return found;
            if (Wnd* found = FindChild<Wnd>(child))
                return found;
        }
        return nullptr;
    }
    // A left click at the point of the window's client area.
    static void Click(CWnd* wnd, CPoint at) {
        QWidget* widget = wnd->GetWidget();
        const QPointF point(at.x, at.y);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, widget->mapToGlobal(point), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(widget, &event);
        }
        SettleEvents();
    }

    CSequenceDoc* m_sample = nullptr;
};
