#pragma once
// The walk over the program's windows: each kind of window made the active one in turn,
// in a state (no document, the sample, the sample after a primer search), what it offers
// used once as a user would, every dialog it opens cancelled and every window it opens
// closed again.
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include "app/documents/search_expert.h"
#include "app/shell/application_hub.h"
#include "app/viewers/close_frame.h"
#include "database/database_windows.h"
#include "editor/editor_windows.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/help.h"
#include "platform/ui/printing.h"
#include "road_fixture.h"
#include "search/multiplex/mplx_engine.h"
#include "search/multiplex/mplx_viewer.h"
#include "search/search_ids.h"
#include "search/windows/search_dlg.h"
#include "tests/app/dialogs/settings_dialog_support.h"
#include "tests/search/windows/search_status_driver.h"
#include "tests/support/message_box_recorder.h"

struct MenuEntry {
    QStringList path;
    UINT id = 0;
};

inline std::string PathText(const QStringList& path) {
    std::string text;
    for (const QString& part : path)
        text += (text.empty() ? "" : " > ") + part.toStdString();
    return text;
}

inline void Collect(const QList<QAction*>& actions, const QStringList& path, std::vector<MenuEntry>& entries) {
    for (QAction* action : actions) {
        // Hidden items (the unused recent-file entries) cannot be chosen.
        if (action->isSeparator() || !action->isVisible())
            continue;
        QStringList here = path;
        here.push_back(action->text());
        if (QMenu* menu = action->menu()) {
            emit menu->aboutToShow();
            Collect(menu->actions(), here, entries);
        } else if (action->data().toUInt() != 0) {
            entries.push_back({here, action->data().toUInt()});
        }
    }
}

// Commands that end the document or the program: chosen last, on their own.
inline const std::set<UINT> kLast = {ID_FILE_CLOSE, ID_APP_EXIT};

// What the walk starts from.
enum class State { noDocument, sample, searched };

// A kind of window: the command that opens it and, to find it again, the viewer type
// of the window (VT_DOCUMENT: the new document's first window). A search command's
// dialog is answered with OK; a quick search may run first to fill the tables, or the
// Multiplexing window open first to have a pair picked in it.
struct WindowKind {
    const char* name;
    UINT command;
    ViewerType type;
    bool answered = false;
    UINT before = 0;
    bool picked = false;
};

inline const WindowKind kMainWindowAlone = {"the main window alone", 0, VT_DOCUMENT};
inline const WindowKind kDocumentWindow = {"the document's first window", 0, VT_DOCUMENT};

inline const WindowKind kWithoutDocument[] = {
    kMainWindowAlone,
    {"a new sequence", ID_FILE_NEW_SEQUENCE, VT_DOCUMENT},
    {"a new database", ID_FILE_NEW_DATABASE, VT_DATABASE},
};

inline const WindowKind kAnalysisWindows[] = {
    {"Key Info of the current tarnu", ID_INFO_CURRENT, VT_INFO_CURRENT},
    {"Key Info of the selected primers", ID_INFO_SELECTED, VT_INFO_SELECTED},
    {"Duplex Formation", ID_DUPLEX_CURRENT, VT_DUPLEX_CURRENT},
    {"Duplex Formation Upper/Lower", ID_DUPLEX_UPPER_LOWER, VT_DUPLEX_UPPER_LOWER},
    {"Hairpin Formation", ID_HAIRPIN_CURRENT, VT_HAIRPIN_CURRENT},
    {"Composition and Tm", ID_COMP_CURRENT, VT_COMP_CURRENT},
    {"Composition of the sequence", ID_COMP_SEQUENCE, VT_COMP_SEQUENCE},
    {"Composition of the product", ID_COMP_PRODUCT, VT_COMP_PRODUCT},
    {"False Priming Sites", ID_FPS_UPPER, VT_FPS_UPPER},
    {"Internal Stability", ID_STABILITY_CURRENT, VT_STABILITY_CURRENT},
    {"Internal Stability of the upper primer", ID_STABILITY_UPPER, VT_STABILITY_UPPER},
    {"Tm Graph", ID_MAIN_GRAPH, VT_MAIN_GRAPH},
    {"Sequence Frequency", ID_SEQUENCE_FREQUENCY, VT_FREQUENCIES},
    {"PCR", ID_PCR, VT_PCR},
    {"LCR", ID_LCR, VT_LCR},
    {"Hybridization Time", ID_HYBR_TIME, VT_HYBR_TIME},
    {"Concentrations", ID_CONCENTRATIONS, VT_CONCENTRATIONS},
};

inline const WindowKind kOtherSampleWindows[] = {
    {"the sequence editor", ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE},
    {"the Upper Primer editor", ID_EDIT_UPPER, VT_EDIT_UPPER},
    {"the Lower Primer editor", ID_EDIT_LOWER, VT_EDIT_LOWER},
    {"Memory Tables", ID_MEMORY_TABLES, VT_MEMORY_TABLES},
    {"the restriction map", ID_RESTRICTION_SITES, VT_RESTR_MAP, true},
    {"the restriction table", ID_RESTRICTION_SITES, VT_RESTR_TABLE, true},
    {"the restriction map in protein", ID_RESTRICTION_SITES_PROTEIN, VT_RESTR_PROT_MAP, true},
    {"the restriction table in protein", ID_RESTRICTION_SITES_PROTEIN, VT_RESTR_PROT_TABLE, true},
    {"the strand database", ID_FILE_NEW_DATABASE, VT_DATABASE},
    {"Selected Tarnus after a palindrome search", ID_SELECTED_TARNUS, VT_SELECTED_TARNUS, false, ID_SEARCH_PALINDROMES},
    {"Memory Tables after a hairpin stem search", ID_MEMORY_TABLES, VT_MEMORY_TABLES, false, ID_SEARCH_HAIRPINS},
};

inline const WindowKind kSearchWindows[] = {
    {"Memory Tables", ID_MEMORY_TABLES, VT_MEMORY_TABLES},
    {"Selected Tarnus", ID_SELECTED_TARNUS, VT_SELECTED_TARNUS},
    {"Primer Pairs", ID_PRIMER_PAIRS, VT_PRIMER_PAIRS},
    {"Multiplexing", ID_MULTIPLEXING, VT_MULTIPLEXING},
    {"Primer Pairs of the multiplexing", ID_MPLX_PAIRS, VT_PAIRS_MULTIPLEXING, false, ID_MULTIPLEXING, true},
    {"Search Data", ID_SEARCH_DATA, VT_SEARCH_DATA},
    {"the strand database", ID_FILE_NEW_DATABASE, VT_DATABASE},
};

// The analysis windows in two halves, so that the walks can run side by side.
inline constexpr std::size_t kFirstHalf = std::size(kAnalysisWindows) / 2;
inline const std::span<const WindowKind> kFirstAnalyses(kAnalysisWindows, kFirstHalf);
inline const std::span<const WindowKind> kOtherAnalyses(kAnalysisWindows + kFirstHalf,
                                                        std::size(kAnalysisWindows) - kFirstHalf);

class WalkFixture : public RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        RegisterDatabaseWindows();
        RegisterEditorWindows();
        // A print goes to a file of the test's own, never to a printer.
        m_savedHook = SetPrintDialogHook([this](CPrintInfo& info) {
            info.m_strPdfPath = m_folder.File("walk.pdf").c_str();
            return TRUE;
        });
    }
    void TearDown() override {
        // What each item did, for the reader of a failure or of the log.
        std::cout << m_log << "disabled:\n";
        for (const std::string& name : m_disabled)
            std::cout << "  " << name << "\n";
        // The program's end may still ask where to save.
        if (!m_canceller)
            m_canceller.emplace();
        SetPrintDialogHook(m_savedHook);
        RoadFixture::TearDown();
    }

    std::vector<MenuEntry> Entries() const {
        std::vector<MenuEntry> entries;
        if (QMainWindow* window = MainWindow())
            Collect(window->menuBar()->actions(), {}, entries);
        return entries;
    }

    // Whether some target in the routing of the active window knows the command.
    BOOL HasHandler(UINT id) {
        CCmdUI state(id);
        return Main() && Main()->OnCmdMsg(id, &state);
    }

    // Chooses the entry when it is enabled; then closes what it opened and brings the
    // walk's window back as the active one. FALSE when it was disabled.
    bool Choose(const MenuEntry& entry) {
        const std::string name = PathText(entry.path);
        QAction* action = MenuAction(entry.path);
        if (!action) {
            // The recent-file items take the files' names once a file was opened.
            m_log += "  (gone) " + name + "\n";
            return false;
        }
        if (!action->isEnabled()) {
            m_disabled.push_back(m_where + ": " + name);
            EXPECT_TRUE(HasHandler(entry.id))
                << name << " is disabled only because no target knows it, with " << m_where;
            return false;
        }
        return Send(entry.id, name);
    }

    // Sends the command as the item or key does and tidies up after it.
    bool Send(UINT id, const std::string& name) {
        return Use(name, [this, id] { return Command(id); });
    }

    // Does what the user does (TRUE when a target took it) and tidies up after it.
    bool Use(const std::string& name, const std::function<BOOL()>& action) {
        const std::vector<CMDIChildWnd*> before = Children();
        const std::vector<CTarnuDoc*> docsBefore = Documents();
        const std::size_t boxesBefore = m_boxes.Calls().size();
        m_after = name;
        const BOOL handled = action();
        SettleEvents();
        const std::vector<std::string> closed = m_canceller->TakeClosed();
        std::string line = "  " + name + ":";
        if (!handled) {
            ADD_FAILURE() << name << " is enabled but no target takes it, with " << m_where;
            line += " NOT HANDLED";
        }
        for (const std::string& title : closed)
            line += " [dialog \"" + title + "\" cancelled]";
        for (std::size_t i = boxesBefore; i < m_boxes.Calls().size(); ++i)
            line += " [message \"" + m_boxes.Calls()[i].text + "\"]";
        for (CMDIChildWnd* child : Children())
            if (std::find(before.begin(), before.end(), child) == before.end())
                line += " [window \"" + std::string(child->GetWindowText().c_str()) + "\"]";
        if (Documents().size() != docsBefore.size())
            line +=
                " [documents " + std::to_string(docsBefore.size()) + " -> " + std::to_string(Documents().size()) + "]";
        // The question-mark pointer outlives the program in this process: Escape ends
        // it, as the user ends it.
        if (AfxIsInHelpMode()) {
            QWidget* focus = QApplication::focusWidget();
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(focus ? focus : MainWindow(), &escape);
            SettleEvents();
            line += " [help pointer left with Escape]";
            EXPECT_FALSE(AfxIsInHelpMode()) << "Escape does not end the help pointer " << name << " turned on";
        }
        m_log += line + "\n";
        Tidy(before, docsBefore, name);
        return true;
    }

    std::vector<CTarnuDoc*> Documents() const {
        std::vector<CTarnuDoc*> docs;
        for (int n = 1; n <= CountDocuments(DOC_KIND_ANY); ++n)
            docs.push_back(GetNthDocument(n, DOC_KIND_ANY));
        return docs;
    }

    // Closes the windows that are not in the list and the documents that were not
    // open before, reopens the sample (and its search) when it went, and activates
    // the walk's window again.
    void Tidy(const std::vector<CMDIChildWnd*>& keep, const std::vector<CTarnuDoc*>& keepDocs,
              const std::string& name) {
        // One window's going may take others with it (the document's last window
        // closes the document): the list is read again after each.
        std::set<CMDIChildWnd*> tried;
        for (bool more = true; more;) {
            more = false;
            for (CMDIChildWnd* child : Children()) {
                // The placeholder has no close box: the user cannot close it.
                if (std::find(keep.begin(), keep.end(), child) != keep.end() || tried.count(child) ||
                    dynamic_cast<CCloseFrame*>(child))
                    continue;
                tried.insert(child);
                const std::string title(child->GetWindowText().c_str());
                child->SendMessage(WM_CLOSE);
                FlushDeferredDeletes();
                SettleEvents();
                const std::vector<CMDIChildWnd*> now = Children();
                EXPECT_EQ(std::find(now.begin(), now.end(), child), now.end())
                    << "the window \"" << title << "\" opened by " << name << " does not close";
                more = true;
                break;
            }
        }
        // A window may delete itself, or others, as it closes.
        std::vector<QPointer<QWidget>> tops;
        for (QWidget* top : QApplication::topLevelWidgets())
            tops.emplace_back(top);
        for (const QPointer<QWidget>& top : tops)
            if (top && top->isVisible() && top != MainWindow() && !m_tops.count(top.data())) {
                m_log += "    closing the top-level window \"" + top->windowTitle().toStdString() + "\"\n";
                top->close();
                FlushDeferredDeletes();
                SettleEvents();
                EXPECT_TRUE(!top || !top->isVisible()) << name << " left a window that cannot be closed";
            }
        for (CTarnuDoc* doc : Documents())
            if (std::find(keepDocs.begin(), keepDocs.end(), doc) == keepDocs.end()) {
                doc->OnCloseDocument();
                FlushDeferredDeletes();
            }
        SettleEvents();
        if (m_state != State::noDocument)
            BringTheSampleBack();
        if (HasFatalFailure())
            return;
        GoHome();
    }

    // The sample open with both primers chosen, searched in the searched state.
    void BringTheSampleBack() {
        if (!SampleDoc()) {
            ASSERT_NE(m_app->OpenDocumentFile(Sample().c_str()), nullptr);
            SettleEvents();
        }
        ActivateSample();
        ChoosePrimers();
        // One Print/Save choice, so that All Checked has a window to open (again,
        // after Original Defaults).
        Settings().m_psOptions[0] = 1;
        // Revert and Reset Data take the search's results, or some of them.
        const CSearchExpertBase& search = *SampleDoc()->GetSearchExpert();
        if (m_state == State::searched && (search.GetPairCount() == 0 || search.CountMarked() == 0))
            Search();
        // The walk's Table R3 item makes the emptied table the current one.
        if (m_state == State::searched && search.GetCurrentTableIndex() != 0) {
            ASSERT_TRUE(Command(ID_TABLE_R1));
        }
    }

    void ActivateSample() {
        CSequenceDoc* doc = SampleDoc();
        for (CMDIChildWnd* child : Children())
            if (child->GetActiveDocument() == doc) {
                Activate(child);
                return;
            }
    }

    // Both primers chosen (again, after a reset took them), the upper before the
    // lower so that the product analyses are enabled.
    void ChoosePrimers() {
        CSequenceDoc* doc = SampleDoc();
        ASSERT_NE(doc, nullptr);
        CSequenceDataPool& pool = *doc->GetPool();
        // A lower primer chosen left of the upper one leaves no product.
        if (!pool.GetUpper()->GetCurrent().IsEmpty() && !pool.GetLower()->GetCurrent().IsEmpty() &&
            doc->CanOpenViewer(VT_COMP_PRODUCT))
            return;
        const LONG position = pool.m_currentPosition;
        doc->SetCurrentPosition(120, nullptr);
        ASSERT_TRUE(Command(ID_SELECT_UPPER))
            << "active: " << (Main()->MDIGetActive() ? Main()->MDIGetActive()->GetWindowText().c_str() : "none");
        doc->SetCurrentPosition(420, nullptr);
        ASSERT_TRUE(Command(ID_SELECT_LOWER));
        doc->SetCurrentPosition(position, nullptr);
        ASSERT_FALSE(pool.GetUpper()->GetCurrent().IsEmpty());
        ASSERT_FALSE(pool.GetLower()->GetCurrent().IsEmpty());
    }

    // A primer search over short stretches of the sample, run to its end in its
    // status dialog, so that the result windows have something to show.
    void Search() {
        CSequenceDoc* doc = SampleDoc();
        ASSERT_NE(doc, nullptr);
        CNotifier* hub = GetApplicationHub();
        ASSERT_NE(hub, nullptr);
        CSearchExpertBase& search = *doc->GetSearchExpert();
        search.m_upperStart = 100;
        search.m_upperEnd = 180;
        search.m_lowerStart = 360;
        search.m_lowerEnd = 440;
        m_canceller.reset();
        WhenTheSearchRunsFinishIt(*doc, *hub);
        WhenDialogRuns<CSearchDlg>([](CSearchDlg& dialog) { ClickButton(dialog, IDOK); });
        Command(ID_SEARCH_PRIMERS);
        FlushDeferredDeletes();
        m_canceller.emplace();
        ASSERT_NE(search.GetSearchState(), 0);
        ASSERT_GT(search.GetPairCount(), 0u) << "the search found no pairs";
        ASSERT_GE(search.GetTable(0).GetCount() + search.GetTable(1).GetCount(), 2);
        // The window the search opens when it ends is not the walk's.
        ActivateSample();
    }

    void RememberTopLevels() {
        m_tops.clear();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                m_tops.insert(top);
    }

    // The window of the walk's kind, or nullptr when it is not open.
    CWnd* HomeWindow() const {
        if (!m_home.command)
            return nullptr;
        for (CTarnuDoc* doc : Documents()) {
            if (m_home.type == VT_DOCUMENT) {
                if (doc != SampleDoc())
                    for (CMDIChildWnd* child : Children())
                        if (child->GetActiveDocument() == doc)
                            return child;
            } else if (CWnd* frame = FrameOf(doc, m_home.type)) {
                return frame;
            }
        }
        return nullptr;
    }

    // Makes the walk's window the active one, opening it when it is not open.
    void GoHome() {
        if (!m_home.command)
            return;
        if (CWnd* window = HomeWindow()) {
            Activate(window);
            ASSERT_EQ(Main()->MDIGetActive(), window);
            return;
        }
        if (m_home.before) {
            ASSERT_TRUE(Command(m_home.before)) << m_home.name;
            FlushDeferredDeletes();
        }
        if (m_home.picked)
            PickAPair();
        if (HasFatalFailure())
            return;
        if (m_home.answered) {
            m_canceller.reset();
            WhenLoopRuns([] { PressKey(Qt::Key_Return); });
        }
        ASSERT_TRUE(Command(m_home.command)) << m_home.name;
        FlushDeferredDeletes();
        SettleEvents();
        if (!m_canceller)
            m_canceller.emplace();
        CWnd* window = HomeWindow();
        ASSERT_NE(window, nullptr) << m_home.name << " did not open after " << m_after << "; windows: " << Titles();
        Activate(window);
        ASSERT_EQ(Main()->MDIGetActive(), window) << m_home.name;
    }

    // An upper and a lower candidate far enough apart picked in the Multiplexing window.
    void PickAPair() {
        auto* viewer = dynamic_cast<CMplxViewer*>(SampleDoc()->FindViewer(VT_MULTIPLEXING));
        ASSERT_NE(viewer, nullptr);
        const CMplxEngine& engine = viewer->Engine();
        const auto candidate = [&engine](char strand, LONG from) {
            for (LONG p = std::max(from, engine.RangeStart(strand)); p <= engine.RangeEnd(strand); ++p)
                if (engine.CanPick(p, strand))
                    return p;
            return LONG{-1};
        };
        const LONG upper = candidate('U', 0);
        ASSERT_GE(upper, 0);
        ASSERT_TRUE(viewer->PickPrimer(upper, 'U'));
        const LONG lower = candidate('L', upper + 2 * engine.Length());
        ASSERT_GE(lower, 0);
        ASSERT_TRUE(viewer->PickPrimer(lower, 'L'));
        SettleEvents();
    }

    std::string Titles() const {
        std::string titles;
        for (const std::string& title : ChildTitles())
            titles += " \"" + title + "\"";
        return titles;
    }

    // Every shortcut of the active window's table reaches a target; those that no
    // menu item sends are sent here.
    void CheckAccelerators(const std::vector<MenuEntry>& entries) {
        std::set<UINT> inMenus;
        for (const MenuEntry& entry : entries)
            inMenus.insert(entry.id);
        std::vector<std::pair<UINT, std::string>> keys;
        for (QAction* key : MainWindow()->actions()) {
            const UINT id = key->data().toUInt();
            if (id == 0)
                continue;
            // A key that is also a menu's mnemonic is held back by the frame and shows
            // no shortcut.
            const QString text = key->shortcut().toString();
            keys.emplace_back(id, text.isEmpty() ? "(a menu's mnemonic)" : text.toStdString());
        }
        EXPECT_FALSE(keys.empty()) << "no shortcuts with " << m_where;
        for (const auto& [id, text] : keys) {
            EXPECT_TRUE(HasHandler(id)) << "the key " << text << " (" << id << ") has no target with " << m_where;
            CCmdUI state(id);
            state.DoUpdate(Main(), TRUE);
            if (!inMenus.count(id) && !kLast.count(id) && state.m_bEnabled)
                Send(id, "key " + text);
            if (HasFatalFailure())
                return;
        }
    }

    // The walk with the window of the kind the active one.
    void Walk(const WindowKind& kind) {
        m_home = kind;
        m_where = kind.name;
        m_log += m_where + "\n";
        GoHome();
        if (HasFatalFailure())
            return;
        WalkWindow();
        if (HasFatalFailure())
            return;
        LeaveHome();
    }

    // What is walked with the window of the kind the active one: every menu item and
    // shortcut.
    virtual void WalkWindow() {
        const std::vector<MenuEntry> entries = Entries();
        ASSERT_FALSE(entries.empty()) << m_where;
        std::vector<MenuEntry> last;
        for (const MenuEntry& entry : entries) {
            if (kLast.count(entry.id)) {
                last.push_back(entry);
                continue;
            }
            Choose(entry);
            if (HasFatalFailure())
                return;
        }
        CheckAccelerators(entries);
        if (HasFatalFailure())
            return;
        for (const MenuEntry& entry : last)
            if (entry.id != ID_APP_EXIT)
                Choose(entry);
    }

    // Back to the state's plain start: the sample's first window (or nothing) alone,
    // so the next kind opens its window afresh.
    void LeaveHome() {
        const std::string name = "the end of the walk with " + m_where;
        m_home = m_state == State::noDocument ? kMainWindowAlone : kDocumentWindow;
        // The walk's own document may have been changed by the items: it is closed
        // without the question whether to save it.
        for (CTarnuDoc* doc : Documents())
            if (doc != SampleDoc()) {
                doc->OnCloseDocument();
                FlushDeferredDeletes();
            }
        std::vector<CMDIChildWnd*> keep;
        std::vector<CTarnuDoc*> keepDocs;
        if (CSequenceDoc* doc = SampleDoc()) {
            keepDocs.push_back(doc);
            for (CMDIChildWnd* child : Children())
                if (child->GetActiveDocument() == doc) {
                    keep.push_back(child);
                    break;
                }
        }
        Tidy(keep, keepDocs, name);
    }

    void WalkAll(std::span<const WindowKind> kinds) {
        for (const WindowKind& kind : kinds) {
            Walk(kind);
            if (HasFatalFailure())
                return;
        }
    }

    // Starts the program in the state, with the sample's first window active.
    void StartIn(State state) {
        m_state = state;
        ASSERT_TRUE(Start({}));
        ASSERT_NE(Main(), nullptr);
        RememberTopLevels();
        m_canceller.emplace();
        if (state == State::noDocument)
            return;
        BringTheSampleBack();
    }

    // The walk with each kind of the groups in turn in the state, then Exit.
    void WalkIn(State state, std::initializer_list<std::span<const WindowKind>> groups) {
        StartIn(state);
        for (std::span<const WindowKind> kinds : groups) {
            if (HasFatalFailure())
                return;
            WalkAll(kinds);
        }
        if (HasFatalFailure())
            return;
        if (state == State::noDocument) {
            EXPECT_EQ(CountDocuments(DOC_KIND_ANY), 0);
        }
        ExitSavesTheWork();
    }

    void ExitSavesTheWork() {
        QAction* exit = nullptr;
        for (const MenuEntry& entry : Entries())
            if (entry.id == ID_APP_EXIT)
                exit = MenuAction(entry.path);
        ASSERT_NE(exit, nullptr);
        ASSERT_TRUE(exit->isEnabled());
        // The sample's changes are not saved: its name is not asked for.
        for (CTarnuDoc* doc : Documents())
            if (doc->IsModified())
                m_boxes.QueueAnswer(IDNO);
        Command(ID_APP_EXIT);
        FlushDeferredDeletes();
        SettleEvents();
        EXPECT_TRUE(m_app->m_pMainWnd == nullptr || !m_app->m_pMainWnd->IsWindowVisible());
        EXPECT_TRUE(std::filesystem::exists(m_folder.File("Documents/Saved Work.wrk")));
    }

    State m_state = State::noDocument;
    // The kind whose window is made the active one before each item, so that the
    // items also go through its view.
    WindowKind m_home = kMainWindowAlone;
    std::string m_where;
    std::string m_after = "the start";
    PrintDialogHook m_savedHook;
    MessageBoxRecorder m_boxes;
    // Off while a search the walk needs runs in its dialogs.
    std::optional<ModalCanceller> m_canceller;
    std::set<QWidget*> m_tops;
    std::vector<std::string> m_disabled;
    std::string m_log;
};
