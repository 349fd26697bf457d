// The sequence document's primer and probe search commands: the search dialog and the
// Search Parameters sheet on records filled from the search engine, and the records
// taken back into the engine and the document's settings.
#include <memory>

#include "app/documents/sequence_doc.h"
#include "app/shell/notify_codes.h"
#include "chemistry/files/file_list.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"

namespace {

// The sub-searches a compatible-pairs search starts with.
constexpr WORD kPairSubSearches = 0x07A7;

// Everything ApplySearchConditionRecord takes into the settings from the record, but
// the two score tables' limits.
void CopyConditions(const SearchConditionRecord& record, CParameters& settings) {
    // Nothing is compared or announced here, so a caller that needs to know what changed must test
    // the old values before this call. The narrowing casts are the same ones
    // ApplySearchConditionRecord uses in its tests, so a value is compared in the form in which it
    // is stored.
    settings.m_frqThreshold = static_cast<LONG>(record.m_frqThreshold);
    settings.m_dimLim = record.m_dimLim;
    settings.m_from5 = static_cast<short>(record.m_from5);
    settings.m_maxOK = record.m_maxOK;
    settings.m_fpEff = static_cast<short>(record.m_fpEff);
    settings.m_maxPair = record.m_maxPair;
    settings.m_consensusEff = static_cast<short>(record.m_consensusEff);
    settings.m_homology = static_cast<short>(record.m_homology);
    settings.m_consensusHomology = static_cast<short>(record.m_consensusHomology);
    settings.m_searchStringency = record.m_stringency;
    settings.m_seqRepeats = record.m_seqRepeats;
    settings.m_maxDegeneracy = static_cast<LONG>(record.m_maxDegeneracy);
    settings.m_gcClamp = record.m_gcClamp;
    settings.m_limit = record.m_limit;
    // Record and settings index their levels differently, so each index goes through
    // SettingsLevelOf. A settings slot that no parameter maps to keeps its value.
    for (int p = 0; p < kStringencyParameterCount; ++p) {
        const auto parameter = static_cast<StringencyParameter>(p);
        settings.m_levels[SettingsLevelOf(parameter)] = record.m_levels[static_cast<std::size_t>(p)];
    }
    settings.m_searchLock = record.m_searchLock;
    settings.m_searchList = record.m_searchList;
}

// What the global settings take after the record was applied to the own ones.
void CopySearchSettings(const CParameters& from, CParameters& to) {
    // The source is the document's settings and not the record, so the global ones receive values
    // already narrowed to the stored types. The levels go over as a whole, and the last four
    // fields are the score table limits that CopyConditions leaves out.
    to.m_frqThreshold = from.m_frqThreshold;
    to.m_dimLim = from.m_dimLim;
    to.m_from5 = from.m_from5;
    to.m_maxOK = from.m_maxOK;
    to.m_fpEff = from.m_fpEff;
    to.m_maxPair = from.m_maxPair;
    to.m_consensusEff = from.m_consensusEff;
    to.m_homology = from.m_homology;
    to.m_consensusHomology = from.m_consensusHomology;
    to.m_searchStringency = from.m_searchStringency;
    to.m_seqRepeats = from.m_seqRepeats;
    to.m_maxDegeneracy = from.m_maxDegeneracy;
    to.m_gcClamp = from.m_gcClamp;
    to.m_limit = from.m_limit;
    to.m_levels = from.m_levels;
    to.m_searchLock = from.m_searchLock;
    to.m_searchList = from.m_searchList;
    to.m_stabLThr = from.m_stabLThr;
    to.m_stabUThr = from.m_stabUThr;
    to.m_valLThrFactor = from.m_valLThrFactor;
    to.m_valUThrFactor = from.m_valUThrFactor;
}

}  // namespace

void CSequenceDoc::FillSearchConditionRecord(SearchConditionRecord& record) {
    // The engine fills the record first, then the kind of the pool's main table replaces the graph
    // type. Without an engine the other fields stay as the caller had them, and without a main
    // table the graph type does too.
    if (CSearchServices* services = GetSearchServices())
        services->StoreSearchConditions(*this, record);
    if (const CScoreTable* main = m_pPool->GetMainTable())
        record.m_graphType = static_cast<BYTE>(main->GetKind());
}

void CSequenceDoc::ApplySearchConditionRecord(const SearchConditionRecord& record) {
    // Without an engine the settings stay untouched as well, so the two cannot drift apart.
    CSearchServices* services = GetSearchServices();
    if (!services)
        return;
    CParameters& own = *m_pParameters;
    // All the change flags are taken before CopyConditions runs; afterwards settings and record
    // agree and no difference would be found.
    const bool frequencyChanged = own.m_frqThreshold != static_cast<LONG>(record.m_frqThreshold);
    const bool limitsChanged = own.m_dimLim != record.m_dimLim || own.m_from5 != static_cast<short>(record.m_from5) ||
                               own.m_maxOK != record.m_maxOK;
    const bool falsePrimingChanged = own.m_fpEff != static_cast<short>(record.m_fpEff);
    const bool stabilityChanged =
        own.m_stabLThr != record.m_stabThresholds[THR_LOWER] || own.m_stabUThr != record.m_stabThresholds[THR_UPPER];
    const bool relativeChanged = own.m_valLThrFactor != record.m_mainThresholds[THR_RELATIVE_LOWER] ||
                                 own.m_valUThrFactor != record.m_mainThresholds[THR_RELATIVE_UPPER];
    // Consensus homology and its level are taken back like every other condition, so
    // that a value the user set is not lost at the next search.
    services->LoadSearchConditions(*this, record);
    CopyConditions(record, own);
    // Viewers are told only now, when engine and settings both hold the new values, so a viewer
    // that reads either one while handling the code does not see the old state.
    if (frequencyChanged)
        NotifyViewers(NOTIFY_THRESHOLDS, nullptr, 4);
    if (limitsChanged)
        NotifyViewers(NOTIFY_LIMITS, nullptr, 0);
    if (falsePrimingChanged)
        NotifyViewers(NOTIFY_SEARCH_CONDITIONS, nullptr, 0);
    // The engine call works on a copy, so whatever it does with its argument, the limits stored
    // below are those of the record as given.
    if (stabilityChanged) {
        SearchConditionRecord copy = record;
        services->SetScoreTableLimits(*this, TRUE, copy);
        own.m_stabLThr = record.m_stabThresholds[THR_LOWER];
        own.m_stabUThr = record.m_stabThresholds[THR_UPPER];
    }
    if (relativeChanged) {
        SearchConditionRecord copy = record;
        services->SetScoreTableLimits(*this, FALSE, copy);
    }
    // The length goes from the record straight to the global settings. The document's own length
    // is not set here; that is the work of SetTarnuLength, which also adjusts the values depending
    // on it.
    const std::int16_t tarnuLength = record.m_tarnuLength;
    // With sub-code 0 the rule only updates the global settings and marks the group; no change
    // note goes to the hub. Both callers in this file end with a second rule call under
    // NOTIFY_SEARCH_PARAMS, which can send it.
    ApplyChangeRule(0, {SG_SEARCH}, [&own, tarnuLength](CParameters& global) {
        CopySearchSettings(own, global);
        global.m_tarnuLength = tarnuLength;
    });
}

// Takes ownership of the returned list. The pointer to member lets the same code serve both file
// lists, in the document's settings and in the global ones.
void CSequenceDoc::TakeSearchFileList(CFileList* CParameters::*member, CFileList* returned, bool dropped) {
    CParameters& own = *m_pParameters;
    CFileList*& current = own.*member;
    // A null list leaves the current one in place. The same list coming back counts as a change
    // only if missing files were dropped from it before the dialog, because the shortened list
    // must still be shared.
    if (!returned || (returned == current && !dropped))
        return;
    returned->RemoveMissingFiles();
    // The comparison guards the delete: when the dialog hands back the same object, deleting the
    // current list would destroy the one being taken.
    if (returned != current) {
        delete current;
        current = returned;
    }
    // The global settings get a copy of their own, since each settings object deletes its list
    // when a new one comes. The lambda runs inside ApplyChangeRule, and only if preferences are
    // being saved, so the registry is written only then.
    ApplyChangeRule(NOTIFY_FILE_LISTS, {}, [member, returned](CParameters& global) {
        delete (global.*member);
        (global.*member) = new CFileList(*returned);
        returned->SaveToRegistry(nullptr);
    });
}

void CSequenceDoc::OnSearchPrimersProbes() {
    CSearchServices* services = GetSearchServices();
    if (!services)
        return;
    CParameters& own = *m_pParameters;
    SearchCommandRecord record;
    FillSearchConditionRecord(record.conditions);
    // The search type, mark and strands come from the engine's options and are set after the
    // record is filled, so they win over whatever the fill put there.
    const SearchOptions engine = services->GetSearchOptions(*this);
    record.conditions.m_searchType = engine.searchType;
    record.mark = engine.mark;
    record.plusStrand = engine.plusStrand;
    record.minusStrand = engine.minusStrand;
    record.complexSubstrate = own.m_complexSubstrate;
    record.upperPresent = UpperSet() ? 1 : 0;
    record.lowerPresent = LowerSet() ? 1 : 0;
    const BYTE type = record.conditions.m_searchType;
    // Type 1 needs an upper primer and type 2 a lower one. With type 2 and no lower primer, for
    // example, the dialog opens with type 0, both strands on and the sub-searches 0x07A7. Only the
    // record changes, so Cancel leaves the engine's options as they were.
    if ((type == 1 && !record.upperPresent) || (type == 2 && !record.lowerPresent)) {
        record.conditions.m_searchType = 0;
        record.plusStrand = record.minusStrand = 1;
        record.conditions.m_searchList = kPairSubSearches;
    }
    // The result has to be kept, because the lists are shortened in place and TakeSearchFileList
    // could not tell later that anything was removed.
    const bool consensusDropped = own.m_consensusFiles && own.m_consensusFiles->RemoveMissingFiles();
    const bool othersDropped = own.m_fpsFiles && own.m_fpsFiles->RemoveMissingFiles();
    // The dialog gets local pointers, so the settings still hold the old lists when
    // TakeSearchFileList compares and replaces them.
    CFileList* consensus = own.m_consensusFiles;
    CFileList* others = own.m_fpsFiles;
    const BOOL ok = services->RunSearchDialog(*this, record, consensus, others);
    // Both lists are taken before the result is tested, so a replaced list finds its owner, and
    // dropped files are shared, even if the dialog was cancelled.
    TakeSearchFileList(&CParameters::m_consensusFiles, consensus, consensusDropped);
    TakeSearchFileList(&CParameters::m_fpsFiles, others, othersDropped);
    if (!ok)
        return;
    ApplySearchConditionRecord(record.conditions);
    // The options are read again after the conditions were loaded into the engine, then changed
    // and written back whole. Fields not set here thus keep the engine's present values and not
    // those from before the dialog.
    SearchOptions options = services->GetSearchOptions(*this);
    options.mark = record.mark;
    options.plusStrand = record.plusStrand;
    options.minusStrand = record.minusStrand;
    options.searchType = record.conditions.m_searchType;
    options.searchList = record.conditions.m_searchList;
    services->SetSearchOptions(*this, options);
    own.m_mark = record.mark;
    own.m_searchUpper = record.plusStrand;
    own.m_searchLower = record.minusStrand;
    own.m_searchMethod = record.conditions.m_searchType;
    own.m_searchList = record.conditions.m_searchList;
    own.m_complexSubstrate = record.complexSubstrate;
    ApplyChangeRule(NOTIFY_SEARCH_PARAMS, {SG_SEARCH}, [&own](CParameters& global) {
        global.m_mark = own.m_mark;
        global.m_searchUpper = own.m_searchUpper;
        global.m_searchLower = own.m_searchLower;
        global.m_searchMethod = own.m_searchMethod;
        global.m_searchList = own.m_searchList;
        global.m_complexSubstrate = own.m_complexSubstrate;
    });
    // This must come before the search starts: it stores the length and GC count of the primer's
    // part outside the sequence, which AddUnknownProductPart later adds without asking.
    if (record.conditions.m_searchType == 1)
        AskUnknownProductPart('U');
    services->StartSearch(*this);
}

void CSequenceDoc::OnSearchParametersCommand() {
    OnSearchParameters(nullptr);
}

void CSequenceDoc::OnSearchParameters(SearchConditionRecord* given) {
    CSearchServices* services = GetSearchServices();
    if (!services)
        return;
    CParameters& own = *m_pParameters;
    SearchSheetRecord sheet;
    // A given record replaces the engine's conditions as the starting point, and it receives the
    // result only if the sheet is confirmed.
    if (given)
        sheet.conditions = *given;
    else
        FillSearchConditionRecord(sheet.conditions);
    sheet.oldLock = own.m_oldLock;
    if (const CScoreTable* main = m_pPool->GetMainTable()) {
        sheet.mainMinimum = main->GetMinimum();
        sheet.mainMaximum = main->GetMaximum();
    }
    sheet.frequencyFile = own.m_frqDB;
    sheet.autoAdjust = own.m_autoAdjust;
    sheet.adjustLenTm = own.m_adjustLenTm;
    sheet.adjustLenPE = own.m_adjustLenPE;
    sheet.inverse = own.m_inverse;
    // The sheet changes the tarnu length at once; Cancel takes it back with what the
    // change lowered, as a settings dialog's Cancel changes nothing.
    const std::int16_t tarnuLength = m_pPool->GetTarnuLength();
    // These are the values SetTarnuLength can lower or switch off. The fourth it changes, m_from5,
    // needs no copy, as it is computed anew from the length.
    const short maxOK = own.m_maxOK;
    const BYTE adjustLenTm = own.m_adjustLenTm;
    const BYTE adjustLenPE = own.m_adjustLenPE;
    m_parametersSheetOpen = 1;
    const BOOL ok = services->RunSearchParametersSheet(*this, sheet);
    m_parametersSheetOpen = 0;
    if (ok) {
        // The levels have to be found before the record is applied, because CopyConditions takes
        // them from it.
        services->FindStringencyLevels(*this, sheet.conditions);
        ApplySearchConditionRecord(sheet.conditions);
        own.m_oldLock = sheet.oldLock;
        SearchOptions options = services->GetSearchOptions(*this);
        options.autoAdjust = sheet.autoAdjust;
        options.adjustLenTm = sheet.adjustLenTm;
        options.adjustLenPE = sheet.adjustLenPE;
        options.inverse = sheet.inverse;
        services->SetSearchOptions(*this, options);
        own.m_autoAdjust = sheet.autoAdjust;
        own.m_adjustLenTm = sheet.adjustLenTm;
        own.m_adjustLenPE = sheet.adjustLenPE;
        own.m_inverse = sheet.inverse;
        if (sheet.frequencyFileChanged) {
            own.m_frqDB = sheet.frequencyFile;
            LoadFrequencyData(FALSE, FALSE, TRUE);
        }
        if (given)
            *given = sheet.conditions;
    } else if (m_pPool->GetTarnuLength() != tarnuLength) {
        // The old values go back before the length does, since SetTarnuLength also passes them to
        // the global settings. With length 20 and m_maxOK 18, a change to 15 lowers m_maxOK to 15;
        // on Cancel 18 is put back first, and length 20 then leaves it alone.
        own.m_maxOK = maxOK;
        own.m_adjustLenTm = adjustLenTm;
        own.m_adjustLenPE = adjustLenPE;
        SetTarnuLength(tarnuLength, TRUE);
    }
    // This runs after Cancel too; the document's settings then hold their earlier values.
    ApplyChangeRule(NOTIFY_SEARCH_PARAMS, {SG_SEARCH}, [&own](CParameters& global) {
        global.m_oldLock = own.m_oldLock;
        global.m_autoAdjust = own.m_autoAdjust;
        global.m_adjustLenTm = own.m_adjustLenTm;
        global.m_adjustLenPE = own.m_adjustLenPE;
        global.m_inverse = own.m_inverse;
    });
}
