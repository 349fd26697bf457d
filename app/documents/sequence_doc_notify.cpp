// How a sequence document hears the hub: the timer codes of its deferred task, the
// settings changes announced by other documents, the shared reverse translation and
// the original defaults; everything else goes on to its viewers.
#include "app/documents/search_expert.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/application_hub.h"
#include "app/shell/notify_codes.h"
#include "app/viewers/doc_viewer.h"
#include "chemistry/files/file_list.h"
#include "chemistry/sequence/frequency_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/ui/wait_cursor.h"

namespace {

// Copies the fields from source into target; true when any differed.
template <class... Members>
bool CopyIfDifferent(ParameterValues& target, const ParameterValues& source, Members... members) {
    // The fold stops at the first difference, but the copy below then takes the whole group. If
    // only the second of two members differs, both are assigned and the result is true.
    const bool differs = ((target.*members != source.*members) || ...);
    if (differs)
        ((target.*members = source.*members), ...);
    return differs;
}

// The comparing half of CopyIfDifferent. ApplyOriginalDefaults needs it because there the new
// values are already in place and only a saved copy holds the old ones.
template <class... Members>
bool Differs(const ParameterValues& a, const ParameterValues& b, Members... members) {
    return ((a.*members != b.*members) || ...);
}

using PV = ParameterValues;

// What Original Defaults keeps of a document's settings, and the program-wide flags
// it takes from the global ones.
constexpr BYTE PV::*kKeptStyles[] = {&PV::m_styleM, &PV::m_styleISC, &PV::m_styleISU, &PV::m_styleISL, &PV::m_styleFrq};
constexpr CString PV::*kKeptFiles[] = {&PV::m_codonFileSpec, &PV::m_frqDB, &PV::m_restrEnzDB, &PV::m_quillbox};
constexpr BYTE PV::*kProgramFlags[] = {&PV::m_applyToCurrent, &PV::m_saveSizeAndPosition, &PV::m_savePrefs,
                                       &PV::m_saveProgramState, &PV::m_loadProgramState};

// The display options of the graph windows and what an open window is told when
// one of them changes, in the order the windows are told.
struct GraphOption {
    // Selects the call made for an open window in the switch at the end of ApplyOriginalDefaults;
    // a new kind needs a case there.
    enum Kind { kKind, kZoom, kTranslation, kMean, kThresholds, kTableMarks };
    ViewerType type;
    // A member pointer, so one loop can compare the old and new values of different settings. It
    // fits BYTE members only.
    BYTE PV::*setting;
    Kind kind;
};
// Several windows share a kind but not a setting: the zoom rows, for example, read m_zoomM,
// m_zoomIS, m_zoomFrq and m_zoomMplx for four different viewers.
constexpr GraphOption kGraphOptions[] = {
    {VT_MAIN_GRAPH, &PV::m_graph, GraphOption::kKind},
    {VT_MAIN_GRAPH, &PV::m_zoomM, GraphOption::kZoom},
    {VT_MAIN_GRAPH, &PV::m_showTranslation, GraphOption::kTranslation},
    {VT_MAIN_GRAPH, &PV::m_showMeanM, GraphOption::kMean},
    {VT_MAIN_GRAPH, &PV::m_showThresholds, GraphOption::kThresholds},
    {VT_STABILITY_CURRENT, &PV::m_zoomIS, GraphOption::kZoom},
    {VT_STABILITY_CURRENT, &PV::m_showMemTables, GraphOption::kTableMarks},
    {VT_STABILITY_CURRENT, &PV::m_showMeanIS, GraphOption::kMean},
    {VT_STABILITY_CURRENT, &PV::m_showThresholdsIS, GraphOption::kThresholds},
    {VT_FREQUENCIES, &PV::m_zoomFrq, GraphOption::kZoom},
    {VT_FREQUENCIES, &PV::m_showThresholdsFrq, GraphOption::kThresholds},
    {VT_MULTIPLEXING, &PV::m_zoomMplx, GraphOption::kZoom},
};

// The search settings another document's change carries over without notification.
void CopyQuietSearchSettings(ParameterValues& target, const ParameterValues& source) {
    // These fields are assigned without comparing, since no viewer is told about them. A setting
    // that open windows must react to belongs in a CopyIfDifferent group of
    // ApplySearchSettingsFrom instead.
    target.m_maxPair = source.m_maxPair;
    target.m_consensusEff = source.m_consensusEff;
    target.m_homology = source.m_homology;
    target.m_searchStringency = source.m_searchStringency;
    target.m_searchMethod = source.m_searchMethod;
    target.m_seqRepeats = source.m_seqRepeats;
    target.m_maxDegeneracy = source.m_maxDegeneracy;
    target.m_mark = source.m_mark;
    target.m_searchUpper = source.m_searchUpper;
    target.m_searchLower = source.m_searchLower;
    target.m_searchList = source.m_searchList;
    target.m_gcClamp = source.m_gcClamp;
    target.m_limit = source.m_limit;
    // Every stringency level but the consensus homology's.
    for (int i = 0; i < kLevelCount; ++i)
        if (i != LEVEL_CONSENSUS_HOMOLOGY)
            target.m_levels[static_cast<std::size_t>(i)] = source.m_levels[static_cast<std::size_t>(i)];
    target.m_searchLock = source.m_searchLock;
    target.m_autoAdjust = source.m_autoAdjust;
    target.m_adjustLenTm = source.m_adjustLenTm;
    target.m_adjustLenPE = source.m_adjustLenPE;
    target.m_inverse = source.m_inverse;
    target.m_complexSubstrate = source.m_complexSubstrate;
    target.m_oldLock = source.m_oldLock;
}

}  // namespace

void CSequenceDoc::OnNotify(UINT code, void* record) {
    switch (code) {
        case TIMER_PRIMER_SEARCH:
        case TIMER_RESTRICTION_SITES:
        case TIMER_RESTRICTION_SITES_PROTEIN:
            // A timer code other than the one being waited for is swallowed without running
            // anything.
            if (m_deferredTaskCode == code) {
                // Cleared before the task runs, so a second message with the same code does not
                // start it again, and a code set during Run is not wiped out afterwards.
                m_deferredTaskCode = 0;
                if (CDeferredTask* task = m_pDeferredTask)
                    task->Run();
            }
            return;
        case NOTIFY_PARAMS_CHANGED:
            // A note whose source is this document's own settings is its own change coming back,
            // and is ignored. The check for m_pParameters also protects the ApplyXxxFrom methods,
            // which use it without testing it.
            if (const auto* note = static_cast<const ParamChangeNote*>(record);
                note && note->m_source && note->m_source != m_pParameters && m_pParameters)
                ApplyChangeFrom(note->m_subCode, *note->m_source);
            return;
        case NOTIFY_RT_SHARED: {
            // The first field of the record must point to a CSequenceDoc, because the cast is
            // unchecked. The sender itself and documents without settings are skipped.
            const auto* fields = static_cast<const NotifyRecord*>(record);
            auto* other = fields ? static_cast<CSequenceDoc*>(fields->m_first) : nullptr;
            if (other && other != this && m_pParameters && other->m_pParameters)
                SetReverseTranslationData(other->m_rtMethod, other->m_codonTableName, other->m_codonRanks,
                                          other->m_preferredCodons, other->m_codonCounts,
                                          other->m_pParameters->m_codonFileSpec, FALSE);
            return;
        }
        case NOTIFY_ORIGINAL_DEFAULTS:
            if (m_pParameters)
                ApplyOriginalDefaults();
            return;
        // Codes not handled above go to the base class; the cases above return without passing
        // theirs on.
        default: CTarnuDoc::OnNotify(code, record);
    }
}

// Picks the method that takes over one group of settings from another document. The result is
// false, with nothing changed, for a code that has no case here. The caller must make sure that
// m_pParameters is set.
bool CSequenceDoc::ApplyChangeFrom(DWORD subCode, const CParameters& source) {
    switch (subCode) {
        case NOTIFY_TARNU_LENGTH: ApplyTarnuLengthFrom(source); return true;
        case NOTIFY_SEARCH_PARAMS: ApplySearchSettingsFrom(source); return true;
        case NOTIFY_NONSEARCH_PARAMS: ApplyNonSearchSettingsFrom(source); return true;
        case NOTIFY_FILE_LISTS: ApplyFileListsFrom(source); return true;
        case NOTIFY_ENZYME_DATABASE: ApplyEnzymeFileFrom(source); return true;
        case NOTIFY_FREQUENCY_TABLE: ApplyFrequencyFileFrom(source); return true;
        case NOTIFY_HYBR_PARAMS: ApplyHybrSettingsFrom(source); return true;
        case NOTIFY_CONC_PARAMS: ApplyConcSettingsFrom(source); return true;
        case NOTIFY_PCR_PARAMS: ApplyPCRSettingsFrom(source); return true;
        case NOTIFY_RT_SETTINGS: ApplyRTMethodFrom(source); return true;
        case NOTIFY_CODON_TABLE: ApplyCodonTableFrom(source); return true;
        case NOTIFY_LCR_PARAMS: ApplyLCRSettingsFrom(source); return true;
        default: return false;
    }
}

void CSequenceDoc::ApplyTarnuLengthFrom(const CParameters& source) {
    // The comparison is with the length the pool works with, not the one in the settings; when
    // they agree, nothing is recalculated.
    if (m_pPool->GetTarnuLength() == source.m_tarnuLength)
        return;
    m_pParameters->m_tarnuLength = source.m_tarnuLength;
    SetTarnuLength(source.m_tarnuLength, FALSE);
}

void CSequenceDoc::ApplySearchSettingsFrom(const CParameters& source) {
    CParameters& own = *m_pParameters;
    // Each group is compared on its own, so only the viewers' affected part is announced. The last
    // argument goes with the group: 1 for the stability thresholds, 0 for the main threshold
    // factors and 4 for the frequency threshold, as in ApplyOriginalDefaults.
    if (CopyIfDifferent(own, source, &PV::m_stabLThr, &PV::m_stabUThr))
        NotifyViewers(NOTIFY_THRESHOLDS, nullptr, 1);
    if (CopyIfDifferent(own, source, &PV::m_valLThrFactor, &PV::m_valUThrFactor))
        NotifyViewers(NOTIFY_THRESHOLDS, nullptr, 0);
    if (CopyIfDifferent(own, source, &PV::m_dimLim, &PV::m_from5, &PV::m_maxOK))
        Notify(NOTIFY_LIMITS, nullptr);
    if (CopyIfDifferent(own, source, &PV::m_fpEff))
        Notify(NOTIFY_SEARCH_CONDITIONS, nullptr);
    if (CopyIfDifferent(own, source, &PV::m_frqThreshold))
        NotifyViewers(NOTIFY_THRESHOLDS, nullptr, 4);
    // The length is stored in the settings before SetTarnuLength runs, and the wait cursor lasts
    // until the end of this block.
    if (m_pPool->GetTarnuLength() != source.m_tarnuLength) {
        CWaitCursor wait;
        own.m_tarnuLength = source.m_tarnuLength;
        SetTarnuLength(source.m_tarnuLength, FALSE);
    }
    // Compares paths, not table pointers, so the pool's frequency table is dropped only when the
    // source names another file.
    if (source.m_frqDB != own.m_frqDB)
        ApplyFrequencyFileFrom(source);
    CopyQuietSearchSettings(own, source);
}

void CSequenceDoc::ApplyNonSearchSettingsFrom(const CParameters& source) {
    CParameters& own = *m_pParameters;
    const bool saltChanged = CopyIfDifferent(own, source, &PV::m_mnvConc, &PV::m_mgConc, &PV::m_conc);
    // The derived values are taken over rather than calculated again: they belong to the same
    // three concentrations, which now equal the source's.
    if (saltChanged) {
        own.m_effMnvConc = source.m_effMnvConc;
        own.m_rlnConc = source.m_rlnConc;
        own.m_saltCorrection = source.m_saltCorrection;
    }
    const bool temperatureChanged = CopyIfDifferent(own, source, &PV::m_degrC);
    // Called even when both flags are false, just as OnNonSearchParameters does on every OK.
    RebuildScoreTables(saltChanged, temperatureChanged);
}

void CSequenceDoc::ApplyFileListsFrom(const CParameters& source) {
    CParameters& own = *m_pParameters;
    // The first member is a reference to the document's own pointer, so a list created in the loop
    // ends up in the settings and not just in this array.
    struct Lists {
        CFileList*& mine;
        CFileList* theirs;
        UINT section;
    } lists[] = {{own.m_consensusFiles, source.m_consensusFiles, IDS_CONSENSUS_FILE_LIST},
                 {own.m_fpsFiles, source.m_fpsFiles, IDS_FPS_FILE_LIST}};
    for (Lists& list : lists) {
        // A source without a list leaves the document's list alone, and a list shared by both
        // sides is not copied onto itself.
        if (!list.theirs || list.mine == list.theirs)
            continue;
        if (!list.mine)
            list.mine = new CFileList(list.section);
        // The contents are copied into a list of the document's own, unlike the k-mer table, which
        // is shared by pointer.
        list.mine->CopyFrom(*list.theirs, TRUE, FALSE, FALSE);
    }
}

void CSequenceDoc::ApplyEnzymeFileFrom(const CParameters& source) {
    // Only the path is taken over; no viewer is told from here.
    m_pParameters->m_restrEnzDB = source.m_restrEnzDB;
}

void CSequenceDoc::ApplyFrequencyFileFrom(const CParameters& source) {
    CParameters& own = *m_pParameters;
    own.m_frqDB = source.m_frqDB;
    // Ownership moves only when the pointers differ. A null source table is valid and leaves this
    // document without one.
    if (own.m_frqTable != source.m_frqTable) {
        if (own.m_frqTable)
            own.m_frqTable->RemoveOwner(&own);
        own.m_frqTable = source.m_frqTable;
        if (own.m_frqTable)
            own.m_frqTable->AddOwner(&own);
    }
    // Dropped even when the table pointer stayed the same, so the pool keeps nothing built
    // earlier.
    m_pPool->DropFrequencyTable();
    // The table is rebuilt at once only for an open frequency window. The pool's table has just
    // been dropped, so LoadFrequencyData gets past its first test: it builds from the shared table
    // if there is one, and otherwise reads m_frqDB, asking for a file if that one does not exist.
    if (FindViewer(VT_FREQUENCIES))
        LoadFrequencyData(TRUE, FALSE, TRUE);
    Notify(NOTIFY_FREQUENCY_TABLE, nullptr);
}

void CSequenceDoc::ApplyHybrSettingsFrom(const CParameters& source) {
    // Values that are already equal cause no notification, here and in the concentration, PCR and
    // LCR methods.
    if (CopyIfDifferent(*m_pParameters, source, &PV::m_hybrFragmentLen, &PV::m_hybrConc))
        Notify(NOTIFY_HYBR_PARAMS, nullptr);
}

void CSequenceDoc::ApplyConcSettingsFrom(const CParameters& source) {
    if (CopyIfDifferent(*m_pParameters, source, &PV::m_solution, &PV::m_od))
        Notify(NOTIFY_CONC_PARAMS, nullptr);
}

void CSequenceDoc::ApplyPCRSettingsFrom(const CParameters& source) {
    if (CopyIfDifferent(*m_pParameters, source, &PV::m_upConc, &PV::m_lpConc, &PV::m_pMnvConc, &PV::m_pMgConc))
        NotifyViewers(NOTIFY_PCR_PARAMS, nullptr, 1);
}

void CSequenceDoc::ApplyRTMethodFrom(const CParameters& source) {
    // The method and the codon table name are held both in the settings and in the document. Both
    // copies are set before the data is prepared and the viewers are told.
    m_pParameters->m_rtMethod = source.m_rtMethod;
    m_rtMethod = source.m_rtMethod;
    m_pParameters->m_codonTable = source.m_codonTable;
    m_codonTableName = source.m_codonTable;
    PrepareReverseTranslationData();
    Notify(NOTIFY_RT_SETTINGS, nullptr);
}

void CSequenceDoc::ApplyCodonTableFrom(const CParameters& source) {
    m_codonTableName = source.m_codonTable;
    m_codonCounts = source.m_codonCounts;
    m_pParameters->m_codonFileSpec = source.m_codonFileSpec;
    // Prepared once the new name and counts are in place, and before the notification that
    // follows. The translation method stays as it is; only ApplyRTMethodFrom takes that over.
    PrepareReverseTranslationData();
    Notify(NOTIFY_RT_SETTINGS, nullptr);
}

void CSequenceDoc::ApplyLCRSettingsFrom(const CParameters& source) {
    if (CopyIfDifferent(*m_pParameters, source, &PV::m_tailLen, &PV::m_lcrPrimerTm))
        Notify(NOTIFY_LCR_PARAMS, nullptr);
}

// ---------------------------------------------------------------------------------
// Original defaults

void CSequenceDoc::OnOriginalDefaults() {
    CParameters* global = GetGlobalParameters();
    if (!global)
        return;
    // With this flag set only this document is reset; otherwise the hub announces the reset, and a
    // document receiving it runs ApplyOriginalDefaults from OnNotify.
    if (global->m_applyToCurrent) {
        ApplyOriginalDefaults();
    } else if (CNotifier* hub = GetApplicationHub()) {
        hub->Notify(NOTIFY_ORIGINAL_DEFAULTS, nullptr);
    }
    // This comes after the reset so that the global settings can take the new values. The
    // program-wide flags survive the copy because ApplyOriginalDefaults has itself taken them from
    // the global settings.
    if (global->m_savePrefs)
        *global = *m_pParameters;
}

void CSequenceDoc::ApplyOriginalDefaults() {
    CParameters& own = *m_pParameters;
    // A copy by value, made before the defaults overwrite the settings. It supplies the fields to
    // be restored and is the old side of the comparisons below.
    const ParameterValues old = own;
    own.SetDefaults(SG_ALL);

    // Plot styles and files stay; the program-wide flags are the global ones.
    for (BYTE PV::*const style : kKeptStyles)
        own.*style = old.*style;
    for (CString PV::*const file : kKeptFiles)
        own.*file = old.*file;
    // Without global settings, these fields keep what SetDefaults gave them.
    if (const CParameters* global = GetGlobalParameters()) {
        for (BYTE PV::*const flag : kProgramFlags)
            own.*flag = global->*flag;
        own.m_savedWork = global->m_savedWork;
    }

    // All differences are worked out after the kept fields are back and before anyone is told, so
    // the calls below cannot affect the results and restored fields do not count as changes.
    const bool length = Differs(old, own, &PV::m_tarnuLength);
    const bool salt = Differs(old, own, &PV::m_mnvConc, &PV::m_mgConc, &PV::m_conc);
    const bool temperature = Differs(old, own, &PV::m_degrC);
    const bool stabilityLimits = Differs(old, own, &PV::m_stabLThr, &PV::m_stabUThr);
    const bool mainLimits = Differs(old, own, &PV::m_valLThrFactor, &PV::m_valUThrFactor);
    const bool frequencyThreshold = Differs(old, own, &PV::m_frqThreshold);
    const bool limits = Differs(old, own, &PV::m_dimLim, &PV::m_from5, &PV::m_maxOK);
    const bool falsePriming = Differs(old, own, &PV::m_fpEff);
    const bool pcr = Differs(old, own, &PV::m_pMnvConc, &PV::m_pMgConc, &PV::m_upConc, &PV::m_lpConc);
    const bool hybridization = Differs(old, own, &PV::m_hybrFragmentLen, &PV::m_hybrConc);
    const bool concentrations = Differs(old, own, &PV::m_concSeq, &PV::m_solution, &PV::m_od, &PV::m_constVol);
    const bool lcr = Differs(old, own, &PV::m_tailLen, &PV::m_lcrPrimerTm);

    // Reverse translation data is prepared and announced on every reset, whether or not a setting
    // differed.
    PrepareReverseTranslationData();
    Notify(NOTIFY_RT_SETTINGS, nullptr);
    if (length)
        SetTarnuLength(own.m_tarnuLength, FALSE);
    if (salt || temperature) {
        // When the length changed too, SetTarnuLength has already run and the viewers are only
        // notified; RebuildScoreTables is called only if the length stayed the same. The argument
        // is 2 for salt and temperature together, 0 for temperature alone and 1 for salt alone.
        if (length)
            NotifyViewers(NOTIFY_SCORE_TABLES, nullptr, salt && temperature ? 2 : (temperature ? 0 : 1));
        else
            RebuildScoreTables(salt, temperature);
    }
    SetReverseTranslationMethod(RT_LATHE);
    if (stabilityLimits)
        NotifyViewers(NOTIFY_THRESHOLDS, nullptr, 1);
    if (mainLimits)
        NotifyViewers(NOTIFY_THRESHOLDS, nullptr, 0);
    if (frequencyThreshold)
        NotifyViewers(NOTIFY_THRESHOLDS, nullptr, 4);
    if (limits)
        Notify(NOTIFY_LIMITS, nullptr);
    if (falsePriming)
        Notify(NOTIFY_SEARCH_CONDITIONS, nullptr);
    if (pcr)
        ApplyPCRParameters();
    if (hybridization)
        Notify(NOTIFY_HYBR_PARAMS, nullptr);
    if (concentrations)
        Notify(NOTIFY_CONC_PARAMS, nullptr);
    if (lcr)
        Notify(NOTIFY_LCR_PARAMS, nullptr);

    // Open graph windows are told the display options that changed.
    for (const GraphOption& option : kGraphOptions) {
        // Plot styles restored above are not in this table; a row counts only if its value before
        // the reset differs from the default now in the settings.
        if (old.*option.setting == own.*option.setting)
            continue;
        CDocViewer* viewer = FindViewer(option.type);
        // A closed window needs no call, since the new value is already stored in the settings.
        if (!viewer)
            continue;
        switch (option.kind) {
            // The graph kind is set through the document without passing the viewer, though the
            // row still requires the main graph window to be open.
            case GraphOption::kKind: SetMainGraphKind(own.*option.setting); break;
            case GraphOption::kZoom: SetGraphZoom(viewer, own.*option.setting); break;
            case GraphOption::kTranslation: ShowTranslation(viewer, FALSE); break;
            case GraphOption::kMean: ShowMeanLine(viewer, FALSE); break;
            case GraphOption::kThresholds: ShowThresholds(viewer, FALSE); break;
            case GraphOption::kTableMarks: ShowMemoryTableMarks(viewer, FALSE); break;
        }
    }
}
