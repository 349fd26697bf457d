// The sequence document's settings dialogs and the loading of its k-mer frequency
// data.
#include <memory>
#include <vector>

#include "app/dialogs/non_search_params_dlg.h"
#include "app/dialogs/select_file_dialog.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/notify_codes.h"
#include "app/shell/settings_commands.h"
#include "chemistry/files/file_types.h"
#include "chemistry/files/reference_file_readers.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/sequence/frequency_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "platform/core/exceptions.h"
#include "platform/core/message_box.h"
#include "platform/ui/cmd_ui.h"
#include "platform/ui/file_dialog.h"

// Runs the dialogs for a sequence document's non-search settings and codon table, loads its k-mer
// frequency file and passes restriction site searches to the search services. A settings handler
// first changes the document's own CParameters, then gives ApplyChangeRule a code, a settings
// group and a lambda that writes the same values into the global settings. A k-mer table can be
// shared by several settings objects, so replacing the pointer also means taking the old table's
// owner off and registering the new one. The frequency loader separates the raw table in the
// settings from the one the data pool builds.
BOOL ChooseFrequencyFile(CString& path) {
    CSelectPreviewFileDialog dialog(nullptr, path, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                                    "6-mers (*.fr6)|*.fr6|7-mers (*.fr7)|*.fr7|All files (*.*)|*.*||");
    dialog.m_ofn.lpstrTitle = "Select Sequence Frequency Data";
    if (dialog.DoModal() != IDOK)
        return FALSE;
    // Written only after OK, so a cancelled dialog leaves the caller's path as it was.
    path = dialog.GetPathName();
    return TRUE;
}

namespace {

// The k-mer table of the file, or null when it holds none (the reader has shown its
// message then) or cannot be opened.
CFrqTable* ReadKmerTable(const CString& path, void* owner) {
    // Only these two exception types turn into a null result; others pass on to the caller.
    try {
        CTextScanner scanner(path);
        std::vector<WORD> counts;
        WORD k = 0;
        ReadFrequencyTable(scanner, counts, k);
        // The owner goes in through the constructor, which is why LoadFrequencyData stores the
        // table without calling AddOwner for its own settings.
        return new CFrqTable(owner, std::move(counts), k);
    } catch (const CException&) {
    } catch (const std::invalid_argument&) {
    }
    return nullptr;
}

// The settings link the table instead of the one they had.
void ShareKmerTable(CParameters& settings, CFrqTable* table) {
    // With the same table on both sides, going on would take the owner off a table that is about
    // to be stored again.
    if (settings.m_frqTable == table)
        return;
    if (settings.m_frqTable)
        settings.m_frqTable->RemoveOwner(&settings);
    settings.m_frqTable = table;
    if (table)
        table->AddOwner(&settings);
}

}  // namespace

void CSequenceDoc::OnNonSearchParameters() {
    CParameters& own = *m_pParameters;
    // The dialog edits this copy, so Cancel leaves the document's settings untouched.
    NonSearchRecord record = NonSearchRecordOf(own);
    CNonSearchParamsDlg dialog;
    dialog.m_pRecord = &record;
    if (dialog.DoModal() != IDOK)
        return;
    BOOL saltChanged = FALSE;
    BOOL temperatureChanged = FALSE;
    for (auto [setting, value] : {std::pair{&own.m_mnvConc, record.mono}, std::pair{&own.m_mgConc, record.mg},
                                  std::pair{&own.m_conc, record.conc}})
        if (*setting != value) {
            *setting = value;
            saltChanged = TRUE;
        }
    // The temperature is converted to short before the comparison, so a difference lost in that
    // conversion does not count as a change.
    if (own.m_degrC != static_cast<short>(record.temperature)) {
        own.m_degrC = static_cast<short>(record.temperature);
        temperatureChanged = TRUE;
    }
    // This must precede both the rebuild and the copy to the global settings, which takes the
    // effective concentration, its logarithm field and the salt correction as they stand here. A
    // temperature change alone skips it.
    if (saltChanged)
        own.UpdateDerivedValues();
    // The tables are rebuilt and the change announced on every OK, whatever changed.
    RebuildScoreTables(saltChanged, temperatureChanged);
    ApplyChangeRule(NOTIFY_NONSEARCH_PARAMS, {SG_NON_SEARCH}, [&own](CParameters& global) {
        global.m_mnvConc = own.m_mnvConc;
        global.m_mgConc = own.m_mgConc;
        global.m_conc = own.m_conc;
        global.m_degrC = own.m_degrC;
        global.m_effMnvConc = own.m_effMnvConc;
        global.m_rlnConc = own.m_rlnConc;
        global.m_saltCorrection = own.m_saltCorrection;
    });
}

void CSequenceDoc::OnCodonTable() {
    CParameters& own = *m_pParameters;
    if (!RunCodonTableDialog(own, &m_codonTableName, &m_codonCounts, nullptr))
        return;
    SetReverseTranslationMethod(RT_CODON_TABLE);
    PrepareReverseTranslationData();
    // ApplyCodonTableFrom in another document reads the name and counts from the settings, so they
    // have to be there before the change is passed on.
    own.m_codonTable = m_codonTableName;
    own.m_codonCounts = m_codonCounts;
    Notify(NOTIFY_RT_SETTINGS, nullptr);
    ApplyChangeRule(NOTIFY_CODON_TABLE, {SG_REVERSE_TRANSLATION}, [this, &own](CParameters& global) {
        global.m_codonTable = m_codonTableName;
        global.m_codonCounts = m_codonCounts;
        global.m_codonFileSpec = own.m_codonFileSpec;
    });
}

void CSequenceDoc::LoadFrequencyData(BOOL onlyWhenMissing, BOOL promptFirst, BOOL build) {
    CParameters& own = *m_pParameters;
    CString path = own.m_frqDB;
    bool changed = false;
    if (onlyWhenMissing) {
        if (m_pPool->GetFrequencyTable())
            return;
        // The settings already hold the raw table, so no file is read; only the pool's table may
        // need building.
        if (own.m_frqTable) {
            if (build)
                m_pPool->BuildFrequencyTable();
            return;
        }
    }
    if (!FileExists(path.c_str()))
        promptFirst = TRUE;
    // At most two passes. An unreadable file with promptFirst FALSE fails silently in pass one,
    // pass two asks for another, and a failure there ends the loop with changed still false.
    for (;;) {
        if (promptFirst && !ChooseFrequencyFile(path))
            return;
        if (CFrqTable* table = ReadKmerTable(path, &own)) {
            // The old table is given up only after the new one has been read, so a failed or
            // cancelled load keeps it.
            if (own.m_frqTable)
                own.m_frqTable->RemoveOwner(&own);
            own.m_frqTable = table;
            CParameters* global = GetGlobalParameters();
            // The global settings receive the table here only if they have none; replacing an
            // existing one is left to the change rule below.
            if (global && global != &own && !global->m_frqTable)
                ShareKmerTable(*global, table);
            m_pPool->DropFrequencyTable();
            if (build) {
                m_pPool->BuildFrequencyTable();
                // The comparison has to come before the stored path is overwritten, or it would
                // never find a difference.
                changed = path != own.m_frqDB;
                own.m_frqDB = path;
                Notify(NOTIFY_FREQUENCY_TABLE, nullptr);
            }
            break;
        }
        // The user is asked once: a chosen file that fails too ends it.
        if (promptFirst)
            break;
        promptFirst = TRUE;
    }
    // Reloading the file already on record rebuilds this document's table but is not passed on as
    // a settings change.
    if (!changed)
        return;
    ApplyChangeRule(NOTIFY_FREQUENCY_TABLE, {SG_SEARCH}, [&own](CParameters& global) {
        global.m_frqDB = own.m_frqDB;
        ShareKmerTable(global, own.m_frqTable);
    });
}

// ---------------------------------------------------------------------------------
// Restriction sites

void CSequenceDoc::OnRestrictionSites() {
    if (CSearchServices* services = GetSearchServices())
        services->SearchRestrictionSites(*this);
}

void CSequenceDoc::OnRestrictionSitesInProtein() {
    if (CSearchServices* services = GetSearchServices())
        services->SearchRestrictionSitesInProtein(*this);
}

void CSequenceDoc::OnUpdateRestrictionSites(CCmdUI* ui) {
    // The same condition as in the handlers, which do nothing when there are no search services.
    ui->Enable(GetSearchServices() != nullptr);
}

void CSequenceDoc::SetEnzymeDatabase(const CString& path) {
    m_pParameters->m_restrEnzDB = path;
    ApplyChangeRule(NOTIFY_ENZYME_DATABASE, {SG_RESTRICTION_SITES},
                    [&path](CParameters& global) { global.m_restrEnzDB = path; });
}
