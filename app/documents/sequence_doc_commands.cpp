// The sequence document's commands: which window each opens, when each item is
// enabled, checked or relabelled, and the windows a document opens by itself.
#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "app/documents/saved_work.h"
#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/child_frame.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/viewer_factory.h"
#include "chemistry/common/error_code.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/settings/window_settings.h"
#include "platform/core/message_box.h"
#include "platform/core/object.h"
#include "platform/core/string_table.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/wait_cursor.h"
#include "platform/ui/window_placement.h"

namespace {

// The limit is inclusive: TarnuFitsWindows compares with <=, so a length of 200 still fits and 201
// does not. It gates windows as well as the hairpin stem and primer searches.
constexpr std::int16_t kMaxWindowedTarnu = 200;

// The code of "Search failed.".
constexpr LONG kSearchFailed = 23;

// The conditions a window command can wait for. The type is local to this file, so a rule crosses
// into the class's methods as a plain int and IsRuleMet casts it back. A new enumerator needs its
// own case there, or its command stays disabled.
enum class Rule {
    always,
    upper,
    lower,
    either,
    both,
    shortTarnu,
    product,
    anyMarked,
    pairs,
    multiplexMarks,
    searchDone,
};

// Ties a command to the viewer type it opens and to the rule that must hold first.
struct WindowCommand {
    UINT id;
    ViewerType type;
    Rule rule;
};

// Ids must be unique, since the lookup returns the first match, but viewer types may repeat:
// ID_MEMORY_TABLES and ID_TARNU_FROM_TABLES open the same window under different rules. OnCmdMsg
// searches this table before its own command list, so an id placed in both would be handled from
// here.
constexpr WindowCommand kWindowCommands[] = {
    {ID_INFO_CURRENT, VT_INFO_CURRENT, Rule::always},
    {ID_INFO_SELECTED, VT_INFO_SELECTED, Rule::either},
    {ID_DUPLEX_UPPER, VT_DUPLEX_UPPER, Rule::upper},
    {ID_DUPLEX_LOWER, VT_DUPLEX_LOWER, Rule::lower},
    {ID_DUPLEX_CURRENT, VT_DUPLEX_CURRENT, Rule::shortTarnu},
    {ID_DUPLEX_UPPER_LOWER, VT_DUPLEX_UPPER_LOWER, Rule::both},
    {ID_HAIRPIN_UPPER, VT_HAIRPIN_UPPER, Rule::upper},
    {ID_HAIRPIN_LOWER, VT_HAIRPIN_LOWER, Rule::lower},
    {ID_HAIRPIN_CURRENT, VT_HAIRPIN_CURRENT, Rule::shortTarnu},
    {ID_COMP_UPPER, VT_COMP_UPPER, Rule::upper},
    {ID_COMP_LOWER, VT_COMP_LOWER, Rule::lower},
    {ID_COMP_CURRENT, VT_COMP_CURRENT, Rule::always},
    {ID_COMP_SEQUENCE, VT_COMP_SEQUENCE, Rule::always},
    {ID_COMP_PRODUCT, VT_COMP_PRODUCT, Rule::product},
    {ID_FPS_UPPER, VT_FPS_UPPER, Rule::upper},
    {ID_FPS_LOWER, VT_FPS_LOWER, Rule::lower},
    {ID_SELECTED_TARNUS, VT_SELECTED_TARNUS, Rule::anyMarked},
    {ID_PRIMER_PAIRS, VT_PRIMER_PAIRS, Rule::pairs},
    {ID_MULTIPLEXING, VT_MULTIPLEXING, Rule::multiplexMarks},
    {ID_PCR, VT_PCR, Rule::both},
    {ID_LCR, VT_LCR, Rule::always},
    {ID_MAIN_GRAPH, VT_MAIN_GRAPH, Rule::always},
    {ID_STABILITY_UPPER, VT_STABILITY_UPPER, Rule::upper},
    {ID_STABILITY_LOWER, VT_STABILITY_LOWER, Rule::lower},
    {ID_STABILITY_CURRENT, VT_STABILITY_CURRENT, Rule::always},
    {ID_HYBR_TIME, VT_HYBR_TIME, Rule::always},
    {ID_CONCENTRATIONS, VT_CONCENTRATIONS, Rule::always},
    {ID_MEMORY_TABLES, VT_MEMORY_TABLES, Rule::always},
    {ID_TARNU_FROM_TABLES, VT_MEMORY_TABLES, Rule::anyMarked},
    {ID_SEARCH_DATA, VT_SEARCH_DATA, Rule::searchDone},
    {ID_EDIT_SEQUENCE, VT_EDIT_SEQUENCE, Rule::always},
    {ID_EDIT_UPPER, VT_EDIT_UPPER, Rule::always},
    {ID_EDIT_LOWER, VT_EDIT_LOWER, Rule::always},
};

// Null means that the id is not a plain window command. OnCmdMsg then goes on to its handler
// table, and RunStartupCommand does nothing.
const WindowCommand* FindWindowCommand(UINT id) {
    for (const WindowCommand& command : kWindowCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

// The command each start-up window code runs, by code 1-12.
constexpr UINT kStartupCommands[] = {
    0,
    ID_CONCENTRATIONS,
    ID_INFO_CURRENT,
    ID_COMP_CURRENT,
    ID_DUPLEX_CURRENT,
    ID_HAIRPIN_CURRENT,
    ID_SEQUENCE_FREQUENCY,
    ID_HYBR_TIME,
    ID_STABILITY_CURRENT,
    ID_LCR,
    ID_MAIN_GRAPH,
    ID_MEMORY_TABLES,
    ID_COMP_SEQUENCE,
};

// The start-up graphs that share the MDI area, the main graph first.
constexpr ViewerType kStartupGraphs[] = {VT_MAIN_GRAPH, VT_STABILITY_CURRENT, VT_FREQUENCIES};

// Where the start-up graphs go in an MDI area of `room`: the main graph across the
// top half, where a readable stretch of the sequence shows, the others side by side
// below it; without the main graph the others take the whole height. `slot` is -1
// for the main graph, else the place in the lower row.
CRect StartupGraphPlace(const CSize& room, bool withMain, int lowerCount, int slot) {
    // In a room of 1000 by 600 with a main graph, top is 300: the main graph gets (0, 0, 1000,
    // 300) and two lower graphs get (0, 300, 500, 600) and (500, 300, 1000, 600).
    const LONG top = withMain ? room.cy / 2 : 0;
    // This return has to precede the divisions below, because lowerCount is 0 when the main graph
    // is the only one to place.
    if (slot < 0)
        return CRect(0, 0, room.cx, top);
    // Multiplying before dividing keeps the row free of gaps: each right edge is computed exactly
    // like the next slot's left edge, and the last one comes out as room.cx. A width of 1001 split
    // in two gives 0-500 and 500-1001.
    const LONG left = room.cx * slot / lowerCount;
    const LONG right = room.cx * (slot + 1) / lowerCount;
    return CRect(left, top, right, room.cy);
}

// Print/Save choices and the windows they stand for, in the order All Checked
// treats them; a choice is set when any of its bytes is.
struct CheckedChoice {
    // An initializer_list does not own its elements. These stay valid because kCheckedChoices is
    // initialised in place with static lifetime; a choice assembled from temporaries elsewhere
    // would be left pointing at dead arrays.
    std::initializer_list<int> bytes;
    std::initializer_list<ViewerType> types;
};

// The numbers index the options array that PrintSaveChoices returns. Several bytes can stand for
// one window, as 30, 31 and 32 do for the memory tables, and one byte can stand for two windows,
// as 21, 34 and 35 do.
const CheckedChoice kCheckedChoices[] = {
    {{17, 18}, {VT_EDIT_SEQUENCE}},
    {{0}, {VT_INFO_CURRENT}},
    {{10}, {VT_INFO_SELECTED}},
    {{1}, {VT_DUPLEX_CURRENT}},
    {{5}, {VT_DUPLEX_UPPER}},
    {{12}, {VT_DUPLEX_LOWER}},
    {{11}, {VT_DUPLEX_UPPER_LOWER}},
    {{2}, {VT_HAIRPIN_CURRENT}},
    {{6}, {VT_HAIRPIN_UPPER}},
    {{13}, {VT_HAIRPIN_LOWER}},
    {{3}, {VT_COMP_CURRENT}},
    {{7}, {VT_COMP_UPPER}},
    {{14}, {VT_COMP_LOWER}},
    {{26}, {VT_COMP_PRODUCT}},
    {{27}, {VT_COMP_SEQUENCE}},
    {{8}, {VT_FPS_UPPER}},
    {{15}, {VT_FPS_LOWER}},
    {{22}, {VT_PCR}},
    {{23}, {VT_FREQUENCIES}},
    {{24}, {VT_LCR}},
    {{9}, {VT_STABILITY_UPPER}},
    {{16}, {VT_STABILITY_LOWER}},
    {{25}, {VT_MAIN_GRAPH}},
    {{4}, {VT_STABILITY_CURRENT}},
    {{20}, {VT_PRIMER_PAIRS}},
    {{19}, {VT_SELECTED_TARNUS}},
    {{33}, {VT_SEARCH_DATA}},
    {{21}, {VT_MULTIPLEXING, VT_PAIRS_MULTIPLEXING}},
    {{30, 31, 32}, {VT_MEMORY_TABLES}},
    {{34}, {VT_RESTR_TABLE, VT_RESTR_MAP}},
    {{35}, {VT_RESTR_PROT_TABLE, VT_RESTR_PROT_MAP}},
    {{28}, {VT_HYBR_TIME}},
    {{29}, {VT_CONCENTRATIONS}},
};

// The choices above use bytes 0 to 35 without a hole, and IsAllCheckedEnabled scans just that
// range. A choice added with a higher byte needs this count raised, or setting it alone would
// leave the command disabled.
constexpr int kAllCheckedChoiceBytes = 36;

// The byte numbers are used as indexes unchecked, so each one in the table must stay below
// kPrintSaveOptionsSize.
bool ChoiceSet(const CheckedChoice& choice, const std::array<BYTE, kPrintSaveOptionsSize>& options) {
    for (const int byte : choice.bytes)
        if (options[static_cast<std::size_t>(byte)])
            return true;
    return false;
}

// Returns a reference, which is why the fallback is static. Without global parameters every choice
// reads as clear, and All Checked is then disabled.
const std::array<BYTE, kPrintSaveOptionsSize>& PrintSaveChoices() {
    static const std::array<BYTE, kPrintSaveOptionsSize> none{};
    const CParameters* global = GetGlobalParameters();
    return global ? global->m_psOptions : none;
}

}  // namespace

// Tells whether the program has the classes for a window. Whether the document has the data for it
// is a separate question, answered by IsRuleMet and CanOpenViewer, so callers that need both ask
// both.
bool IsViewerAvailable(ViewerType type) {
    const ViewerTypeInfo* info = FindViewerTypeInfo(type);
    if (!info || !info->viewerClass || !FindViewerMaker(info->viewerClass))
        return false;
    // A window's command waits for its frame and view classes too: without them the
    // viewer would open and fail.
    if (info->frameClass && !CRuntimeClass::FromName(info->frameClass))
        return false;
    // The view class counts only together with a frame class: a type that names no frame, or a
    // frame but no view, passes here.
    return !info->frameClass || !info->viewClass || CRuntimeClass::FromName(info->viewClass);
}

// Reads through m_pPool unchecked. OnCmdMsg keeps the handlers in its table away from a document
// without a pool.
bool CSequenceDoc::UpperSet() const {
    return !m_pPool->GetUpper()->GetCurrent().IsEmpty();
}

bool CSequenceDoc::LowerSet() const {
    return !m_pPool->GetLower()->GetCurrent().IsEmpty();
}

bool CSequenceDoc::TarnuFitsWindows() const {
    return m_pPool->GetTarnuLength() <= kMaxWindowedTarnu;
}

// Evaluates a Rule against the document's present state. Nothing is cached, so the answer can
// differ between the moment a menu item is drawn and the moment its command runs.
bool CSequenceDoc::IsRuleMet(int rule) const {
    const CSearchExpertBase& search = *m_pSearchExpert;
    switch (static_cast<Rule>(rule)) {
        case Rule::always: return true;
        case Rule::upper: return UpperSet();
        case Rule::lower: return LowerSet();
        case Rule::either: return UpperSet() || LowerSet();
        case Rule::both: return UpperSet() && LowerSet();
        case Rule::shortTarnu: return TarnuFitsWindows();
        case Rule::product:
            // Both primers must be set and the product's total count non-zero. CanOpenViewer looks
            // at the total alone for the same window.
            return UpperSet() && LowerSet() && m_pPool->m_productComposition.m_count[CompositionCounts::kTotal] != 0;
        case Rule::anyMarked: return search.CountMarked() > 0;
        case Rule::pairs: return search.GetPairCount() > 0;
        // The two counts are simply added, so two marks in one table are enough, and so is one in
        // each. The third table, index 2, does not take part.
        case Rule::multiplexMarks: return search.GetTable(0).GetCount() + search.GetTable(1).GetCount() >= 2;
        case Rule::searchDone: return search.GetSearchState() != 0;
    }
    // Reached only when the number matches none of the cases; such a command counts as not
    // allowed.
    return false;
}

// Answers by viewer type what IsRuleMet answers by command rule, and OnAllChecked relies on it.
// The two overlap, so a changed condition for a window usually has to be changed in both. Types
// without a case go to the base class.
BOOL CSequenceDoc::CanOpenViewer(ViewerType type) {
    switch (type) {
        case VT_STABILITY_UPPER:
        case VT_DUPLEX_UPPER:
        case VT_HAIRPIN_UPPER:
        case VT_COMP_UPPER:
        case VT_FPS_UPPER: return UpperSet();
        case VT_STABILITY_LOWER:
        case VT_DUPLEX_LOWER:
        case VT_HAIRPIN_LOWER:
        case VT_COMP_LOWER:
        case VT_FPS_LOWER: return LowerSet();
        case VT_INFO_SELECTED: return UpperSet() || LowerSet();
        case VT_DUPLEX_UPPER_LOWER:
        case VT_PCR: return UpperSet() && LowerSet();
        case VT_DUPLEX_CURRENT:
        case VT_HAIRPIN_CURRENT: return TarnuFitsWindows();
        // This case does work besides answering: it loads the frequency data first and then judges
        // by whether a table is there. Merely asking about this window can therefore change the
        // pool.
        case VT_FREQUENCIES: LoadFrequencyData(TRUE, FALSE, TRUE); return m_pPool->GetFrequencyTable() != nullptr;
        case VT_COMP_PRODUCT: return m_pPool->m_productComposition.m_count[CompositionCounts::kTotal] != 0;
        // These seven types count as openable only while their window is already open.
        // OnAllChecked therefore never finds them missing and cannot open them anew, though it can
        // close them.
        case VT_LCR:
        case VT_SELECTED_TARNUS:
        case VT_RESTR_TABLE:
        case VT_RESTR_PROT_TABLE:
        case VT_RESTR_MAP:
        case VT_RESTR_PROT_MAP: return FindViewer(type) != nullptr;
        case VT_PRIMER_PAIRS: return m_pSearchExpert->GetPairCount() > 0;
        case VT_PAIRS_MULTIPLEXING: return !m_multiplexedPairs.IsEmpty();
        case VT_SEARCH_DATA: return m_pSearchExpert->GetSearchState() != 0;
        case VT_DATABASE: return FALSE;
        default: return CTarnuDoc::CanOpenViewer(type);
    }
}

// Takes one of three ways: a document with m_bCloseWithLastWindow set gets the new-sequence
// editor, an empty start-up list gives the bare document frame, and otherwise the list is run
// entry by entry and the graphs are tiled afterwards.
void CSequenceDoc::OpenInitialWindows() {
    if (m_bCloseWithLastWindow) {
        // Without the editor the new document would have no window at all.
        if (IsViewerAvailable(VT_EDIT_NEW))
            CreateViewer(VT_EDIT_NEW, 0);
        else
            CreateDocumentFrame();
        return;
    }
    const StartupWindowList& list = GetStartupWindowList();
    // A zero byte ends the list, so a zero in first place means that no start-up windows are
    // chosen.
    if (list[0] == 0) {
        CreateDocumentFrame();
        return;
    }
    // Graphs open before the list runs are remembered so that the tiling leaves them where they
    // are.
    std::vector<ViewerType> openBefore;
    for (const ViewerType type : kStartupGraphs)
        if (FindViewer(type))
            openBefore.push_back(type);
    for (const BYTE entry : list) {
        if (entry == 0)
            break;
        // An entry packs a window code and flag bits into one byte. Either flag is enough to open
        // the window; an entry with neither stays in the list but is passed over.
        if (!(entry & (STARTUP_WINDOW_OPEN | STARTUP_WINDOW_ALWAYS)))
            continue;
        const int code = entry & STARTUP_WINDOW_CODE_MASK;
        // Code 0 has only a filler in kStartupCommands and codes past its end would index outside
        // it, so both are skipped without ending the loop.
        if (code < 1 || code >= static_cast<int>(std::size(kStartupCommands)))
            continue;
        RunStartupCommand(kStartupCommands[code]);
    }
    // Has to wait until the whole list has run, because every graph's place depends on how many of
    // the others were opened.
    TileStartupGraphs(openBefore);
    // A document must show something: with no start-up window it gets its placeholder.
    if (GetViewerCount() == 0 && !GetDocumentFrame())
        CreateDocumentFrame();
}

// Works in two passes: first it collects the frames of newly opened graphs, then it places them.
// The size of each share needs the final count and the presence of the main graph, so no frame can
// be placed while collecting.
void CSequenceDoc::TileStartupGraphs(const std::vector<ViewerType>& openBefore) {
    CChildFrame* main = nullptr;
    std::vector<CChildFrame*> lower;
    for (const ViewerType type : kStartupGraphs) {
        // Skipped graphs are not counted either, so the new ones share the area as if the older
        // ones were not there.
        if (std::find(openBefore.begin(), openBefore.end(), type) != openBefore.end())
            continue;
        CDocViewer* viewer = FindViewer(type);
        CChildFrame* frame = viewer ? viewer->GetFrame() : nullptr;
        // A graph whose command opened nothing has no viewer, and a viewer may have no frame;
        // neither takes up a slot.
        if (!frame)
            continue;
        if (type == VT_MAIN_GRAPH)
            main = frame;
        else
            lower.push_back(frame);
    }
    const bool withMain = main != nullptr;
    const int lowerCount = static_cast<int>(lower.size());
    const auto place = [withMain, lowerCount](CChildFrame* frame, int slot) {
        // A place the user stored (saved work, the one kept for the window) wins.
        if (frame->HasStoredPlace())
            return;
        // The place is handed over as a function of the area's size, not as a finished rectangle.
        // Everything is captured by value, so the function does not depend on this method's
        // locals. A frame skipped for its stored place was still counted in lowerCount, so its
        // slot stays empty and the others keep their width.
        PlaceInArea(*frame, [withMain, lowerCount, slot](const CSize& room) {
            return StartupGraphPlace(room, withMain, lowerCount, slot);
        });
    };
    // Slot -1 selects the top half in StartupGraphPlace; the lower frames are numbered from 0 in
    // the order of kStartupGraphs.
    if (main)
        place(main, -1);
    for (int i = 0; i < lowerCount; ++i)
        place(lower[static_cast<std::size_t>(i)], i);
}

// Opens a window for a start-up entry without consulting the command's rule, unlike OnCmdMsg. The
// frequency window goes through its own handler because its data must be loaded before it can
// open.
void CSequenceDoc::RunStartupCommand(UINT id) {
    if (id == ID_SEQUENCE_FREQUENCY) {
        OnSequenceFrequency();
        return;
    }
    const WindowCommand* command = FindWindowCommand(id);
    // Windows whose class the program does not have yet are left out quietly.
    if (command && IsViewerAvailable(command->type))
        OpenViewer(command->type, 0);
}

// Tries to load the data and opens the window only if a table results. If none does, the window is
// unticked in the start-up list, so that later documents do not try again by that flag.
void CSequenceDoc::OnSequenceFrequency() {
    LoadFrequencyData(TRUE, FALSE, TRUE);
    if (m_pPool->GetFrequencyTable()) {
        if (IsViewerAvailable(VT_FREQUENCIES))
            OpenViewer(VT_FREQUENCIES, 0);
        return;
    }
    // Taken by reference, so the change reaches the shared list. This can happen while
    // OpenInitialWindows is walking the same list; entries are edited in place, never added or
    // removed. An entry that also has STARTUP_WINDOW_ALWAYS set still passes the test there.
    StartupWindowList& list = GetStartupWindowList();
    for (BYTE& entry : list) {
        if (entry == 0)
            break;
        // The list goes to the settings when a document closes.
        if ((entry & STARTUP_WINDOW_CODE_MASK) == SWC_FREQUENCIES)
            entry = static_cast<BYTE>(entry & ~STARTUP_WINDOW_OPEN);
    }
}

// Looks only at the choices, not at whether the windows can open, so the command can be enabled
// and still find nothing to open.
bool CSequenceDoc::IsAllCheckedEnabled() {
    const auto& options = PrintSaveChoices();
    for (int i = 0; i < kAllCheckedChoiceBytes; ++i)
        if (options[static_cast<std::size_t>(i)])
            return true;
    return false;
}

// Works as a toggle. If at least one checked window that could open is not open, all checked ones
// are opened; otherwise they are all closed. With two windows checked and one open, the first run
// opens the other and the next run closes both.
void CSequenceDoc::OnAllChecked() {
    const auto& options = PrintSaveChoices();
    bool missing = false;
    for (const CheckedChoice& choice : kCheckedChoices) {
        if (!ChoiceSet(choice, options))
            continue;
        // The first pass only decides the direction and must finish before a window is touched.
        // Windows that cannot open do not count as missing, since they would otherwise keep the
        // command from ever reaching its closing turn.
        for (const ViewerType type : choice.types)
            if (!FindViewer(type) && CanOpenViewer(type) && IsViewerAvailable(type))
                missing = true;
    }
    for (const CheckedChoice& choice : kCheckedChoices) {
        if (!ChoiceSet(choice, options))
            continue;
        for (const ViewerType type : choice.types) {
            if (!missing)
                CloseViewer(type);
            else if (CanOpenViewer(type) && IsViewerAvailable(type))
                OpenViewer(type, 0);
        }
    }
}

// ---------------------------------------------------------------------------------
// Memory tables

void CSequenceDoc::CopyMemoryTable(int from, int to) {
    // The indexes come from a dialog, so they are checked here. Copying a table onto itself is
    // dropped as well, which also spares the viewers a pointless notification.
    if (from == to || from < 0 || to < 0 || from >= CSearchExpertBase::kTableCount ||
        to >= CSearchExpertBase::kTableCount)
        return;
    m_pSearchExpert->GetTable(to).Assign(m_pSearchExpert->GetTable(from));
    NotifyMemoryTableChanged(nullptr, to);
}

// Puts the intersection of tables a and b into the current table, whichever that is. With a = 0, b
// = 1 and R3 current, R1 and R2 keep their contents and R3 is overwritten.
void CSequenceDoc::CombineMemoryTables(int a, int b) {
    if (a == b || a < 0 || b < 0 || a >= CSearchExpertBase::kTableCount || b >= CSearchExpertBase::kTableCount)
        return;
    CSearchExpertBase& search = *m_pSearchExpert;
    const CBitArray& first = search.GetTable(a);
    const CBitArray& second = search.GetTable(b);
    // The current table may itself be a or b, so the result is built in the scratch table first;
    // writing straight into the current table could destroy an operand while it is being read.
    CBitArray& scratch = search.GetScratchTable();
    scratch.RemoveNotes();
    scratch.Intersect(first, second);
    // The result counts as modified by hand as soon as one of the two sources does.
    scratch.SetModifiedByHand(first.IsModifiedByHand() || second.IsModifiedByHand() ? 1 : 0);
    CBitArray& current = search.GetCurrentTable();
    current.RemoveNotes();
    current.Assign(scratch);
    NotifyMemoryTableChanged(nullptr, search.GetCurrentTableIndex());
}

// Proposes a target that always differs from the current table: R3 when R1 or R2 is current, R1
// when R3 is.
int CSequenceDoc::DefaultCopyTarget() const {
    return m_pSearchExpert->GetCurrentTableIndex() == 2 ? 0 : 2;
}

void CSequenceDoc::OnCopyMemoryTable() {
    int from = m_pSearchExpert->GetCurrentTableIndex();
    int to = DefaultCopyTarget();
    // Without search services, or when the choice is declined, no table is touched.
    if (CSearchServices* services = GetSearchServices(); services && services->ChooseMemoryTables(from, to))
        CopyMemoryTable(from, to);
}

void CSequenceDoc::OnCombineMemoryTables() {
    int from = m_pSearchExpert->GetCurrentTableIndex();
    int to = DefaultCopyTarget();
    if (CSearchServices* services = GetSearchServices(); services && services->ChooseMemoryTables(from, to))
        CombineMemoryTables(from, to);
}

void CSequenceDoc::OnDeleteMemoryTable() {
    CString text;
    // Table indexes start at 0 while the names start at R1, hence the + 1.
    text.Format("All position numbers will be deleted from table R%d.\nAre you sure?",
                m_pSearchExpert->GetCurrentTableIndex() + 1);
    // The second button, No, is the default, so pressing Enter by habit does not delete the table.
    if (AfxMessageBox(text.c_str(), "Delete", MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES)
        return;
    m_pSearchExpert->GetCurrentTable().RemoveAll();
    NotifyMemoryTableChanged(nullptr, m_pSearchExpert->GetCurrentTableIndex());
}

void CSequenceDoc::OnInvertMemoryTable() {
    CBitArray& current = m_pSearchExpert->GetCurrentTable();
    current.Invert();
    // An inverted table counts as modified by hand, and CombineMemoryTables passes that mark on to
    // tables made from it.
    current.SetModifiedByHand(1);
    NotifyMemoryTableChanged(nullptr, m_pSearchExpert->GetCurrentTableIndex());
}

// ---------------------------------------------------------------------------------
// Quick searches and search ranges

void CSequenceDoc::ShowQuickSearchResult() {
    // The common end of the quick searches. It judges success by the current table alone, so a
    // search must have left its hits there before this is called.
    const std::int16_t current = m_pSearchExpert->GetCurrentTableIndex();
    if (m_pSearchExpert->GetCurrentTable().GetCount() == 0) {
        // The code is set only for the message and cleared straight afterwards, so that this
        // failure is not still pending when a later step looks at the error code.
        SetErrorCode(kSearchFailed);
        ShowErrorMessage();
        ClearErrorCode();
        return;
    }
    NotifyMemoryTableChanged(nullptr, current);
    // The window is left out quietly while the program lacks its class.
    if (IsViewerAvailable(VT_MEMORY_TABLES))
        OpenViewer(VT_MEMORY_TABLES, 0);
}

void CSequenceDoc::OnStringSearch(BOOL plusStrand) {
    CSearchServices* services = GetSearchServices();
    if (!services)
        return;
    StringSearchSettings& settings = GetStringSearchSettings();
    // The dialog works on a copy, so the remembered settings change only after it is confirmed.
    StringSearchSettings chosen = settings;
    // Cancel searches nothing, not even the pattern remembered from before.
    if (!services->RunStringSearchDialog(*this, plusStrand, chosen))
        return;
    // The pattern is stored first because its length limits the mismatches below. That count is
    // read as signed before clamping: 9 mismatches for a pattern of 6 become 6, and a stored 65535
    // reads as -1 and becomes 0.
    settings.m_pattern = chosen.m_pattern;
    settings.m_degenerate = chosen.m_degenerate ? 1 : 0;
    // Mismatches beyond the pattern's length would match anything.
    settings.m_mismatches = static_cast<WORD>(
        std::clamp<LONG>(static_cast<std::int16_t>(chosen.m_mismatches), 0, settings.m_pattern.GetLength()));
    // A confirmed empty pattern is still remembered, replacing the earlier one, but there is
    // nothing to search for.
    if (settings.m_pattern.IsEmpty())
        return;
    services->SearchString(*this, plusStrand);
    ShowQuickSearchResult();
}

void CSequenceDoc::OnStringPlus() {
    OnStringSearch(TRUE);
}

void CSequenceDoc::OnStringMinus() {
    OnStringSearch(FALSE);
}

void CSequenceDoc::OnSearchHairpinStems() {
    if (!GetSearchServices())
        return;
    {
        // The inner block ends the wait cursor before the result is shown, since that may bring up
        // a message box that waits for the user.
        CWaitCursor wait;
        GetSearchServices()->SearchHairpinStems(*this);
    }
    ShowQuickSearchResult();
}

void CSequenceDoc::OnSearchPalindromes() {
    if (!GetSearchServices())
        return;
    GetSearchServices()->SearchPalindromes(*this);
    ShowQuickSearchResult();
}

// Copies the ranges into a record, lets the dialog edit it and writes back only after OK, so
// Cancel leaves the search settings untouched.
void CSequenceDoc::OnSearchRanges() {
    if (!GetSearchServices())
        return;
    CSearchExpertBase& search = *m_pSearchExpert;
    SearchRangesRecord record;
    record.title = GetTitle();
    record.tarnuLength = m_pPool->GetTarnuLength();
    record.firstNumber = m_pPool->m_firstNumber;
    record.sequenceLength = m_pPool->GetSequenceLength();
    record.upperStart = search.m_upperStart;
    record.lowerStart = search.m_lowerStart;
    record.upperEnd = search.m_upperEnd;
    record.lowerEnd = search.m_lowerEnd;
    record.productMin = search.m_productMin;
    record.productMax = search.m_productMax;
    record.document = this;
    // The flag is up exactly while the dialog runs and is lowered before the result is examined,
    // so Cancel clears it too.
    m_rangesDialogOpen = 1;
    const BOOL ok = GetSearchServices()->RunSearchRangesDialog(record);
    m_rangesDialogOpen = 0;
    if (!ok)
        return;
    bool changed = false;
    // Pairs each live field with the dialog's value, so that one loop can compare and store all
    // four. Pressing OK without changing a range sends no notification.
    for (const auto& [field, value] :
         {std::pair{&search.m_upperStart, record.upperStart}, std::pair{&search.m_lowerStart, record.lowerStart},
          std::pair{&search.m_upperEnd, record.upperEnd}, std::pair{&search.m_lowerEnd, record.lowerEnd}}) {
        if (*field != value) {
            *field = value;
            changed = true;
        }
    }
    // The product limits are stored without a comparison; changing only these does not notify the
    // viewers.
    search.m_productMin = record.productMin;
    search.m_productMax = record.productMax;
    if (changed)
        NotifyViewers(NOTIFY_SEARCH_RANGES, nullptr, 0);
}

void CSequenceDoc::OnUpdateQuickSearch(CCmdUI* ui) {
    ui->Enable(GetSearchServices() != nullptr);
}

void CSequenceDoc::OnUpdateHairpinStems(CCmdUI* ui) {
    // Besides the services, this search needs a tarnu within the window limit; the string and
    // palindrome searches do not.
    ui->Enable(GetSearchServices() != nullptr && TarnuFitsWindows());
}

void CSequenceDoc::OnUpdateSearchPrimers(CCmdUI* ui) {
    ui->Enable(GetSearchServices() != nullptr && TarnuFitsWindows());
}

// ---------------------------------------------------------------------------------
// The command table

void CSequenceDoc::OnTableR1() {
    // The three table commands pass zero-based indexes, so R1 is 0 and R3 is 2, matching the
    // checks in the update handlers below.
    SetCurrentMemoryTable(0);
}
void CSequenceDoc::OnTableR2() {
    SetCurrentMemoryTable(1);
}
void CSequenceDoc::OnTableR3() {
    SetCurrentMemoryTable(2);
}
void CSequenceDoc::OnRtLathe() {
    SetReverseTranslationMethod(RT_LATHE);
}
void CSequenceDoc::OnRtInosine() {
    SetReverseTranslationMethod(RT_INOSINE);
}
void CSequenceDoc::OnRtDegenerate() {
    SetReverseTranslationMethod(RT_DEGENERATE);
}
void CSequenceDoc::OnRtCodonTable() {
    SetReverseTranslationMethod(RT_CODON_TABLE);
}
void CSequenceDoc::OnFileSave() {
    DoFileSave();
}
void CSequenceDoc::OnFileSaveAs() {
    DoSave(nullptr);
}

void CSequenceDoc::OnUpdateEnabled(CCmdUI* ui) {
    ui->Enable(TRUE);
}
void CSequenceDoc::OnUpdateSaveUpper(CCmdUI* ui) {
    ui->Enable(UpperSet());
}
void CSequenceDoc::OnUpdateSaveLower(CCmdUI* ui) {
    ui->Enable(LowerSet());
}
void CSequenceDoc::OnUpdateSaveMemoryTable(CCmdUI* ui) {
    ui->Enable(m_pSearchExpert->GetCurrentTable().GetCount() > 0);
}
void CSequenceDoc::OnUpdateRevert(CCmdUI* ui) {
    // A document with m_bCloseWithLastWindow set, the kind that OpenInitialWindows starts in the
    // new-sequence editor, cannot be reverted even when modified.
    ui->Enable(IsModified() && !m_bCloseWithLastWindow);
}
void CSequenceDoc::OnUpdateAllChecked(CCmdUI* ui) {
    ui->Enable(IsAllCheckedEnabled());
}
void CSequenceDoc::OnUpdateRestoreUpper(CCmdUI* ui) {
    ui->Enable(UpperSet());
}
void CSequenceDoc::OnUpdateRestoreLower(CCmdUI* ui) {
    ui->Enable(LowerSet());
}
void CSequenceDoc::OnUpdateShortTarnu(CCmdUI* ui) {
    ui->Enable(TarnuFitsWindows());
}
void CSequenceDoc::OnUpdateCopyTables(CCmdUI* ui) {
    // Shared by the copy and combine commands. Both need marked positions to work on and the
    // search services, which supply the dialog for choosing the tables.
    ui->Enable(m_pSearchExpert->CountMarked() > 0 && GetSearchServices() != nullptr);
}
void CSequenceDoc::OnUpdateDeleteTable(CCmdUI* ui) {
    ui->Enable(m_pSearchExpert->GetCurrentTable().GetCount() > 0);
}
void CSequenceDoc::OnUpdateTableR1(CCmdUI* ui) {
    ui->SetCheck(m_pSearchExpert->GetCurrentTableIndex() == 0);
}
void CSequenceDoc::OnUpdateTableR2(CCmdUI* ui) {
    ui->SetCheck(m_pSearchExpert->GetCurrentTableIndex() == 1);
}
void CSequenceDoc::OnUpdateTableR3(CCmdUI* ui) {
    ui->SetCheck(m_pSearchExpert->GetCurrentTableIndex() == 2);
}
void CSequenceDoc::OnUpdateDnaRna(CCmdUI* ui) {
    // The label names the conversion the command would perform, not the present state: a pool
    // holding RNA offers the way to DNA.
    ui->SetText(m_pPool->GetRna() ? "RNA to &DNA" : "&DNA to RNA");
}
void CSequenceDoc::OnUpdateRtLathe(CCmdUI* ui) {
    ui->SetCheck(m_rtMethod == RT_LATHE);
}
void CSequenceDoc::OnUpdateRtInosine(CCmdUI* ui) {
    ui->SetCheck(m_rtMethod == RT_INOSINE);
}
void CSequenceDoc::OnUpdateRtDegenerate(CCmdUI* ui) {
    ui->SetCheck(m_rtMethod == RT_DEGENERATE);
}
void CSequenceDoc::OnUpdateRtCodonTable(CCmdUI* ui) {
    ui->SetCheck(m_rtMethod == RT_CODON_TABLE);
}

// Enables the item by the same two tests that OnCmdMsg applies before opening the window, so the
// menu and the command agree. The main graph's item also gets a label that follows the table in
// use.
void CSequenceDoc::UpdateWindowCommand(UINT id, int rule, ViewerType type, CCmdUI* ui) {
    ui->Enable(IsRuleMet(rule) && IsViewerAvailable(type));
    if (id != ID_MAIN_GRAPH)
        return;
    // The Tm label stands when there is no main table and for every kind without a case below.
    UINT label = IDS_GRAPH_TM;
    if (const CScoreTable* table = m_pPool->GetMainTable()) {
        switch (table->GetKind()) {
            case CScoreTable::gcPercent: label = IDS_GRAPH_GC; break;
            case CScoreTable::stability: label = IDS_GRAPH_STABILITY; break;
            case CScoreTable::degeneracy: label = IDS_GRAPH_DEGENERACY; break;
            default: break;
        }
    }
    ui->SetText(LookupString(label));
}

BOOL CSequenceDoc::OnCmdMsg(UINT nID, CCmdUI* pCmdUI) {
    // The handlers and rules read through m_pPool, so without a pool only the base class gets the
    // command.
    if (!m_pPool)
        return CTarnuDoc::OnCmdMsg(nID, pCmdUI);
    // A non-null pCmdUI asks for the item's state and a null one runs the command; both arrive
    // here. The rule is tested again when running, so a command sent while its item should be
    // disabled opens nothing. It still returns TRUE, which keeps the id from being passed on.
    if (const WindowCommand* command = FindWindowCommand(nID)) {
        if (pCmdUI)
            UpdateWindowCommand(nID, static_cast<int>(command->rule), command->type, pCmdUI);
        else if (IsRuleMet(static_cast<int>(command->rule)) && IsViewerAvailable(command->type))
            OpenViewer(command->type, 0);
        return TRUE;
    }
    using D = CSequenceDoc;
    // Each row gives an id, the method that runs it and the one that updates its menu item, or
    // null where the document has no condition of its own. The frequency command is listed here
    // and not among the window commands because it must load data before opening its window.
    static constexpr CommandEntry<D> kCommands[] = {
        {ID_SEQUENCE_FREQUENCY, &D::OnSequenceFrequency, &D::OnUpdateFrequency},
        {ID_ALL_CHECKED, &D::OnAllChecked, &D::OnUpdateAllChecked},
        {ID_READ_MEMORY_TABLE, &D::OnReadMemoryTable, &D::OnUpdateEnabled},
        {ID_FILE_SAVE, &D::OnFileSave, &D::OnUpdateEnabled},
        {ID_FILE_SAVE_AS, &D::OnFileSaveAs, &D::OnUpdateEnabled},
        {ID_SAVE_UPPER_PRIMER, &D::OnSaveUpperPrimer, &D::OnUpdateSaveUpper},
        {ID_SAVE_LOWER_PRIMER, &D::OnSaveLowerPrimer, &D::OnUpdateSaveLower},
        {ID_SAVE_MEMORY_TABLE, &D::OnSaveMemoryTable, &D::OnUpdateSaveMemoryTable},
        {ID_REVERT, &D::OnRevert, &D::OnUpdateRevert},
        {ID_FILE_PRINT, &D::OnPrint, nullptr},
        {ID_FILE_PRINT_DIRECT, &D::OnPrint, nullptr},
        {ID_FILE_PRINT_PREVIEW, &D::OnPrintPreview, nullptr},
        {ID_RESET_DATA, &D::ResetData, nullptr},
        {ID_ORIGINAL_DEFAULTS, &D::OnOriginalDefaults, nullptr},
        {ID_RESTORE_UPPER, &D::OnRestoreUpperPrimer, &D::OnUpdateRestoreUpper},
        {ID_RESTORE_LOWER, &D::OnRestoreLowerPrimer, &D::OnUpdateRestoreLower},
        {ID_COPY_MEMORY_TABLE, &D::OnCopyMemoryTable, &D::OnUpdateCopyTables},
        {ID_DELETE_MEMORY_TABLE, &D::OnDeleteMemoryTable, &D::OnUpdateDeleteTable},
        {ID_COMBINE_MEMORY_TABLES, &D::OnCombineMemoryTables, &D::OnUpdateCopyTables},
        {ID_INVERT_MEMORY_TABLE, &D::OnInvertMemoryTable, nullptr},
        {ID_SELECT_UPPER, &D::OnSelectUpperPrimer, &D::OnUpdateShortTarnu},
        {ID_SELECT_LOWER, &D::OnSelectLowerPrimer, &D::OnUpdateShortTarnu},
        {ID_NEW_POSITION, &D::AskCurrentPosition, nullptr},
        {ID_TABLE_R1, &D::OnTableR1, &D::OnUpdateTableR1},
        {ID_TABLE_R2, &D::OnTableR2, &D::OnUpdateTableR2},
        {ID_TABLE_R3, &D::OnTableR3, &D::OnUpdateTableR3},
        {ID_CHANGE_TARNU_LENGTH, &D::OnChangeTarnuLength, nullptr},
        {ID_DNA_RNA, &D::OnToggleDnaRna, &D::OnUpdateDnaRna},
        {ID_RT_LATHE, &D::OnRtLathe, &D::OnUpdateRtLathe},
        {ID_RT_INOSINE, &D::OnRtInosine, &D::OnUpdateRtInosine},
        {ID_RT_DEGENERATE, &D::OnRtDegenerate, &D::OnUpdateRtDegenerate},
        {ID_RT_CODON_TABLE, &D::OnRtCodonTable, &D::OnUpdateRtCodonTable},
        {ID_NON_SEARCH_PARAMETERS, &D::OnNonSearchParameters, nullptr},
        {ID_CODON_TABLE, &D::OnCodonTable, nullptr},
        {ID_STRING_PLUS, &D::OnStringPlus, &D::OnUpdateQuickSearch},
        {ID_STRING_MINUS, &D::OnStringMinus, &D::OnUpdateQuickSearch},
        {ID_SEARCH_PALINDROMES, &D::OnSearchPalindromes, &D::OnUpdateQuickSearch},
        {ID_SEARCH_HAIRPINS, &D::OnSearchHairpinStems, &D::OnUpdateHairpinStems},
        {ID_SEARCH_RANGES, &D::OnSearchRanges, &D::OnUpdateQuickSearch},
        {ID_SEARCH_PRIMERS, &D::OnSearchPrimersProbes, &D::OnUpdateSearchPrimers},
        {ID_SEARCH_PARAMETERS, &D::OnSearchParametersCommand, &D::OnUpdateQuickSearch},
        {ID_RESTRICTION_SITES, &D::OnRestrictionSites, &D::OnUpdateRestrictionSites},
        {ID_RESTRICTION_SITES_PROTEIN, &D::OnRestrictionSitesInProtein, &D::OnUpdateRestrictionSites},
    };
    // The base class is asked only when the table did not handle the id, because || stops at the
    // first true result.
    return DispatchCommand<D>(*this, kCommands, nID, pCmdUI) || CTarnuDoc::OnCmdMsg(nID, pCmdUI);
}

void CSequenceDoc::OnUpdateFrequency(CCmdUI* ui) {
    // Does not ask for loaded data: the command loads it when run and deals with a failure itself.
    ui->Enable(IsViewerAvailable(VT_FREQUENCIES));
}
