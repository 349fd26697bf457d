/*
 * Moves the program settings between the profile, archives and the members of CParameters. A table
 * of ValueSpec entries ties a stored key to its group, member, default and accepted range;
 * loading, saving, setting defaults and range checks all walk that table. LoadFromRegistry reads
 * the general group first, because a version that does not match resets and rewrites everything,
 * and after the groups concerned the salt terms and codon counts are rebuilt. Changed groups are
 * flagged, and SaveModifiedGroups writes and clears the flagged ones, at the latest when the
 * global settings object is destroyed. Serialize follows a fixed field order instead of the table
 * and reads into a temporary object before it changes anything.
 */
#include "chemistry/settings/parameters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "chemistry/common/error_code.h"
#include "chemistry/files/file_list.h"
#include "chemistry/files/file_types.h"
#include "chemistry/files/reference_file_readers.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/sequence/frequency_table.h"
#include "chemistry/settings/settings_access.h"
#include "chemistry/settings/window_settings.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/profile.h"
#include "platform/core/select_file.h"

IMPLEMENT_SERIAL(CParameters, CObject, 0)

namespace {

// Not owned here: SetGlobalParameters only stores the pointer, and the destructor of the object it
// points to clears it.
CParameters* g_globalParameters = nullptr;
// One flag per group, held at index group - 1 because group numbers start at 1. Nonzero means the
// group has changes that still have to be written.
std::array<BYTE, kModifiedFlagCount> g_modifiedGroups{};
// While this is set, each LoadFromRegistry call resets the settings instead of reading them;
// nothing in the load path clears it.
BOOL g_resetAtStart = FALSE;
// Filled by LoadFromRegistry just before a reset overwrites the stored name; empty when no reset
// was requested.
CString g_resetSavedWorkName;

// Indexed by group - 1, so the order must follow the group numbers. The first two groups share one
// section, which works because their keys differ.
constexpr const char* kSectionNames[kStoredGroupCount] = {
    "Search Parameters",
    "Search Parameters",
    "Non-Search Parameters",
    "General Defaults",
    "Search for Restriction Sites Parameters",
    "PCR Parameters",
    "LCR Parameters",
    "Hybridization Parameters",
    "Concentrations Parameters",
    "Reverse Translation Parameters",
    "Main Graph Parameters",
    "Stability Graph Parameters (Current)",
    "Stability Graph Parameters (Upper)",
    "Stability Graph Parameters (Lower)",
    "Frequency Graph Parameters",
    "Multiplexing Parameters",
    "Database Parameters",
    "Primer Pairs Parameters",
    "Selected Tarnus Parameters",
    "Print/Save Parameters",
    "Quillbox Parameters",
};

// LoadFromRegistry selects this section by name during a reset; it has to stay equal to the
// general group's entry in kSectionNames, or the old saved-work name would not be found.
constexpr const char* kGeneralSection = "General Defaults";
constexpr const char* kVersionName = "[PVer]";
constexpr const char* kSavedWorkName = "[SavedWork]";
constexpr const char* kDefaultSavedWork = "Saved Work";

// The stored forms; a Path is a text whose default lies in the program folder.
enum class Form { Int, Float, Flag, Text, Path, Bytes };

using Field = std::variant<WORD*, short*, LONG*, BYTE*, float*, CString*, std::span<BYTE>>;
using FieldOf = Field (*)(CParameters&);

// The lambda captures nothing, so it converts to the plain function pointer FieldOf, and the
// member's own type picks the alternative of Field.
#define FIELD(member) [](CParameters& p) -> Field { return &p.member; }
// For array members, which travel as one block; the span carries the member's size, against which
// LoadValue checks the stored data.
#define BLOCK(member) [](CParameters& p) -> Field { return std::span<BYTE>(p.member); }

// What a number may be: from low (or above it, when lowOpen) up to high. Floats must
// also be finite.
struct Range {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    // Tells "at least low" from "more than low": with low 0, a value of 0 passes AtLeast(0) but
    // fails Above(0).
    bool lowOpen = false;
};

// Infinite bounds let each integer through; for floats HoldToRange still turns away infinities and
// NaN.
constexpr Range kAny{};
constexpr Range AtLeast(double low) {
    return {low, std::numeric_limits<double>::infinity(), false};
}
constexpr Range Above(double low) {
    return {low, std::numeric_limits<double>::infinity(), true};
}
constexpr Range Within(double low, double high) {
    return {low, high, false};
}

// One row of the settings table. The form must suit the member's type: Float needs a float, Flag a
// BYTE, Text and Path a CString, Bytes a BLOCK. A mismatch there makes std::get throw at run time,
// while an Int entry on a float member is silently ignored by SetInteger and saved as 0.
struct ValueSpec {
    int group;
    const char* name;
    Form form;
    FieldOf field;
    double number = 0;            // default of a number or flag
    const char* text = nullptr;   // default of a text; relative name of a path
    std::span<const BYTE> bytes;  // default of a byte block
    Range range{};                // the values the setting's dialog accepts
};

// Serves WORD, short, LONG and BYTE members alike; the default is held as a double, which
// represents each 32-bit integer exactly.
constexpr ValueSpec Number(int group, const char* name, FieldOf field, double value, Range range = kAny) {
    return {group, name, Form::Int, field, value, nullptr, {}, range};
}
constexpr ValueSpec Real(int group, const char* name, FieldOf field, double value, Range range = kAny) {
    return {group, name, Form::Float, field, value, nullptr, {}, range};
}
// Takes no range, since loading already reduces the stored value to TRUE or FALSE.
constexpr ValueSpec Flag(int group, const char* name, FieldOf field, BOOL value) {
    return {group, name, Form::Flag, field, double(value), nullptr, {}, kAny};
}
constexpr ValueSpec Text(int group, const char* name, FieldOf field, const char* value) {
    return {group, name, Form::Text, field, 0, value, {}, kAny};
}
// Keeps only the relative name; ProgramPath completes it each time the default is needed, because
// the program folder is not known at compile time.
constexpr ValueSpec Path(int group, const char* name, FieldOf field, const char* relative) {
    return {group, name, Form::Path, field, 0, relative, {}, kAny};
}
constexpr ValueSpec Bytes(int group, const char* name, FieldOf field, std::span<const BYTE> value) {
    return {group, name, Form::Bytes, field, 0, nullptr, value, kAny};
}

// Elements not listed are zero, so this is two given bytes followed by seven zeros. The length
// equals that of the member, as in the other block defaults.
constexpr BYTE kSortDatabaseDefault[9] = {0xFF, 0x01};
constexpr BYTE kSortPairsDefault[6] = {0xFF, 0x01, 0x02};
constexpr BYTE kSortTarnusDefault[5] = {0xFF, 0x01};
constexpr BYTE kPrintSaveDefault[kPrintSaveOptionsSize] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0,
};

// Every stored value, group by group, each group in the order it is written. [PVer]
// is not here: it is read, checked and written apart from the rest of group 4.
const ValueSpec kValues[] = {
    Number(SG_SEARCH, "[SearchList]", FIELD(m_searchList), 1959),
    Number(SG_SEARCH, "[SearchLock]", FIELD(m_searchLock), 24566),
    Number(SG_SEARCH, "[OldLock]", FIELD(m_oldLock), 24566),
    Number(SG_SEARCH, "[From5]", FIELD(m_from5), 9),
    Number(SG_SEARCH, "[FPEff]", FIELD(m_fpEff), 170),
    Number(SG_SEARCH, "[ConsensusEff]", FIELD(m_consensusEff), 340),
    Number(SG_SEARCH, "[Homology]", FIELD(m_homology), 50),
    Number(SG_SEARCH, "[ConsensusHomology]", FIELD(m_consensusHomology), 95),
    Number(SG_SEARCH, "[MaxOK]", FIELD(m_maxOK), 4),
    Number(SG_SEARCH, "[MaxDegeneracy]", FIELD(m_maxDegeneracy), 1),
    Number(SG_SEARCH, "[FrqThreshold]", FIELD(m_frqThreshold), 1000),
    Number(SG_SEARCH, "[MaxPair]", FIELD(m_maxPair), 3000),
    Real(SG_SEARCH, "[Limit]", FIELD(m_limit), 0.0),
    Real(SG_SEARCH, "[DimLim]", FIELD(m_dimLim), -3.5),
    Real(SG_SEARCH, "[GCClamp]", FIELD(m_gcClamp), -10.0),
    Real(SG_SEARCH, "[StabLThr]", FIELD(m_stabLThr), -5.5),
    Real(SG_SEARCH, "[StabUThr]", FIELD(m_stabUThr), -9.8),
    Real(SG_SEARCH, "[ValLThrFactor]", FIELD(m_valLThrFactor), 0.25),
    Real(SG_SEARCH, "[ValUThrFactor]", FIELD(m_valUThrFactor), 0.2),
    Path(SG_SEARCH, "[FrqDB]", FIELD(m_frqDB), "FREQUENCIES\\GBPRI.FR6"),
    Number(SG_SEARCH, "[SearchMethod]", FIELD(m_searchMethod), 0),
    Number(SG_SEARCH, "[SearchStringency]", FIELD(m_searchStringency), 1),
    Number(SG_SEARCH, "[SeqRepeats]", FIELD(m_seqRepeats), 3),
    Number(SG_SEARCH, "[SeqRepeats_]", FIELD(m_levels[LEVEL_SEQ_REPEATS]), 1),
    Number(SG_SEARCH, "[From5_]", FIELD(m_levels[LEVEL_FROM5]), 1),
    Number(SG_SEARCH, "[MaxOK_]", FIELD(m_levels[LEVEL_MAX_OK]), 1),
    Number(SG_SEARCH, "[FPEff_]", FIELD(m_levels[LEVEL_FP_EFF]), 1),
    Number(SG_SEARCH, "[ConsensusEff_]", FIELD(m_levels[LEVEL_CONSENSUS_EFF]), 1),
    Number(SG_SEARCH, "[Homology_]", FIELD(m_levels[LEVEL_HOMOLOGY]), 1),
    Number(SG_SEARCH, "[ConsensusHomology_]", FIELD(m_levels[LEVEL_CONSENSUS_HOMOLOGY]), 1),
    Number(SG_SEARCH, "[FrqThreshold_]", FIELD(m_levels[LEVEL_FRQ_THRESHOLD]), 1),
    Number(SG_SEARCH, "[Limit_]", FIELD(m_levels[LEVEL_LIMIT]), 1),
    Number(SG_SEARCH, "[DimLim_]", FIELD(m_levels[LEVEL_DIM_LIM]), 1),
    Number(SG_SEARCH, "[GCClamp_]", FIELD(m_levels[LEVEL_GC_CLAMP]), 1),
    Number(SG_SEARCH, "[StabLThr_]", FIELD(m_levels[LEVEL_STAB_L_THR]), 1),
    Number(SG_SEARCH, "[StabUThr_]", FIELD(m_levels[LEVEL_STAB_U_THR]), 1),
    Number(SG_SEARCH, "[ValLThr_]", FIELD(m_levels[LEVEL_VAL_L_THR]), 1),
    Number(SG_SEARCH, "[ValUThr_]", FIELD(m_levels[LEVEL_VAL_U_THR]), 1),
    Flag(SG_SEARCH, "[SearchUpper]", FIELD(m_searchUpper), TRUE),
    Flag(SG_SEARCH, "[SearchLower]", FIELD(m_searchLower), TRUE),
    Flag(SG_SEARCH, "[ComplexSubstrate]", FIELD(m_complexSubstrate), TRUE),
    Flag(SG_SEARCH, "[Mark]", FIELD(m_mark), TRUE),
    Flag(SG_SEARCH, "[AutoAdjust]", FIELD(m_autoAdjust), TRUE),
    Flag(SG_SEARCH, "[AdjustLen_Tm]", FIELD(m_adjustLenTm), FALSE),
    Flag(SG_SEARCH, "[AdjustLen_PE]", FIELD(m_adjustLenPE), TRUE),
    Flag(SG_SEARCH, "[Inverse]", FIELD(m_inverse), FALSE),

    Number(SG_TARNU_LENGTH, "[TarnuLength]", FIELD(m_tarnuLength), 21, Within(2, 5000)),

    Number(SG_NON_SEARCH, "[DegrC]", FIELD(m_degrC), 25, AtLeast(0)),
    Real(SG_NON_SEARCH, "[MnvConc]", FIELD(m_mnvConc), 1000.0, AtLeast(0)),
    Real(SG_NON_SEARCH, "[MgConc]", FIELD(m_mgConc), 0.0, AtLeast(0)),
    Real(SG_NON_SEARCH, "[Conc]", FIELD(m_conc), 100.0, AtLeast(0)),

    Flag(SG_GENERAL, "[ApplyToCurrent]", FIELD(m_applyToCurrent), TRUE),
    Flag(SG_GENERAL, "[SavePrefs]", FIELD(m_savePrefs), TRUE),
    Flag(SG_GENERAL, "[SaveSizeAndPosition]", FIELD(m_saveSizeAndPosition), TRUE),
    Flag(SG_GENERAL, "[SaveProgramState]", FIELD(m_saveProgramState), TRUE),
    Flag(SG_GENERAL, "[LoadProgramState]", FIELD(m_loadProgramState), TRUE),
    Text(SG_GENERAL, kSavedWorkName, FIELD(m_savedWork), kDefaultSavedWork),

    Path(SG_RESTRICTION_SITES, "[RestrEnzDB]", FIELD(m_restrEnzDB), "TABLES\\NICE6&UP.ENZ"),

    Real(SG_PCR, "[PMnvConc]", FIELD(m_pMnvConc), 50.0, AtLeast(0)),
    Real(SG_PCR, "[PMgConc]", FIELD(m_pMgConc), 0.7, AtLeast(0)),
    Real(SG_PCR, "[UPConc]", FIELD(m_upConc), 200000.0, Above(0)),
    Real(SG_PCR, "[LPConc]", FIELD(m_lpConc), 200000.0, Above(0)),

    Number(SG_LCR, "[TailLen]", FIELD(m_tailLen), 4),
    Real(SG_LCR, "[LCRPrimerTm]", FIELD(m_lcrPrimerTm), 65.0),

    Number(SG_HYBRIDIZATION, "[HybrFragmentLen]", FIELD(m_hybrFragmentLen), 21, AtLeast(12)),
    Real(SG_HYBRIDIZATION, "[HybrConc]", FIELD(m_hybrConc), 200000.0, Above(0)),

    Real(SG_CONCENTRATIONS, "[Solution]", FIELD(m_solution), 10000.0, Above(0)),
    Real(SG_CONCENTRATIONS, "[OD]", FIELD(m_od), 1.0, Above(0)),
    Number(SG_CONCENTRATIONS, "[ConcSeq]", FIELD(m_concSeq), 0, Within(0, 5)),
    Flag(SG_CONCENTRATIONS, "[ConstVol]", FIELD(m_constVol), FALSE),

    Number(SG_REVERSE_TRANSLATION, "[RTMethod]", FIELD(m_rtMethod), 0, Within(0, 3)),
    Path(SG_REVERSE_TRANSLATION, "[CodonFileSpec]", FIELD(m_codonFileSpec), "TABLES\\Codon Usage Tables"),
    Text(SG_REVERSE_TRANSLATION, "[CodonTable]", FIELD(m_codonTable), "Human"),

    Number(SG_MAIN_GRAPH, "[Graph]", FIELD(m_graph), 1, Within(0, 3)),
    Number(SG_MAIN_GRAPH, "[ZoomM]", FIELD(m_zoomM), 0),
    Number(SG_MAIN_GRAPH, "[StyleM]", FIELD(m_styleM), 0),
    Flag(SG_MAIN_GRAPH, "[ShowTranslation]", FIELD(m_showTranslation), TRUE),
    Flag(SG_MAIN_GRAPH, "[ShowMeanM]", FIELD(m_showMeanM), TRUE),
    Flag(SG_MAIN_GRAPH, "[ShowThresholds]", FIELD(m_showThresholds), TRUE),

    Number(SG_STABILITY_GRAPH_CURRENT, "[ZoomIS]", FIELD(m_zoomIS), 0),
    Number(SG_STABILITY_GRAPH_CURRENT, "[StyleISC]", FIELD(m_styleISC), 0),
    Flag(SG_STABILITY_GRAPH_CURRENT, "[ShowMemTables]", FIELD(m_showMemTables), TRUE),
    Flag(SG_STABILITY_GRAPH_CURRENT, "[ShowMeanIS]", FIELD(m_showMeanIS), TRUE),
    Flag(SG_STABILITY_GRAPH_CURRENT, "[ShowThresholdsIS]", FIELD(m_showThresholdsIS), TRUE),

    Number(SG_STABILITY_GRAPH_UPPER, "[StyleISU]", FIELD(m_styleISU), 0),
    Number(SG_STABILITY_GRAPH_LOWER, "[StyleISL]", FIELD(m_styleISL), 0),

    Number(SG_FREQUENCY_GRAPH, "[ZoomFrq]", FIELD(m_zoomFrq), 0),
    Number(SG_FREQUENCY_GRAPH, "[StyleFrq]", FIELD(m_styleFrq), 0),
    Flag(SG_FREQUENCY_GRAPH, "[ShowThresholdsFrq]", FIELD(m_showThresholdsFrq), TRUE),

    Number(SG_MULTIPLEXING, "[ZoomMplx]", FIELD(m_zoomMplx), 2),

    Bytes(SG_DATABASE, "[Sort_Database]", BLOCK(m_sortDatabase), kSortDatabaseDefault),
    Bytes(SG_PRIMER_PAIRS, "[Sort_Pairs]", BLOCK(m_sortPairs), kSortPairsDefault),
    Bytes(SG_SELECTED_TARNUS, "[Sort_Tarnus]", BLOCK(m_sortTarnus), kSortTarnusDefault),
    Bytes(SG_PRINT_SAVE, "[PSOptions]", BLOCK(m_psOptions), kPrintSaveDefault),

    Path(SG_QUILLBOX, "[Quillbox]", FIELD(m_quillbox), "QUILLBOX\\Quillbox"),
};

#undef FIELD
#undef BLOCK

// Joins several lambdas into one callable, so that std::visit can choose a branch by the type held
// in the variant.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets Overloaded{...} deduce its base classes from the lambdas passed in, whose types cannot be
// written out.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// Guards the lookup in kSectionNames: a group outside 1 to kStoredGroupCount would index past the
// table.
bool IsStoredGroup(int group) {
    return group >= 1 && group <= kStoredGroupCount;
}

// The section is shared state that the GetSetting and WriteSetting calls depend on, so it must be
// selected before the values of a group are read or written. The group must already have passed
// IsStoredGroup.
void SelectGroupSection(int group) {
    SetSettingsSection(kSectionNames[group - 1]);
}

// Integer members take the low bits of the stored 32-bit value.
void SetInteger(const Field& field, int value) {
    // Storing 257 in a BYTE member leaves 1. The generic last lambda is needed because std::visit
    // must accept each alternative; it leaves float, text and block members alone.
    std::visit(Overloaded{
                   [value](WORD* f) { *f = static_cast<WORD>(value); },
                   [value](short* f) { *f = static_cast<short>(value); },
                   [value](LONG* f) { *f = value; },
                   [value](BYTE* f) { *f = static_cast<BYTE>(value); },
                   [](auto) {},
               },
               field);
}

// Masks and bytes widen with zeros, signed 16-bit numbers with their sign.
int GetInteger(const Field& field) {
    // The sign matters for the range check: a short holding -5 comes back as -5 and fails
    // AtLeast(0), whereas a WORD with all bits set comes back as 65535.
    return std::visit(Overloaded{
                          [](WORD* f) { return int(*f); },
                          [](short* f) { return int(*f); },
                          [](LONG* f) { return int(*f); },
                          [](BYTE* f) { return int(*f); },
                          [](auto) { return 0; },
                      },
                      field);
}

// MakeProgramPath changes its argument in place, so the work is done on a copy and the table's
// text stays relative.
CString ProgramPath(const char* relative) {
    CString path(relative);
    MakeProgramPath(path);
    return path;
}

// Writes the default straight into the member without touching the profile or the modified flags.
// Derived values are not refreshed here; SetDefaults or the caller has to do that.
void SetDefaultValue(const ValueSpec& value, CParameters& p) {
    const Field field = value.field(p);
    switch (value.form) {
        case Form::Int: SetInteger(field, static_cast<int>(value.number)); break;
        case Form::Float: *std::get<float*>(field) = static_cast<float>(value.number); break;
        case Form::Flag: *std::get<BYTE*>(field) = value.number != 0 ? TRUE : FALSE; break;
        case Form::Text: *std::get<CString*>(field) = value.text; break;
        case Form::Path: *std::get<CString*>(field) = ProgramPath(value.text); break;
        case Form::Bytes: {
            const std::span<BYTE> block = std::get<std::span<BYTE>>(field);
            // Clearing first means that a default shorter than the member leaves zeros in the
            // tail, not old bytes.
            std::fill(block.begin(), block.end(), BYTE(0));
            std::copy_n(value.bytes.begin(), std::min(value.bytes.size(), block.size()), block.begin());
            break;
        }
    }
}

// Both bounds are tested so that NaN fails: each comparison with NaN is false, and the negated low
// test then returns false.
bool InRange(double value, const Range& range) {
    if (range.lowOpen ? !(value > range.low) : !(value >= range.low))
        return false;
    return value <= range.high;
}

// A number outside what its dialog accepts (a float that is not finite, too) takes its
// default, as a value stored in another form does.
void HoldToRange(const ValueSpec& value, CParameters& p) {
    const Field field = value.field(p);
    switch (value.form) {
        case Form::Int:
            // The check sees the member after narrowing, not the stored 32-bit number. For
            // example, a [TarnuLength] of 5001 lies outside 2 to 5000 and becomes 21 again.
            if (!InRange(GetInteger(field), value.range))
                SetDefaultValue(value, p);
            break;
        case Form::Float: {
            const float number = *std::get<float*>(field);
            // The finite test is needed besides the range: open-ended ranges reach up to infinity,
            // so an infinite value would otherwise pass.
            if (!std::isfinite(number) || !InRange(number, value.range))
                SetDefaultValue(value, p);
            break;
        }
        // Flags, texts, paths and byte blocks have no range to be held to.
        default: break;
    }
}

// False when a byte block is missing or of another size than the member.
bool LoadValue(const ValueSpec& value, CParameters& p) {
    const Field field = value.field(p);
    switch (value.form) {
        // The table's default goes along as the value to use when the key gives none, so a missing
        // number does not count as a failed load.
        case Form::Int: SetInteger(field, GetSettingInt(value.name, static_cast<int>(value.number))); break;
        case Form::Float:
            *std::get<float*>(field) = GetSettingFloat(value.name, static_cast<float>(value.number));
            break;
        case Form::Flag: *std::get<BYTE*>(field) = GetSettingBool(value.name, value.number != 0) ? TRUE : FALSE; break;
        case Form::Text: GetSettingString(*std::get<CString*>(field), value.name, value.text); break;
        case Form::Path: {
            // Paths written by the original program separate their folders with '\\'.
            CString& path = *std::get<CString*>(field);
            // The default offered here is already a full path, matching what SetDefaultValue would
            // store.
            GetSettingString(path, value.name, ProgramPath(value.text));
            ConvertStoredPath(path);
            break;
        }
        case Form::Bytes: {
            const std::span<BYTE> block = std::get<std::span<BYTE>>(field);
            std::vector<BYTE> data;
            // The data is read aside and its size compared first, so a block of the wrong length
            // leaves the member unchanged and reports failure to LoadGroup.
            if (!GetSettingBinary(value.name, data) || data.size() != block.size())
                return false;
            std::copy(data.begin(), data.end(), block.begin());
            break;
        }
    }
    return true;
}

// Writes into the section selected last. The parameter object is not const because the table's
// accessors hand out writable pointers, though nothing is changed through them here.
void SaveValue(const ValueSpec& value, CParameters& p) {
    const Field field = value.field(p);
    switch (value.form) {
        case Form::Int: WriteSettingInt(value.name, GetInteger(field)); break;
        case Form::Float: WriteSettingFloat(value.name, *std::get<float*>(field)); break;
        case Form::Flag: WriteSettingBool(value.name, *std::get<BYTE*>(field)); break;
        case Form::Text:
        case Form::Path: WriteSettingString(value.name, *std::get<CString*>(field)); break;
        case Form::Bytes: {
            const std::span<BYTE> block = std::get<std::span<BYTE>>(field);
            WriteSettingBinary(value.name, block.data(), static_cast<UINT>(block.size()));
            break;
        }
    }
}

template <class Action>
void ForEachValueOf(int group, Action&& action) {
    // Scans the whole table and keeps its order, so values are handled in the order they are
    // listed. A group without entries simply runs no action.
    for (const ValueSpec& value : kValues) {
        if (value.group == group)
            action(value);
    }
}

// The saved-work name without folder and extension.
CString SavedWorkBaseName(const CString& name) {
    // FileTitle delivers its result through the second argument, so the caller's name is left as
    // it was.
    CString title;
    FileTitle(name, title, true);
    return title;
}

// Used after a reset, so that the next SaveModifiedGroups writes each group and no old value
// survives in the profile.
void MarkAllGroupsModified() {
    g_modifiedGroups.fill(1);
}

// The archive form: every field in order, with the two file lists (between the small
// numbers and the raw blocks) left to the caller.
template <class Visit>
void VisitLeadingFields(CParameters& p, Visit&& visit) {
    // Storing and loading both run through this one list, which keeps the two directions in step.
    // The order is the archive format: inserting, removing or moving a line shifts everything
    // after it and makes existing archives unreadable.
    visit(p.m_searchList);
    visit(p.m_searchLock);
    visit(p.m_oldLock);
    visit(p.m_tarnuLength);
    visit(p.m_degrC);
    visit(p.m_from5);
    visit(p.m_fpEff);
    visit(p.m_consensusEff);
    visit(p.m_homology);
    visit(p.m_consensusHomology);
    visit(p.m_maxOK);
    visit(p.m_tailLen);

    visit(p.m_pVer);
    visit(p.m_hybrFragmentLen);
    visit(p.m_maxDegeneracy);
    visit(p.m_frqThreshold);
    visit(p.m_maxPair);
    visit(p.m_lcrPrimerTm);
    visit(p.m_mnvConc);
    visit(p.m_pMnvConc);
    visit(p.m_mgConc);
    visit(p.m_pMgConc);
    visit(p.m_conc);
    visit(p.m_hybrConc);
    visit(p.m_upConc);
    visit(p.m_lpConc);
    // The derived values occupy places in the archive too, but Serialize recalculates them after
    // loading.
    visit(p.m_effMnvConc);
    visit(p.m_solution);
    visit(p.m_od);
    visit(p.m_limit);
    visit(p.m_dimLim);
    visit(p.m_gcClamp);
    visit(p.m_stabLThr);
    visit(p.m_stabUThr);
    visit(p.m_valLThrFactor);
    visit(p.m_valUThrFactor);
    visit(p.m_rlnConc);
    visit(p.m_saltCorrection);

    visit(p.m_codonTable);
    visit(p.m_codonFileSpec);
    visit(p.m_restrEnzDB);
    visit(p.m_frqDB);
    visit(p.m_quillbox);
    visit(p.m_savedWork);

    // Holds a byte's place in the archive: it is written as 0, and whatever is read into it is
    // dropped. Without it the small numbers that follow would be read one byte off.
    BYTE reserved = 0;
    visit(reserved);
    visit(p.m_graph);
    visit(p.m_searchMethod);
    visit(p.m_searchStringency);
    visit(p.m_seqRepeats);
    visit(p.m_rtMethod);
    visit(p.m_concSeq);
    visit(p.m_zoomM);
    visit(p.m_zoomIS);
    visit(p.m_zoomFrq);
    visit(p.m_zoomMplx);
    visit(p.m_styleM);
    visit(p.m_styleISC);
    visit(p.m_styleISU);
    visit(p.m_styleISL);
    visit(p.m_styleFrq);
    // The levels go out in LevelIndex order, so reordering that enum changes the archive layout,
    // while the profile, which works by key, is unaffected.
    for (BYTE& level : p.m_levels)
        visit(level);
    visit(p.m_applyToCurrent);
    visit(p.m_savePrefs);
    visit(p.m_saveSizeAndPosition);
    visit(p.m_saveProgramState);
    visit(p.m_loadProgramState);
    visit(p.m_constVol);
    visit(p.m_showTranslation);
    visit(p.m_showMemTables);
    visit(p.m_showMeanM);
    visit(p.m_showThresholds);
    visit(p.m_showMeanIS);
    visit(p.m_showThresholdsIS);
    visit(p.m_showThresholdsFrq);
    visit(p.m_searchUpper);
    visit(p.m_searchLower);
    visit(p.m_complexSubstrate);
    visit(p.m_mark);
    visit(p.m_autoAdjust);
    visit(p.m_adjustLenTm);
    visit(p.m_adjustLenPE);
    visit(p.m_inverse);
}

template <class Visit>
void VisitTrailingBlocks(CParameters& p, Visit&& visit) {
    // These blocks carry no lengths, so the array sizes are part of the format. After the codon
    // counts come 6 + 5 + 9 + 44 = 64 single bytes.
    for (WORD& count : p.m_codonCounts)
        visit(count);
    for (BYTE& b : p.m_sortPairs)
        visit(b);
    for (BYTE& b : p.m_sortTarnus)
        visit(b);
    for (BYTE& b : p.m_sortDatabase)
        visit(b);
    for (BYTE& b : p.m_psOptions)
        visit(b);
}

// NotOpened and NoTable are kept apart because LoadCodonTable shows a message only for a first
// file that could be opened.
enum class CodonFile { NotOpened, NoTable, Read };

// Reads the named table of a codon usage file; counts change only when it is read whole.
CodonFile ReadCodonFile(const CString& path, const CString& tableName, CodonCounts& counts) {
    std::unique_ptr<CTextScanner> scanner;
    // Opening has its own try block, so that an exception here means NotOpened, while one thrown
    // during reading counts as NoTable.
    try {
        scanner = std::make_unique<CTextScanner>(path);
    } catch (const CException&) {
        return CodonFile::NotOpened;
    }
    try {
        // A false result and an exception while reading end the same way: the named table could
        // not be obtained from this file.
        return ReadCodonTable(*scanner, tableName, counts) ? CodonFile::Read : CodonFile::NoTable;
    } catch (const CException&) {
        return CodonFile::NoTable;
    }
}

void ShowCodonFileMessage(const CString& path) {
    // The code is set first because ShowErrorMessage receives only the path and not the kind of
    // error.
    SetErrorCode(kBadCodonFileCode);
    ShowErrorMessage(path);
}

// Makes a separate list for the new owner, since each CParameters deletes its own lists; a null
// list stays null.
CFileList* CopyOf(const CFileList* list) {
    return list ? new CFileList(*list) : nullptr;
}

}  // namespace

// With load, settings come before the window data, because a reset inside LoadFromRegistry also
// rewrites the stored window list. Without load, nothing is read and no file lists are created.
CParameters::CParameters(BOOL load) {
    if (!load)
        return;
    LoadFromRegistry(SG_ALL);
    LoadWindowBounds();
    LoadWindowList();
    m_consensusFiles = new CFileList(IDS_CONSENSUS_FILE_LIST);
    m_fpsFiles = new CFileList(IDS_FPS_FILE_LIST);
}

// Values and file lists are duplicated, while the frequency table is shared between the copies.
CParameters::CParameters(const CParameters& source)
    : CObject(source),
      CDeletable(source),
      ParameterValues(source),
      m_consensusFiles(CopyOf(source.m_consensusFiles)),
      m_fpsFiles(CopyOf(source.m_fpsFiles)),
      m_frqTable(source.m_frqTable) {
    // The shared table keeps track of its owners, so each copy must register itself; the
    // destructor makes the matching RemoveOwner call.
    if (m_frqTable)
        m_frqTable->AddOwner(this);
}

CParameters::~CParameters() {
    // Only the global object writes pending changes, so destroying a copy or a temporary leaves
    // the profile alone. This has to come first, while the members are still intact, and the
    // pointer is cleared so that GetGlobalParameters cannot return a destroyed object.
    if (g_globalParameters == this) {
        SaveModifiedGroups(*this);
        g_globalParameters = nullptr;
    }
    if (m_frqTable)
        m_frqTable->RemoveOwner(this);
    delete m_consensusFiles;
    delete m_fpsFiles;
}

// Copies just the ParameterValues part. The target keeps its own file lists and frequency table
// link, so no ownership changes and assigning an object to itself does no harm.
CParameters& CParameters::operator=(const CParameters& source) {
    ParameterValues::operator=(source);
    return *this;
}

// Must run after each change of [MnvConc], [MgConc] or [Conc]. The effective salt is calculated
// first because the salt correction is taken from it.
void CParameters::UpdateDerivedValues() {
    m_effMnvConc = EffectiveMonovalentSalt(m_mnvConc, m_mgConc);
    m_rlnConc = RLnConcentration(m_conc);
    m_saltCorrection = SaltCorrection(m_effMnvConc);
}

// Resets the members in memory only; the profile changes when the group is saved. An unknown group
// number is ignored.
void CParameters::SetDefaults(int group) {
    if (group == SG_ALL) {
        for (int g = 1; g <= kStoredGroupCount; ++g)
            SetDefaults(g);
        return;
    }
    if (!IsStoredGroup(group))
        return;
    ForEachValueOf(group, [this](const ValueSpec& value) { SetDefaultValue(value, *this); });
    // Some groups hold state that the table does not cover: derived terms, the version, the window
    // list and the codon counts. Resetting the codon group reads a file and may therefore open a
    // dialog.
    switch (group) {
        case SG_NON_SEARCH: UpdateDerivedValues(); break;
        case SG_GENERAL:
            m_pVer = kSettingsVersion;
            ResetWindowList();
            break;
        case SG_REVERSE_TRANSLATION: LoadCodonTable(); break;
        default: break;
    }
}

// Loads one group or all of them. A request for a single group can still reset everything, either
// through the start-up flag or through a version mismatch in the general group.
void CParameters::LoadFromRegistry(int group) {
    if (g_resetAtStart) {
        // Only the saved-work name survives, so that its file can be deleted.
        SetSettingsSection(kGeneralSection);
        CString savedWork;
        // The old name has to be fetched before ResetAndRewriteAll, which replaces it in the
        // profile with the default.
        GetSettingString(savedWork, kSavedWorkName, kDefaultSavedWork);
        g_resetSavedWorkName = SavedWorkBaseName(savedWork);
        ResetAndRewriteAll();
        return;
    }
    if (group == SG_ALL) {
        // The general group holds the version, so it is checked before the others. False means
        // that all groups have just been reset and rewritten, and there is nothing left to load.
        if (!LoadGroup(SG_GENERAL))
            return;
        for (int g = 1; g <= kStoredGroupCount; ++g) {
            if (g != SG_GENERAL)
                LoadGroup(g);
        }
        return;
    }
    if (IsStoredGroup(group))
        LoadGroup(group);
}

// Returns false only when a version mismatch caused a full reset. A damaged byte block still gives
// true, because then just this group falls back to its defaults.
bool CParameters::LoadGroup(int group) {
    SelectGroupSection(group);
    if (group == SG_GENERAL) {
        // A missing version reads as 0 and is compared like any other number. The test is for
        // equality, so a newer version leads to a reset just as an older one does.
        if (GetSettingInt(kVersionName, 0) != kSettingsVersion) {
            ResetAndRewriteAll();
            return false;
        }
        m_pVer = kSettingsVersion;
    }
    bool complete = true;
    ForEachValueOf(group, [this, &complete](const ValueSpec& value) {
        if (!LoadValue(value, *this))
            complete = false;
        // Checked value by value, so one number out of range takes its own default and its
        // neighbours keep what was stored.
        HoldToRange(value, *this);
    });
    if (!complete) {
        // SetDefaults also rebuilds what depends on the group, so the switch below can be skipped.
        SetDefaults(group);
        return true;
    }
    switch (group) {
        case SG_NON_SEARCH: UpdateDerivedValues(); break;
        // Reduces a stored name that still has a folder or extension to the bare form that the
        // default has.
        case SG_GENERAL: m_savedWork = SavedWorkBaseName(m_savedWork); break;
        case SG_REVERSE_TRANSLATION: LoadCodonTable(); break;
        default: break;
    }
    return true;
}

// The order matters: the defaults must be in place before the groups are flagged, and flagged
// before they are saved, since SaveModifiedGroups skips groups without a flag.
void CParameters::ResetAndRewriteAll() {
    SetDefaults(SG_ALL);
    MarkAllGroupsModified();
    SaveModifiedGroups(*this);
    // The start-up window list is part of the reset image as well.
    SaveWindowList();
}

// Writes regardless of the modified flags and neither clears them nor flushes the profile;
// SaveModifiedGroups does both.
void CParameters::SaveToRegistry(int group) {
    if (group == SG_ALL) {
        for (int g = 1; g <= kStoredGroupCount; ++g)
            SaveToRegistry(g);
        return;
    }
    if (!IsStoredGroup(group))
        return;
    SelectGroupSection(group);
    // Writes the constant and not m_pVer, which may have come from an archive, so that the next
    // LoadGroup accepts the section.
    if (group == SG_GENERAL)
        WriteSettingInt(kVersionName, kSettingsVersion);
    ForEachValueOf(group, [this](const ValueSpec& value) { SaveValue(value, *this); });
}

// Empties the lists but keeps the list objects, which stay owned by this object; either pointer
// may be null.
void CParameters::ClearFileLists() {
    if (m_consensusFiles)
        m_consensusFiles->RemoveAll();
    if (m_fpsFiles)
        m_fpsFiles->RemoveAll();
}

// The two file lists sit between the leading fields and the trailing blocks, and both directions
// must keep that place.
void CParameters::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        const auto store = [&ar](auto& value) { ar << value; };
        VisitLeadingFields(*this, store);
        ar.WriteObject(m_consensusFiles);
        ar.WriteObject(m_fpsFiles);
        VisitTrailingBlocks(*this, store);
        return;
    }
    // Read everything aside first, so that a short or bad archive changes nothing.
    CParameters read;
    const auto load = [&ar](auto& value) { ar >> value; };
    VisitLeadingFields(read, load);
    // Each list is owned here, so neither may be a reference to an object read before.
    std::unique_ptr<CObject> consensus(ar.ReadNewObject(RUNTIME_CLASS(CFileList)));
    // Holding both lists in unique_ptr frees them if a later read throws; until the end of the
    // reads this object still has its old lists.
    std::unique_ptr<CObject> fpsOwned(ar.ReadNewObject(RUNTIME_CLASS(CFileList)));
    VisitTrailingBlocks(read, load);
    // Archive numbers get the same range check as profile values, so an archived [UPConc] of 0
    // becomes 200000.
    for (const ValueSpec& value : kValues)
        HoldToRange(value, read);
    // The derived values follow from the values they are made of, not from the file.
    read.UpdateDerivedValues();

    *this = read;
    // The assignment above left the lists alone, so they are exchanged here. The reads are
    // finished by now, so a bad archive can no longer interrupt between deleting the old lists and
    // taking the new ones.
    delete m_consensusFiles;
    delete m_fpsFiles;
    m_consensusFiles = static_cast<CFileList*>(consensus.release());
    m_fpsFiles = static_cast<CFileList*>(fpsOwned.release());
}

// Tries the stored file, then one the user picks, and finally the built-in counts, so
// m_codonCounts is filled whichever way it ends. The table name stays the same for both files.
void CParameters::LoadCodonTable() {
    const CodonFile first = ReadCodonFile(m_codonFileSpec, m_codonTable, m_codonCounts);
    if (first == CodonFile::Read)
        return;
    // A file that opened but holds no such table is reported before the user picks another.
    if (first == CodonFile::NoTable)
        ShowCodonFileMessage(m_codonFileSpec);
    CString path = m_codonFileSpec;
    if (AfxSelectFileWithPreview("Select Codon Usage Database", "All files (*.*)", "*.*", path)) {
        // The picked path is kept even if the table cannot be read from it; in that case the
        // built-in counts are used along with the new path.
        m_codonFileSpec = path;
        if (ReadCodonFile(path, m_codonTable, m_codonCounts) == CodonFile::Read)
            return;
        ShowCodonFileMessage(path);
    }
    m_codonCounts = DefaultCodonCounts();
}

// The pointer is assigned only after the read has returned, so an exception leaves the caller's
// value as it was.
void ReadParametersObject(CArchive& ar, CParameters*& out) {
    out = ReadNewObjectAs<CParameters>(ar);
}

// Null until SetGlobalParameters has been called, and again once the global object has been
// destroyed.
CParameters* GetGlobalParameters() {
    return g_globalParameters;
}

// Does not delete or save the object set before. That object also loses its save on destruction,
// because the destructor compares itself with this pointer.
void SetGlobalParameters(CParameters* parameters) {
    g_globalParameters = parameters;
}

// Numbers outside the flag array are ignored. Marking a group twice has no further effect, since
// the flag is just set to 1.
void MarkGroupModified(int group) {
    if (group >= 1 && group <= kModifiedFlagCount)
        g_modifiedGroups[group - 1] = 1;
}

// Gives direct access to the flags, so changes by the caller count at the next save; the flag of a
// group is at index group - 1.
std::array<BYTE, kModifiedFlagCount>& ModifiedGroupFlags() {
    return g_modifiedGroups;
}

// Writes the flagged groups from the object passed in, which need not be the global one, although
// the flags are shared by all objects.
void SaveModifiedGroups(CParameters& settings) {
    bool written = false;
    for (int group = 1; group <= kModifiedFlagCount; ++group) {
        if (!g_modifiedGroups[group - 1])
            continue;
        // Cleared as the group is written, so a second call with no new changes writes nothing.
        g_modifiedGroups[group - 1] = 0;
        settings.SaveToRegistry(group);
        written = true;
    }
    // One flush covers all groups written in this call, and it is left out when none was flagged.
    if (written) {
        if (CProfile* profile = AfxGetProfile())
            profile->FlushProfile();
    }
}

// Has to be called before the settings are loaded, because LoadFromRegistry is where the flag is
// looked at.
void SetResetAtStart(BOOL reset) {
    g_resetAtStart = reset;
}

BOOL GetResetAtStart() {
    return g_resetAtStart;
}

// Returns a reference to the shared string, so the text changes if a later load performs another
// reset. It is meaningful only after a load with the reset flag set.
const CString& GetResetSavedWorkName() {
    return g_resetSavedWorkName;
}
