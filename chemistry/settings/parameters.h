#pragma once
// Every user setting of the workbench in 21 groups, each stored in one section of the
// application's profile and written again only when the group was marked modified.
// One global object lives from start-up to exit; every sequence document keeps its
// own copy.
#include <array>

#include "chemistry/common/deletable.h"
#include "chemistry/settings/parameter_values.h"
#include "platform/core/archive.h"
#include "platform/core/cstring.h"
#include "platform/core/object.h"

class CFileList;
class CFrqTable;

// The settings groups; each has its own section and modified flag. Group 22 has a
// flag but no section and is never written.
enum SettingsGroup : int {
    SG_ALL = 0,
    SG_SEARCH = 1,
    SG_TARNU_LENGTH = 2,
    SG_NON_SEARCH = 3,
    SG_GENERAL = 4,
    SG_RESTRICTION_SITES = 5,
    SG_PCR = 6,
    SG_LCR = 7,
    SG_HYBRIDIZATION = 8,
    SG_CONCENTRATIONS = 9,
    SG_REVERSE_TRANSLATION = 10,
    SG_MAIN_GRAPH = 11,
    SG_STABILITY_GRAPH_CURRENT = 12,
    SG_STABILITY_GRAPH_UPPER = 13,
    SG_STABILITY_GRAPH_LOWER = 14,
    SG_FREQUENCY_GRAPH = 15,
    SG_MULTIPLEXING = 16,
    SG_DATABASE = 17,
    SG_PRIMER_PAIRS = 18,
    SG_SELECTED_TARNUS = 19,
    SG_PRINT_SAVE = 20,
    SG_QUILLBOX = 21,
    SG_NO_SECTION = 22,
};
constexpr int kStoredGroupCount = 21;
constexpr int kModifiedFlagCount = 22;

// The settings format number; a profile holding another one is reset to the defaults.
constexpr LONG kSettingsVersion = 660;

class CParameters : public CObject, public CDeletable, public ParameterValues {
    DECLARE_SERIAL(CParameters)

public:
    // Empty texts and no file lists or k-mer table; with load, reads every group, the
    // window placements and the start-up window list from the profile and makes both
    // file lists from their sections. Without load the values are left for
    // SetDefaults, assignment or Serialize to fill.
    explicit CParameters(BOOL load = FALSE);
    // Every setting, the same k-mer table (one more owner) and copies of both file lists.
    CParameters(const CParameters& source);
    // The global object first writes its modified groups; then the k-mer table loses
    // this owner and both file lists are deleted.
    ~CParameters() override;
    // Every setting, the derived values and the codon counts; not the file lists and
    // not the k-mer table.
    CParameters& operator=(const CParameters& source);

    // Group 0: every group 1-21 in order.
    void SetDefaults(int group);
    // Group 0: group 4 (the format check) first, then 1, 2, 3, 5, ... 21.
    void LoadFromRegistry(int group);
    // Group 0: groups 1-21 in order; group 22 writes nothing.
    void SaveToRegistry(int group);

    // Fills the codon counts with the table [CodonTable] of the file [CodonFileSpec];
    // when that fails the user may pick another file, and the built-in table is the
    // last resort.
    void LoadCodonTable();
    // Empties both file lists; the lists themselves stay.
    void ClearFileLists();
    // Effective monovalent salt, concentration term and salt correction from
    // [MnvConc], [MgConc] and [Conc]; due after any change of those three.
    void UpdateDerivedValues();

    // Little-endian fields, the two file lists as objects, then the raw blocks. A
    // failed read leaves the object as it was; the k-mer table is not in the archive.
    void Serialize(CArchive& ar) override;

    // Owned: the consensus file list and the false-priming file list.
    CFileList* m_consensusFiles = nullptr;
    CFileList* m_fpsFiles = nullptr;
    // Shared: this object is one of the table's owners and never deletes it.
    CFrqTable* m_frqTable = nullptr;

private:
    // Reads one stored group; false when the format check reset everything instead.
    bool LoadGroup(int group);
    // Every group to its defaults, all of them marked and written, with the start-up
    // window list.
    void ResetAndRewriteAll();
};

// Reads a document's settings written as an object (class tag, then Serialize's form).
// Throws CArchiveException when the archive holds another class; out may be null.
void ReadParametersObject(CArchive& ar, CParameters*& out);

// The global settings object, set by the application; null before it exists.
CParameters* GetGlobalParameters();
void SetGlobalParameters(CParameters* parameters);

// Sets the group's modified flag (1-22; others are ignored).
void MarkGroupModified(int group);
// The 22 flags themselves, one byte each for groups 1 to 22 (they travel with saved work).
std::array<BYTE, kModifiedFlagCount>& ModifiedGroupFlags();
// For group 1 to 22 in order: a modified group has its flag cleared and is written
// from settings; the profile is then flushed to its file.
void SaveModifiedGroups(CParameters& settings);

// Shift held at start-up: every load resets the settings to the defaults instead of
// reading them, keeping only the saved-work name stored before.
void SetResetAtStart(BOOL reset);
BOOL GetResetAtStart();
// The saved-work base name that the last reset at start kept (empty before one).
const CString& GetResetSavedWorkName();
