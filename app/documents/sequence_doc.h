#pragma once
// One open nucleic-acid or protein sequence with everything worked out for it: the
// sequence data pool with the primer slots, the document's own copy of the settings,
// the memory tables of its search, the restriction-site results, the multiplexed
// pairs and the reverse-translation data. Its analysis windows are its viewers.
//
// The two leaf classes differ only in the parser that reads their files; whether a
// document is a nucleic-acid or a protein one in every other respect (the Save As
// type, the memory-table file's kind word, Revert) follows its template, which
// Save As may change.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "app/documents/dialog_services.h"
#include "app/documents/search_services.h"
#include "app/documents/tarnu_doc.h"
#include "app/shell/app_ids.h"
#include "chemistry/records/primer_pairs.h"
#include "chemistry/records/search_condition_record.h"
#include "chemistry/strands/genetic_code.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CDocViewer;
class CFileList;
class CParameters;
class CRestrictionSitesIOBuffer;
class CRestrictionSitesProtIOBuffer;
class CSearchExpertBase;
class CSequenceDataPool;
class CCmdUI;
class CPrtFrame;
class CTextScanner;
struct StringSearchSettings;
class CSequenceDoc;

// The text form of the next save: 1 nucleic acid, 4 protein (one for the program).
constexpr DWORD SAVE_AS_NUCLEIC = 1;
constexpr DWORD SAVE_AS_PROTEIN = 4;
DWORD& SaveAsKind();

// The document's file dialogs, run by the dialog services; TRUE with the chosen path
// on OK.
BOOL RunSequenceSaveDialog(SequenceFileRequest& request, CString& path);
BOOL RunSequenceOpenDialog(SequenceFileRequest& request, CString& path);

// "Select Sequence Frequency Data", with preview; TRUE with the chosen file in path.
BOOL ChooseFrequencyFile(CString& path);

// Whether the program has the viewer class of the type: commands of windows it does
// not have yet stay disabled.
bool IsViewerAvailable(ViewerType type);

// At start-up: the menus of both document kinds. The templates find the document
// classes by name, so a program that calls this also keeps them.
void RegisterSequenceDocuments();

// The document's sequence text (">" name " pos. " number, then the letters or their
// translation in groups of ten, five groups a line), as Save writes it.
CString FormatSequenceText(const CString& fileName, const CSequenceDataPool& pool, DWORD kind);

// A long-running task that waits for its timer code (primer search 1, restriction
// sites 2 and 3); the document runs it when the code reaches it.
class CDeferredTask {
public:
    virtual ~CDeferredTask() = default;
    virtual void Run() = 0;
};

class CSequenceDoc : public CTarnuDoc {
    DECLARE_DYNCREATE(CSequenceDoc)
public:
    // No pool, settings or search yet; the pending sequence is emptied, so a document
    // made without a file gets an empty sequence.
    CSequenceDoc();
    ~CSequenceDoc() override;

    // Builds the settings copy, the pool (from the pending sequence), the search and the
    // reverse-translation data; tells the hub the document is loaded.
    void InitSequenceData();
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
    void OnCloseDocument() override;
    // Keeps the database windows' Link menu item in step.
    void SetTitle(const char* title) override;
    // Deletes the pool, the settings and the search.
    void DeleteContents() override;

    // Storing writes the sequence text; loading is the leaf classes'.
    void Serialize(CArchive& ar) override;
    void WriteSequenceText(CArchive& ar);

    // Save and Save As (null path): writes the file under SaveAsKind and moves the
    // document to the template of the kind it was saved as.
    BOOL DoSave(const char* path, BOOL bReplace = TRUE) override;
    // SaveAsKind from the template, then the framework's Save.
    BOOL DoFileSave() override;

    // Revert: the file read again after the user agreed.
    void OnRevert();
    // The current memory table as a *.tab file: kind word (1 nucleic acid, 2 protein),
    // the document's path, the table.
    void OnSaveMemoryTable();
    void OnReadMemoryTable();
    bool WriteMemoryTableFile(const CString& path);
    // Asks before taking a table saved from another path.
    void ReadMemoryTableFile(const CString& path);
    // The kind word and the sequence path that open a *.tab file; false after a
    // file too short for them was reported.
    static bool ReadMemoryTableHeader(CArchive& ar, WORD& kind, CString& path);
    // The table part of a *.tab file into the current table; a table of another
    // length is refused with message 3 and leaves the table as it was.
    void ReadMemoryTableFromArchive(CArchive& ar);
    // A primer's letters as a text file without header or line break.
    void OnSavePrimer(char which);
    void OnSaveUpperPrimer();
    void OnSaveLowerPrimer();
    // The document's report printed (or previewed) from a temporary file through the
    // program's print frame.
    void OnPrint();
    void OnPrintPreview();
    CPrtFrame* CreatePrintFrame();

    // Services: each changes the data and tells the viewers with its one code.
    void AskCurrentPosition();
    void SetCurrentPosition(LONG index, void* sender);
    void NotifyCurrentPositionChanged(void* sender, LONG flag);
    void OnChangeTarnuLength();
    void SetTarnuLength(std::int16_t length, BOOL broadcast);
    void RebuildScoreTables(BOOL saltChanged, BOOL temperatureChanged);
    void OnToggleDnaRna();
    void SetReadingFrame(BYTE frame);
    void SelectPrimerFromCurrent(char which);
    void SetPrimerFromSequence(char which, LONG index, std::int16_t length, BOOL complement, BOOL recompute, BOOL ask,
                               BOOL notify);
    void SetPrimerFromText(char which, const char* text, LONG index);
    void SetPrimerPair(LONG upperIndex, std::int16_t upperLength, LONG lowerIndex, std::int16_t lowerLength);
    void RestorePreviousPrimer(char which);
    void AcceptEditedText(const char* text, LONG length, LONG number, ViewerType type, BOOL otherStrand);
    void AcceptEditedPosition(LONG number, ViewerType type);
    void AskUnknownProductPart(char which);
    void AddUnknownProductPart(BOOL ask);
    void SetCurrentMemoryTable(std::int16_t table);
    void NotifyMemoryTableChanged(void* sender, LONG table);
    void SetMainGraphKind(BYTE kind);
    void SetGraphZoom(CDocViewer* viewer, BYTE zoom);
    void SetGraphStyle(CDocViewer* viewer, BYTE style);
    void ShowMeanLine(CDocViewer* viewer, BOOL toggle);
    void ShowThresholds(CDocViewer* viewer, BOOL toggle);
    void ShowTranslation(CDocViewer* viewer, BOOL toggle);
    void ShowMemoryTableMarks(CDocViewer* viewer, BOOL toggle);
    void ApplyPCRParameters();
    void SetReverseTranslationMethod(BYTE method);
    void SetReverseTranslationData(BYTE method, const CString& name, const CodonRanks& ranks,
                                   const PreferredCodons& preferred, const CodonCounts& counts,
                                   const CString& codonFile, BOOL broadcast);
    void ResetData();
    // The dialogs of the document's own settings; every OK follows the change rule.
    void OnNonSearchParameters();
    void OnCodonTable();
    // The restriction-site searches (the search services').
    void OnRestrictionSites();
    void OnRestrictionSitesInProtein();
    void OnUpdateRestrictionSites(CCmdUI* ui);
    // The k-mer table and the pool's frequency table. With onlyWhenMissing nothing is
    // read while the pool has its table or the settings hold a k-mer table (then only
    // the pool's table is built). A missing file, or one that cannot be read, asks for
    // another once (at once with promptFirst); Cancel ends it. A bad file changes
    // nothing.
    void LoadFrequencyData(BOOL onlyWhenMissing, BOOL promptFirst, BOOL build);
    // The whole sequence's %GC, truncated: the default of the unknown product part.
    int DefaultUnknownPartGC() const;

    // Commands.
    BOOL OnCmdMsg(UINT nID, CCmdUI* pCmdUI = nullptr) override;
    BOOL CanOpenViewer(ViewerType type) override;
    // The new sequence's editor, or the start-up windows of the program's list.
    void OpenInitialWindows() override;
    void OnSequenceFrequency();
    // Opens every window chosen in the Print/Save choices, or, when all of them are
    // open, closes them.
    void OnAllChecked();
    bool IsAllCheckedEnabled();
    // "to" becomes a copy of "from"; nothing for the same table.
    void CopyMemoryTable(int from, int to);
    // The current table becomes a AND b; nothing for the same table.
    void CombineMemoryTables(int a, int b);
    void OnCopyMemoryTable();
    void OnCombineMemoryTables();
    void OnDeleteMemoryTable();
    void OnInvertMemoryTable();
    void OnOriginalDefaults();
    // The quick searches into the current memory table: its viewers are told (1034)
    // and the Memory Tables window opens, or "Search failed." when it stayed empty.
    // The string search runs only after "Find" with a pattern.
    void OnStringSearch(BOOL plusStrand);
    void OnSearchHairpinStems();
    void OnSearchPalindromes();
    // The Search Ranges dialog over the engine's ranges; a change of a strand bound
    // tells the viewers (1025).
    void OnSearchRanges();
    // The search dialog on the engine's conditions; OK applies them and starts the
    // search. Changed file lists are taken whatever the result.
    void OnSearchPrimersProbes();
    // The Search Parameters sheet on a copy of the record (the engine's conditions
    // when null); OK applies it and copies it back into a given record.
    void OnSearchParameters(SearchConditionRecord* record);
    // The engine's conditions, masks and pair limit, with the main table's kind.
    void FillSearchConditionRecord(SearchConditionRecord& record);
    // The record into the engine and the settings, each change told by its code.
    void ApplySearchConditionRecord(const SearchConditionRecord& record);

    // Notifications from the hub.
    void OnNotify(UINT code, void* record) override;
    // Another document's settings change of the sub-code; false for a sub-code that
    // names no group.
    bool ApplyChangeFrom(DWORD subCode, const CParameters& source);
    void ApplyTarnuLengthFrom(const CParameters& source);
    void ApplySearchSettingsFrom(const CParameters& source);
    void ApplyNonSearchSettingsFrom(const CParameters& source);
    void ApplyFileListsFrom(const CParameters& source);
    void ApplyEnzymeFileFrom(const CParameters& source);
    void ApplyFrequencyFileFrom(const CParameters& source);
    void ApplyHybrSettingsFrom(const CParameters& source);
    void ApplyConcSettingsFrom(const CParameters& source);
    void ApplyPCRSettingsFrom(const CParameters& source);
    void ApplyRTMethodFrom(const CParameters& source);
    void ApplyCodonTableFrom(const CParameters& source);
    void ApplyLCRSettingsFrom(const CParameters& source);
    // The settings back to the defaults, keeping plot styles and files; every change
    // is announced.
    void ApplyOriginalDefaults();

    void SaveDocState(CArchive& ar) override;
    void LoadDocState(CArchive& ar) override;

    // Whether the document belongs to the nucleic-acid template (a document without
    // a template counts by its class).
    bool IsNucleicAcid() const;

    CSequenceDataPool* GetPool() const { return m_pPool; }
    CParameters* GetParameters() const { return m_pParameters; }
    CSearchExpertBase* GetSearchExpert() const { return m_pSearchExpert; }
    DWORD GetDeferredTaskCode() const { return m_deferredTaskCode; }
    // The task (not owned) runs once when the timer code reaches the document.
    void SetDeferredTask(CDeferredTask* task, DWORD code) {
        m_pDeferredTask = task;
        m_deferredTaskCode = code;
    }
    // The multiplexing's pairs and the settings their annealing temperatures were
    // worked out under; both saved with the document.
    CPrimerPairArray& GetMultiplexedPairs() { return m_multiplexedPairs; }
    PairSnapshot& GetMultiplexedPairSnapshot() { return m_multiplexedPairSnapshot; }
    // The restriction-site results, owned; a replaced one is deleted.
    CRestrictionSitesIOBuffer* GetRestrictionResult() const { return m_pRestrictionResult; }
    CRestrictionSitesProtIOBuffer* GetProteinRestrictionResult() const { return m_pProteinRestrictionResult; }
    void SetRestrictionResult(CRestrictionSitesIOBuffer* result);
    void SetProteinRestrictionResult(CRestrictionSitesProtIOBuffer* result);
    // A new enzyme file for [RestrEnzDB]: the own setting, then the change rule of its
    // group (NOTIFY_ENZYME_DATABASE).
    void SetEnzymeDatabase(const CString& path);
    BYTE m_rangesDialogOpen = 0;
    BYTE m_parametersSheetOpen = 0;

    const CString& GetCodonTableName() const { return m_codonTableName; }
    const CodonRanks& GetCodonRanks() const { return m_codonRanks; }
    const PreferredCodons& GetPreferredCodons() const { return m_preferredCodons; }
    const CodonCounts& GetCodonCounts() const { return m_codonCounts; }
    BYTE GetReverseTranslationMethod() const { return m_rtMethod; }

protected:
    // Parses the archive's file into the pending sequence (the leaf classes).
    virtual void ReadSequenceFile(CTextScanner& scanner);
    // The document's own reverse-translation data made ready for its method.
    void PrepareReverseTranslationData();

    // A change of a group of the own settings: the global copy under [SavePrefs] with
    // its groups marked, then (sub-code not 0) NOTIFY_PARAMS_CHANGED unless
    // [ApplyToCurrent]. Only the global flags decide.
    void ApplyChangeRule(DWORD subCode, std::initializer_list<int> groups,
                         const std::function<void(CParameters& global)>& toGlobal);
    void NotifyViewers(UINT code, void* first, LONG second);
    // The global settings, or the defaults when the program has none.
    static const CParameters* GetGlobalOrDefaultSettings();

private:
    bool UpperSet() const;
    bool LowerSet() const;
    // The current tarnu is short enough for the duplex and hairpin windows.
    bool TarnuFitsWindows() const;
    bool IsRuleMet(int rule) const;
    void RunStartupCommand(UINT id);
    // The start-up graphs the list opened share the MDI area, unless stored elsewhere.
    void TileStartupGraphs(const std::vector<ViewerType>& openBefore);
    int DefaultCopyTarget() const;
    void UpdateWindowCommand(UINT id, int rule, ViewerType type, CCmdUI* ui);
    void OnTableR1();
    void OnTableR2();
    void OnTableR3();
    void OnRtLathe();
    void OnRtInosine();
    void OnRtDegenerate();
    void OnRtCodonTable();
    void OnFileSave();
    void OnFileSaveAs();
    void OnUpdateEnabled(CCmdUI* ui);
    void OnUpdateSaveUpper(CCmdUI* ui);
    void OnUpdateSaveLower(CCmdUI* ui);
    void OnUpdateSaveMemoryTable(CCmdUI* ui);
    void OnUpdateRevert(CCmdUI* ui);
    void OnUpdateAllChecked(CCmdUI* ui);
    void OnUpdateRestoreUpper(CCmdUI* ui);
    void OnUpdateRestoreLower(CCmdUI* ui);
    void OnUpdateShortTarnu(CCmdUI* ui);
    void OnUpdateCopyTables(CCmdUI* ui);
    void OnUpdateDeleteTable(CCmdUI* ui);
    void OnUpdateTableR1(CCmdUI* ui);
    void OnUpdateTableR2(CCmdUI* ui);
    void OnUpdateTableR3(CCmdUI* ui);
    void OnUpdateDnaRna(CCmdUI* ui);
    void OnUpdateRtLathe(CCmdUI* ui);
    void OnUpdateRtInosine(CCmdUI* ui);
    void OnUpdateRtDegenerate(CCmdUI* ui);
    void OnUpdateRtCodonTable(CCmdUI* ui);
    void OnUpdateFrequency(CCmdUI* ui);
    void OnStringPlus();
    void OnStringMinus();
    // After a quick search: the current table told and shown, or the search failed.
    void ShowQuickSearchResult();
    void OnUpdateQuickSearch(CCmdUI* ui);
    void OnUpdateHairpinStems(CCmdUI* ui);
    void OnSearchParametersCommand();
    void OnUpdateSearchPrimers(CCmdUI* ui);
    // A file list the search dialog left: it replaces the settings' one when it is
    // another list or the old one lost files.
    void TakeSearchFileList(CFileList* CParameters::*member, CFileList* returned, bool dropped);

    void NotifyPrimerChanged(char which);
    // Product composition counted again with the unknown part, or cleared when a
    // primer is missing.
    void RecountProductOrClear();
    int AskUnknownPartGC(char label) const;
    // tableEntry: the option's setting for the viewer's type, or null.
    void SetGraphOption(const void* tableEntry, BYTE value, BOOL toggle, UINT code, CDocViewer* viewer);
    void CopyReverseTranslationToGlobal(CParameters& global) const;
    void OnRestoreUpperPrimer();
    void OnRestoreLowerPrimer();
    void OnSelectUpperPrimer();
    void OnSelectLowerPrimer();

    // Opens the file and reads it through Serialize; FALSE after the failure was shown.
    BOOL ReadFile(const char* path);
    // A nucleic-acid document saved as protein goes to the protein template, and the
    // other way; its windows change their icon.
    void MoveToTemplateOfKind(DWORD kind);
    // The pool, the settings and the search, in this order.
    void DeleteOwnedData();
    // The letters were replaced: results that point into them go.
    void DropLetterResults();

    CSequenceDataPool* m_pPool = nullptr;
    CParameters* m_pParameters = nullptr;
    CSearchExpertBase* m_pSearchExpert = nullptr;
    CDeferredTask* m_pDeferredTask = nullptr;
    DWORD m_deferredTaskCode = 0;
    PairSnapshot m_multiplexedPairSnapshot;
    CPrimerPairArray m_multiplexedPairs;
    CRestrictionSitesIOBuffer* m_pRestrictionResult = nullptr;
    CRestrictionSitesProtIOBuffer* m_pProteinRestrictionResult = nullptr;
    CString m_codonTableName;
    CodonRanks m_codonRanks{};
    PreferredCodons m_preferredCodons{};
    CodonCounts m_codonCounts{};
    BYTE m_rtMethod = 0;
};

class CNucleicAcidDoc : public CSequenceDoc {
    DECLARE_DYNCREATE(CNucleicAcidDoc)
protected:
    void ReadSequenceFile(CTextScanner& scanner) override;
};

class CProteinDoc : public CSequenceDoc {
    DECLARE_DYNCREATE(CProteinDoc)
protected:
    void ReadSequenceFile(CTextScanner& scanner) override;
};
