// The operations through which windows change a sequence document's data; each
// tells the document's viewers with its one code.
#include <algorithm>
#include <cstring>
#include <memory>

#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/application_hub.h"
#include "app/shell/document_menus.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/doc_viewer.h"
#include "chemistry/records/search_condition_record.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/message_box.h"
#include "platform/core/string_table.h"
#include "platform/ui/wait_cursor.h"

namespace {

// The temperature ResetData goes back to.
constexpr std::int16_t kResetTemperature = 25;

bool BothPrimersSet(const CSequenceDataPool& pool) {
    return !pool.GetUpper()->GetCurrent().IsEmpty() && !pool.GetLower()->GetCurrent().IsEmpty();
}

// Bases of a record before index 0 and past the end of the sequence.
LONG BasesBefore(const TarnuRecord& record) {
    // A record at position -3 has 3 bases before the sequence; an empty record or one starting at
    // 0 or later has none.
    return record.IsEmpty() || record.m_position >= 0 ? 0 : -record.m_position;
}

LONG BasesBeyond(const TarnuRecord& record, LONG sequenceLength) {
    if (record.IsEmpty())
        return 0;
    // With position 95, length 10 and a sequence of 100 bases the record ends 5 bases past the
    // end. A negative result means it ends inside, and counts as 0.
    const LONG beyond = record.m_position + record.m_length - sequenceLength;
    return beyond > 0 ? beyond : 0;
}

LONG Rounded(double value) {
    // Adding a half and cutting off rounds halves up, 2.5 to 3. This holds for values that are not
    // negative, such as the base counts computed here.
    return static_cast<LONG>(value + 0.5);
}

}  // namespace

// The record lives on the stack, so a viewer may use its address only while it handles the
// notification. What the two values mean depends on the code: a sender, a primer letter or a table
// index, for instance.
void CSequenceDoc::NotifyViewers(UINT code, void* first, LONG second) {
    NotifyRecord record;
    record.m_first = first;
    record.m_second = second;
    Notify(code, &record);
}

void CSequenceDoc::ApplyChangeRule(DWORD subCode, std::initializer_list<int> groups,
                                   const std::function<void(CParameters& global)>& toGlobal) {
    // Two global switches act independently. m_savePrefs decides whether the change is copied into
    // the global settings and its groups marked; m_applyToCurrent, when off, lets the hub be told.
    // Without global settings neither happens.
    CParameters* global = GetGlobalParameters();
    if (!global)
        return;
    if (global->m_savePrefs) {
        if (toGlobal)
            toGlobal(*global);
        for (const int group : groups)
            MarkGroupModified(group);
    }
    // Sub-code 0 marks a change that is never announced through the hub, such as a graph option.
    if (subCode != 0 && !global->m_applyToCurrent) {
        ParamChangeNote note;
        // The note carries the address of this document's settings, so receivers can read the new
        // values from there.
        note.m_source = m_pParameters;
        note.m_subCode = subCode;
        if (CNotifier* hub = GetApplicationHub())
            hub->Notify(NOTIFY_PARAMS_CHANGED, &note);
    }
}

// ---------------------------------------------------------------------------------
// Position and length

void CSequenceDoc::AskCurrentPosition() {
    const LONG first = m_pPool->m_firstNumber;
    LONG number = PositionNumber(m_pPool->m_currentPosition, first);
    // The last position is the one where a full tarnu length still fits: with 100 bases and length
    // 20 that is index 80, covering 80 to 99. The dialog works in shown numbers, so index and
    // number are converted both ways.
    const LONG last = PositionNumber(m_pPool->GetSequenceLength() - m_pPool->GetTarnuLength(), first);
    const LONG before = number;
    if (!DialogServices().AskNumber(NumberEntry::currentPosition, number, first, last) || number == before)
        return;
    m_pPool->m_currentPosition = PositionIndex(number, first);
    NotifyCurrentPositionChanged(nullptr, 0);
}

void CSequenceDoc::SetCurrentPosition(LONG index, void* sender) {
    // Setting the present index again does nothing, so a viewer that answers the notification with
    // the same index causes no endless round.
    if (m_pPool->m_currentPosition == index)
        return;
    m_pPool->m_currentPosition = index;
    NotifyCurrentPositionChanged(sender, 0);
}

void CSequenceDoc::NotifyCurrentPositionChanged(void* sender, LONG flag) {
    // The minus strand is emptied before viewers are told, so none of them finds the one kept for
    // the old position.
    m_pPool->EmptyMinusStrand();
    NotifyViewers(NOTIFY_POSITION_CHANGED, sender, flag);
}

void CSequenceDoc::OnChangeTarnuLength() {
    LONG length = m_pPool->GetTarnuLength();
    const LONG before = length;
    // The upper bound of 5000 also keeps the cast to 16 bits below exact. A length beyond the
    // sequence is turned down later, by SetTarnuLength.
    if (!DialogServices().AskNumber(NumberEntry::tarnuLength, length, 2, 5000) || length == before)
        return;
    SetTarnuLength(static_cast<std::int16_t>(length), TRUE);
}

void CSequenceDoc::SetTarnuLength(std::int16_t length, BOOL broadcast) {
    // A length greater than the sequence is ignored without a message, and nothing has been
    // changed by then.
    if (length > m_pPool->GetSequenceLength())
        return;
    CWaitCursor wait;
    CParameters& own = *m_pParameters;
    own.m_tarnuLength = length;
    // The value is derived anew from the length, the search method and the chosen level, so a
    // value set by hand does not outlast a change of length.
    own.m_from5 = static_cast<short>(From5ForLevel(length, own.m_searchMethod, own.m_levels[LEVEL_FROM5]));
    // m_maxOK may not exceed the length: a change to 15 lowers 18 to 15. A longer length does not
    // raise it again, which is why the parameters sheet keeps the old value for Cancel.
    if (length < own.m_maxOK)
        own.m_maxOK = length;
    m_pPool->SetTarnuLength(length);
    // A length of 40 switches off only m_adjustLenPE, one of 60 both flags. Going back to a
    // shorter length does not switch them on again.
    if (length > 30)
        own.m_adjustLenPE = FALSE;
    if (length > 50)
        own.m_adjustLenTm = FALSE;
    // The search expert follows the pool, so the pool must have its new length first; viewers are
    // told only when the two agree.
    m_pSearchExpert->SyncWithPool();
    Notify(NOTIFY_TARNU_LENGTH, nullptr);
    Notify(NOTIFY_LIMITS, nullptr);
    // Without broadcast this document's viewers have still been told; only the global settings and
    // the hub are left out.
    if (!broadcast)
        return;
    ApplyChangeRule(NOTIFY_TARNU_LENGTH, {SG_TARNU_LENGTH, SG_SEARCH}, [&own](CParameters& global) {
        global.m_tarnuLength = own.m_tarnuLength;
        global.m_from5 = own.m_from5;
        global.m_maxOK = own.m_maxOK;
        global.m_adjustLenTm = own.m_adjustLenTm;
        global.m_adjustLenPE = own.m_adjustLenPE;
    });
}

void CSequenceDoc::RebuildScoreTables(BOOL saltChanged, BOOL temperatureChanged) {
    if (!saltChanged && !temperatureChanged)
        return;
    CWaitCursor wait;
    if (temperatureChanged)
        m_pPool->RecomputeStabilityGraph();
    if (saltChanged)
        m_pPool->RecomputeTmGraph();
    // The code tells viewers which graph is new: 0 for the temperature alone, 1 for the salt
    // alone, 2 for both.
    const LONG kind = saltChanged && temperatureChanged ? 2 : (temperatureChanged ? 0 : 1);
    NotifyViewers(NOTIFY_SCORE_TABLES, nullptr, kind);
}

void CSequenceDoc::OnToggleDnaRna() {
    m_pPool->ToggleDnaRna();
    SetModifiedFlag(TRUE);
    Notify(NOTIFY_DNA_RNA, nullptr);
}

void CSequenceDoc::SetReadingFrame(BYTE frame) {
    m_pPool->m_readingFrame = frame;
    NotifyViewers(NOTIFY_READING_FRAME, nullptr, frame);
}

// ---------------------------------------------------------------------------------
// Primers

void CSequenceDoc::NotifyPrimerChanged(char which) {
    // The letter 'U' or 'L' travels as the number in the record's second value.
    NotifyViewers(NOTIFY_PRIMER_CHANGED, nullptr, which);
}

void CSequenceDoc::SelectPrimerFromCurrent(char which) {
    // The lower primer is taken as the complement. The last argument holds the notification back,
    // because it is sent once below.
    SetPrimerFromSequence(which, m_pPool->m_currentPosition, m_pPool->GetTarnuLength(), which == 'L', TRUE, TRUE,
                          FALSE);
    NotifyPrimerChanged(which);
}

void CSequenceDoc::SetPrimerFromSequence(char which, LONG index, std::int16_t length, BOOL complement, BOOL recompute,
                                         BOOL ask, BOOL notify) {
    m_pPool->GetSlot(which)->SetFromSequence(index, length, complement);
    // Without recompute the method ends here, so notify has no effect then and the caller must do
    // both the recount and the notification.
    if (!recompute)
        return;
    if (BothPrimersSet(*m_pPool)) {
        // AddUnknownProductPart adds to the counts it finds, so it belongs after a recount, and
        // once only; a second call would count the outside bases twice.
        m_pPool->RecountProduct();
        AddUnknownProductPart(ask);
    }
    if (notify)
        NotifyPrimerChanged(which);
}

void CSequenceDoc::SetPrimerFromText(char which, const char* text, LONG index) {
    // The text must end with a zero, and its length must fit 16 bits.
    m_pPool->GetSlot(which)->SetFromText(text, index, static_cast<std::int16_t>(std::strlen(text)));
    if (BothPrimersSet(*m_pPool))
        m_pPool->RecountProduct();
    AddUnknownProductPart(TRUE);
    NotifyPrimerChanged(which);
}

void CSequenceDoc::SetPrimerPair(LONG upperIndex, std::int16_t upperLength, LONG lowerIndex, std::int16_t lowerLength) {
    // The upper primer is set without a recount, as the product would otherwise be counted with
    // the new upper and the old lower primer. The second call recounts once for the finished pair,
    // using the stored unknown part instead of asking, and viewers hear of both primers only after
    // that.
    SetPrimerFromSequence('U', upperIndex, upperLength, FALSE, FALSE, FALSE, FALSE);
    SetPrimerFromSequence('L', lowerIndex, lowerLength, TRUE, TRUE, FALSE, FALSE);
    NotifyPrimerChanged('U');
    NotifyPrimerChanged('L');
}

void CSequenceDoc::RecountProductOrClear() {
    if (BothPrimersSet(*m_pPool)) {
        m_pPool->RecountProduct();
        AddUnknownProductPart(TRUE);
    } else {
        // With a primer missing there is no product, so the counts of the former one are cleared.
        m_pPool->m_productComposition = {};
    }
}

void CSequenceDoc::RestorePreviousPrimer(char which) {
    // Current and previous primer change places, so restoring a second time brings back the first
    // state.
    m_pPool->GetSlot(which)->SwapWithPrevious();
    RecountProductOrClear();
    NotifyPrimerChanged(which);
}

void CSequenceDoc::OnRestoreUpperPrimer() {
    RestorePreviousPrimer('U');
}

void CSequenceDoc::OnRestoreLowerPrimer() {
    RestorePreviousPrimer('L');
}

void CSequenceDoc::OnSelectUpperPrimer() {
    SelectPrimerFromCurrent('U');
}

void CSequenceDoc::OnSelectLowerPrimer() {
    SelectPrimerFromCurrent('L');
}

void CSequenceDoc::AcceptEditedText(const char* text, LONG length, LONG number, ViewerType type, BOOL otherStrand) {
    // Edited primer text affects only its slot and the product. The number is a shown position and
    // is turned into an index with the present first number.
    if (type == VT_EDIT_UPPER || type == VT_EDIT_LOWER) {
        const char which = type == VT_EDIT_UPPER ? 'U' : 'L';
        m_pPool->GetSlot(which)->SetFromText(text, PositionIndex(number, m_pPool->m_firstNumber),
                                             static_cast<std::int16_t>(length));
        RecountProductOrClear();
        NotifyPrimerChanged(which);
        return;
    }
    if (type != VT_EDIT_SEQUENCE && type != VT_EDIT_NEW)
        return;
    // The text is copied by its length, so it need not end with a zero; the extra byte holds the
    // one added here.
    auto letters = std::make_unique<char[]>(static_cast<std::size_t>(length) + 1);
    std::memcpy(letters.get(), text, static_cast<std::size_t>(length));
    letters[static_cast<std::size_t>(length)] = '\0';
    // The pool takes over the buffer, which is why the pointer is released and not freed here.
    m_pPool->ReplaceSequence(letters.release(), length, number);
    // Results made on the old letters would point into letters that are gone.
    DropLetterResults();
    m_pSearchExpert->OnSequenceEdited();
    if (type == VT_EDIT_SEQUENCE) {
        // If the text now stands for the other strand, upper and lower primer trade roles and
        // their positions are counted from the other end. The mirroring uses the length of the new
        // sequence, already in the pool at this point.
        if (otherStrand) {
            CSavedTarnu& upper = *m_pPool->GetUpper();
            CSavedTarnu& lower = *m_pPool->GetLower();
            std::swap(upper, lower);
            upper.MirrorPositions(m_pPool->GetSequenceLength());
            lower.MirrorPositions(m_pPool->GetSequenceLength());
            const bool upperSet = !upper.GetCurrent().IsEmpty();
            // Both primers are announced in either case; the order puts the upper one first if it
            // is set, and otherwise the lower one.
            NotifyPrimerChanged(upperSet ? 'U' : 'L');
            NotifyPrimerChanged(upperSet ? 'L' : 'U');
        } else {
            AddUnknownProductPart(TRUE);
        }
    }
    SetModifiedFlag(TRUE);
    Notify(NOTIFY_SEQUENCE_REPLACED, nullptr);
    // The first accepted text of a new document completes it: the flag is cleared so this happens
    // once, then the document enters the link menu, is announced as loaded and gets its windows.
    // All of this waits until the sequence is in the pool.
    if (type == VT_EDIT_NEW && m_bCloseWithLastWindow) {
        m_bCloseWithLastWindow = 0;
        AddSequenceToLinkMenu(this);
        NotifyRecord record;
        record.m_first = this;
        if (CNotifier* hub = GetApplicationHub())
            hub->Notify(NOTIFY_DOC_LOADED, &record);
        OpenInitialWindows();
    }
}

void CSequenceDoc::AcceptEditedPosition(LONG number, ViewerType type) {
    if (type == VT_EDIT_SEQUENCE || type == VT_EDIT_NEW) {
        // Only the numbering shifts; letters and stored indexes stay as they are, so no primer
        // needs recounting.
        m_pPool->m_firstNumber = number;
        SetModifiedFlag(TRUE);
        Notify(NOTIFY_NUMBERING_CHANGED, nullptr);
        return;
    }
    if (type != VT_EDIT_UPPER && type != VT_EDIT_LOWER)
        return;
    const char which = type == VT_EDIT_UPPER ? 'U' : 'L';
    // The slot keeps the old primer as a backup, so the restore commands can bring it back.
    m_pPool->GetSlot(which)->BackupAndSetPosition(PositionIndex(number, m_pPool->m_firstNumber));
    m_pPool->RecountProduct();
    AddUnknownProductPart(TRUE);
    NotifyPrimerChanged(which);
}

int CSequenceDoc::DefaultUnknownPartGC() const {
    const CompositionCounts& counts = m_pPool->m_composition;
    const DWORD total = counts.m_count[CompositionCounts::kTotal];
    // An empty sequence gives 0 and avoids the division by zero.
    if (total == 0)
        return 0;
    // The factor 100.0 makes this a floating-point calculation; the fraction is then cut off, so
    // 45 of 99 bases give 45.
    return static_cast<int>(counts.m_count[CompositionCounts::kGC] * 100.0 / total);
}

int CSequenceDoc::AskUnknownPartGC(char label) const {
    const int byDefault = DefaultUnknownPartGC();
    return DialogServices().AskUnknownPartGC(label, byDefault);
}

void CSequenceDoc::AddUnknownProductPart(BOOL ask) {
    if (!BothPrimersSet(*m_pPool))
        return;
    CompositionCounts& product = m_pPool->m_productComposition;
    DWORD* counts = product.m_count;
    // Without asking, the values kept by AskUnknownProductPart are added. AT is what GC leaves of
    // the length, so the two always add up to it.
    if (!ask) {
        counts[CompositionCounts::kTotal] += static_cast<DWORD>(m_pPool->m_unknownPartLength);
        counts[CompositionCounts::kGC] += static_cast<DWORD>(m_pPool->m_unknownPartGC);
        counts[CompositionCounts::kAT] += static_cast<DWORD>(m_pPool->m_unknownPartLength - m_pPool->m_unknownPartGC);
        return;
    }
    const TarnuRecord& upper = m_pPool->GetUpper()->GetCurrent();
    const TarnuRecord& lower = m_pPool->GetLower()->GetCurrent();
    const LONG length = m_pPool->GetSequenceLength();
    const LONG upperOutside = BasesBefore(upper) + BasesBeyond(upper, length);
    const LONG lowerOutside = BasesBefore(lower) + BasesBeyond(lower, length);
    // If both primers lie wholly inside the sequence, every base of the product is known and no
    // question is put.
    if (upperOutside == 0 && lowerOutside == 0)
        return;
    // The label names the primer that reaches outside: 'U', 'L', or 'B' when both do.
    const char label = lowerOutside == 0 ? 'U' : (upperOutside == 0 ? 'L' : 'B');
    // At each end the larger overhang counts, not the sum, because primers reaching past the same
    // end cover the same unknown bases: overhangs of 3 and 5 before the start make 5.
    const LONG before = std::max(BasesBefore(upper), BasesBefore(lower));
    const LONG beyond = std::max(BasesBeyond(upper, length), BasesBeyond(lower, length));
    const LONG n = before + beyond;
    const int p = AskUnknownPartGC(label);
    counts[CompositionCounts::kTotal] += static_cast<DWORD>(n);
    // For 8 unknown bases at 40 percent this adds 3 GC (from 3.2) and, below, 5 AT (from 4.8).
    counts[CompositionCounts::kGC] += static_cast<DWORD>(Rounded(p * n * 0.01));
    counts[CompositionCounts::kAT] += static_cast<DWORD>(Rounded((100 - p) * n * 0.01));
}

void CSequenceDoc::AskUnknownProductPart(char which) {
    const TarnuRecord& primer = m_pPool->GetSlot(which)->GetCurrent();
    const LONG n = BasesBefore(primer) + BasesBeyond(primer, m_pPool->GetSequenceLength());
    // The stored values are cleared when nothing lies outside, so the answer given for an earlier
    // primer is not added to later products.
    if (n == 0) {
        m_pPool->m_unknownPartLength = 0;
        m_pPool->m_unknownPartGC = 0;
        return;
    }
    const int p = AskUnknownPartGC(which);
    // The answer is stored and not added to a product yet. With 7 bases at 40 percent the GC count
    // becomes 3 (from 2.8), and AddUnknownProductPart later takes the other 4 as AT.
    m_pPool->m_unknownPartLength = n;
    m_pPool->m_unknownPartGC = Rounded(p * n * 0.01);
}

// ---------------------------------------------------------------------------------
// Memory tables, graph options, other settings

void CSequenceDoc::SetCurrentMemoryTable(std::int16_t table) {
    // The index is set first, so viewers asking the expert during the notification get the new
    // table.
    m_pSearchExpert->SetCurrentTableIndex(table);
    NotifyViewers(NOTIFY_CURRENT_TABLE, nullptr, table);
}

void CSequenceDoc::NotifyMemoryTableChanged(void* sender, LONG table) {
    NotifyViewers(NOTIFY_TABLE_CHANGED, sender, table);
}

void CSequenceDoc::SetMainGraphKind(BYTE kind) {
    CWaitCursor wait;
    m_pPool->SetGraphType(kind);
    // Sub-code 0 keeps the choice from being announced to other documents; only the saved
    // preference follows.
    ApplyChangeRule(0, {SG_MAIN_GRAPH}, [kind](CParameters& global) { global.m_graph = kind; });
    NotifyViewers(NOTIFY_GRAPH_KIND, nullptr, kind);
}

namespace {

// The setting of a graph option for the viewer type, with its group; null when the
// type has none.
struct OptionOfType {
    ViewerType type;
    // A pointer to member, so one table row reaches the same setting in the document's and in the
    // global settings.
    BYTE ParameterValues::*member;
    int group;
};

// The table's size is deduced from the argument, so rows can be added without touching a count.
template <std::size_t N>
const OptionOfType* FindOption(const OptionOfType (&table)[N], ViewerType type) {
    for (const OptionOfType& option : table)
        if (option.type == type)
            return &option;
    return nullptr;
}

// Marks a row for every viewer type without a row of its own. It must stay different from any real
// type, or that type's lookups would hit the common row.
constexpr ViewerType kAnyType = -100;

// A viewer type not listed here or among the styles still gets its notification, but nothing is
// stored for it.
constexpr OptionOfType kZoomOptions[] = {
    {VT_MAIN_GRAPH, &ParameterValues::m_zoomM, SG_MAIN_GRAPH},
    {VT_STABILITY_CURRENT, &ParameterValues::m_zoomIS, SG_STABILITY_GRAPH_CURRENT},
    {VT_FREQUENCIES, &ParameterValues::m_zoomFrq, SG_FREQUENCY_GRAPH},
    {VT_MULTIPLEXING, &ParameterValues::m_zoomMplx, SG_MULTIPLEXING},
};
constexpr OptionOfType kStyleOptions[] = {
    {VT_MAIN_GRAPH, &ParameterValues::m_styleM, SG_MAIN_GRAPH},
    {VT_STABILITY_CURRENT, &ParameterValues::m_styleISC, SG_STABILITY_GRAPH_CURRENT},
    {VT_STABILITY_UPPER, &ParameterValues::m_styleISU, SG_STABILITY_GRAPH_UPPER},
    {VT_STABILITY_LOWER, &ParameterValues::m_styleISL, SG_STABILITY_GRAPH_LOWER},
    {VT_FREQUENCIES, &ParameterValues::m_styleFrq, SG_FREQUENCY_GRAPH},
};
// The main graph has its own setting; every other viewer, and a call without a viewer, shares the
// second row.
constexpr OptionOfType kMeanOptions[] = {
    {VT_MAIN_GRAPH, &ParameterValues::m_showMeanM, SG_MAIN_GRAPH},
    {kAnyType, &ParameterValues::m_showMeanIS, SG_STABILITY_GRAPH_CURRENT},
};
// There is no common row, so a type not listed is told to show nothing.
constexpr OptionOfType kThresholdOptions[] = {
    {VT_MAIN_GRAPH, &ParameterValues::m_showThresholds, SG_MAIN_GRAPH},
    {VT_STABILITY_CURRENT, &ParameterValues::m_showThresholdsIS, SG_STABILITY_GRAPH_CURRENT},
    {VT_FREQUENCIES, &ParameterValues::m_showThresholdsFrq, SG_FREQUENCY_GRAPH},
};
constexpr OptionOfType kTranslationOptions[] = {
    {kAnyType, &ParameterValues::m_showTranslation, SG_MAIN_GRAPH},
};
constexpr OptionOfType kTableMarkOptions[] = {
    {kAnyType, &ParameterValues::m_showMemTables, SG_STABILITY_GRAPH_CURRENT},
};

template <std::size_t N>
const OptionOfType* OptionFor(const OptionOfType (&table)[N], const CDocViewer* viewer) {
    // Without a viewer the search goes for the common row at once. The type's own row is tried
    // first, so its place in the table does not matter.
    const ViewerType type = viewer ? viewer->GetType() : kAnyType;
    if (const OptionOfType* option = FindOption(table, type))
        return option;
    return FindOption(table, kAnyType);
}

}  // namespace

void CSequenceDoc::SetGraphOption(const void* tableEntry, BYTE value, BOOL toggle, UINT code, CDocViewer* viewer) {
    // The entry comes as a plain pointer because OptionOfType is known only inside this file. It
    // must point into one of the tables above, or be null.
    const auto* option = static_cast<const OptionOfType*>(tableEntry);
    LONG shown = value;
    if (option) {
        BYTE& own = m_pParameters->*(option->member);
        // Toggling turns any nonzero value into 0 and 0 into 1. Without toggle only zoom and style
        // store the given value; the show options leave the setting alone and just send its
        // present state again.
        if (toggle)
            own = own ? 0 : 1;
        else if (code == NOTIFY_GRAPH_ZOOM || code == NOTIFY_GRAPH_STYLE)
            own = value;
        shown = own;
        // The row is captured by address, which is sound because the tables are constants that
        // last as long as the program.
        ApplyChangeRule(0, {option->group},
                        [option, shown](CParameters& global) { global.*(option->member) = static_cast<BYTE>(shown); });
    } else if (code != NOTIFY_GRAPH_ZOOM && code != NOTIFY_GRAPH_STYLE) {
        shown = 0;  // a type without such an option: nothing to show
    }
    // The number sent is the stored setting after the change, so viewers need not know which field
    // belongs to them.
    NotifyViewers(code, viewer, shown);
}

void CSequenceDoc::SetGraphZoom(CDocViewer* viewer, BYTE zoom) {
    SetGraphOption(viewer ? FindOption(kZoomOptions, viewer->GetType()) : nullptr, zoom, FALSE, NOTIFY_GRAPH_ZOOM,
                   viewer);
}

void CSequenceDoc::SetGraphStyle(CDocViewer* viewer, BYTE style) {
    SetGraphOption(viewer ? FindOption(kStyleOptions, viewer->GetType()) : nullptr, style, FALSE, NOTIFY_GRAPH_STYLE,
                   viewer);
}

void CSequenceDoc::ShowMeanLine(CDocViewer* viewer, BOOL toggle) {
    SetGraphOption(OptionFor(kMeanOptions, viewer), 0, toggle, NOTIFY_SHOW_MEAN, viewer);
}

void CSequenceDoc::ShowThresholds(CDocViewer* viewer, BOOL toggle) {
    SetGraphOption(viewer ? FindOption(kThresholdOptions, viewer->GetType()) : nullptr, 0, toggle,
                   NOTIFY_SHOW_THRESHOLDS, viewer);
}

void CSequenceDoc::ShowTranslation(CDocViewer* viewer, BOOL toggle) {
    SetGraphOption(OptionFor(kTranslationOptions, viewer), 0, toggle, NOTIFY_SHOW_TRANSLATION, viewer);
}

void CSequenceDoc::ShowMemoryTableMarks(CDocViewer* viewer, BOOL toggle) {
    SetGraphOption(OptionFor(kTableMarkOptions, viewer), 0, toggle, NOTIFY_SHOW_TABLE_MARKS, viewer);
}

void CSequenceDoc::ApplyPCRParameters() {
    // The caller has already put the new values into the document's settings; here they are
    // announced and shared.
    NotifyViewers(NOTIFY_PCR_PARAMS, nullptr, 0);
    const CParameters& own = *m_pParameters;
    ApplyChangeRule(NOTIFY_PCR_PARAMS, {SG_PCR}, [&own](CParameters& global) {
        global.m_upConc = own.m_upConc;
        global.m_lpConc = own.m_lpConc;
        global.m_pMnvConc = own.m_pMnvConc;
        global.m_pMgConc = own.m_pMgConc;
    });
}

void CSequenceDoc::CopyReverseTranslationToGlobal(CParameters& global) const {
    // The values come from the document's own members and not from its settings object, so these
    // members must be up to date before the call.
    global.m_rtMethod = m_rtMethod;
    global.m_codonTable = m_codonTableName;
    global.m_codonCounts = m_codonCounts;
}

void CSequenceDoc::SetReverseTranslationMethod(BYTE method) {
    m_pParameters->m_rtMethod = method;
    m_rtMethod = method;
    // The default table name has to be in place before the data are prepared. Name and counts go
    // into the settings only after that step, so that they match what it leaves in the members.
    if (method == RT_LATHE)
        m_codonTableName = LookupString(IDS_DEFAULT_CODON_TABLE);
    PrepareReverseTranslationData();
    m_pParameters->m_codonTable = m_codonTableName;
    m_pParameters->m_codonCounts = m_codonCounts;
    Notify(NOTIFY_RT_SETTINGS, nullptr);
    ApplyChangeRule(NOTIFY_RT_SETTINGS, {SG_REVERSE_TRANSLATION},
                    [this](CParameters& global) { CopyReverseTranslationToGlobal(global); });
}

void CSequenceDoc::SetReverseTranslationData(BYTE method, const CString& name, const CodonRanks& ranks,
                                             const PreferredCodons& preferred, const CodonCounts& counts,
                                             const CString& codonFile, BOOL broadcast) {
    // The caller brings complete data, so no preparation step runs here as it does in
    // SetReverseTranslationMethod.
    m_rtMethod = method;
    m_codonTableName = name;
    m_codonRanks = ranks;
    m_preferredCodons = preferred;
    m_codonCounts = counts;
    m_pParameters->m_codonFileSpec = codonFile;
    Notify(NOTIFY_RT_SETTINGS, nullptr);
    if (!broadcast)
        return;
    CParameters* global = GetGlobalParameters();
    if (!global)
        return;
    // The two switches are tested as in ApplyChangeRule, but written out, because the hub gets
    // another message: it names this document, from which receivers can also take the codon ranks
    // and preferred codons, which are not copied to the global settings.
    if (global->m_savePrefs) {
        CopyReverseTranslationToGlobal(*global);
        global->m_codonFileSpec = m_pParameters->m_codonFileSpec;
        MarkGroupModified(SG_REVERSE_TRANSLATION);
    }
    if (!global->m_applyToCurrent) {
        NotifyRecord record;
        record.m_first = this;
        if (CNotifier* hub = GetApplicationHub())
            hub->Notify(NOTIFY_RT_SHARED, &record);
    }
}

void CSequenceDoc::ResetData() {
    static constexpr ViewerType kClosed[] = {2, 3, 6, 7, 8, 10, 11, 12, 14, 15, 18, 19, 20, 21, 25, 26, 27, 29, 30};
    // The viewers are closed before the data go, so none of them is left showing results that are
    // about to be cleared.
    for (const ViewerType type : kClosed)
        CloseViewer(type);
    m_pParameters->ClearFileLists();
    m_pPool->ClearPrimers();
    m_pSearchExpert->ResetData();
    // Each memory table is announced by its index, since the reset of the search expert concerns
    // all of them.
    for (LONG table = 0; table < CSearchExpertBase::kTableCount; ++table)
        NotifyMemoryTableChanged(nullptr, table);
    NotifyPrimerChanged('U');
    NotifyPrimerChanged('L');
    // The stability graph is rebuilt only if the temperature really differs; at 25 already, the
    // costly step is skipped. The salt is not touched, so the Tm graph stays.
    if (m_pParameters->m_degrC != kResetTemperature) {
        m_pParameters->m_degrC = kResetTemperature;
        RebuildScoreTables(FALSE, TRUE);
    }
}
