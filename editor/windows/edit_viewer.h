#pragma once
// The viewer of the sequence editor's windows (the entire sequence, the Upper and the
// Lower Primer, a new document's sequence) and of three report-only listings (nucleic
// acid, protein, both). It owns the edit engine of its window, keeps what goes back to
// the document on Accept (the text, a position number, the reading frame, the
// reverse-translation data), computes the information panel's values over the text
// the view hands it, and writes the editor's listings.
#include <cstdint>

#include "app/viewers/doc_viewer.h"
#include "chemistry/common/deletable.h"
#include "chemistry/strands/genetic_code.h"
#include "chemistry/strands/hairpins.h"
#include "platform/core/cstring.h"

class CEditEngine;
class CWnd;
class CSavedTarnu;
class CSequenceDataPool;
class CSequenceDoc;

class CEditViewer : public CDocViewer, public CDeletable {
    DECLARE_DYNCREATE(CEditViewer)
public:
    CEditViewer();
    CEditViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);
    // Deletes the engine when it owns it (flags 0), and the analysed text.
    ~CEditViewer() override;

    // After the empty base part: the engine as an object, the codon data, the
    // positions and the modes. A record that does not fit throws CArchiveException and
    // leaves the viewer as it was.
    void Serialize(CArchive& ar) override;
    void Prepare() override;
    void Compute() override;
    void UpdateTitle() override;
    void Report(CReportWriter& writer) override;
    void InitFromDoc() override;
    void OnNotify(UINT code, void* record) override;

    // Takes ownership of the NUL-terminated letters, computes, then 1055 to the window.
    void SetText(char* letters);
    // Hands the edits to the document; a primer of more than 200 letters is refused
    // with the length message and nothing changes.
    void Accept();
    // Drops the edits: the engine goes, the accepted frame and method come back.
    void Revert();
    // The position number of the index in the main window's status bar (none: empty).
    void ShowPosition(BOOL hasPosition, LONG index);

    // The letters of a line of columns characters in groups of the given size (0: none).
    static int LettersPerLine(int columns, int group);
    // count letters (or residues of codons) of the source with a blank after every
    // group-th one but the last written; an incomplete last codon gives one residue.
    static void FormatLine(CString& out, const char* source, int count, int group, BOOL translate);

    CEditEngine* GetEngine() const { return m_pEngine; }
    std::int16_t GetGroup() const { return m_group; }
    void SetGroup(std::int16_t group) { m_group = group; }
    BYTE GetReadingFrame() const { return m_readingFrame; }
    void SetReadingFrame(BYTE frame) { m_readingFrame = static_cast<BYTE>(frame % 3); }
    BYTE GetMethod() const { return m_method; }
    void SetMethod(BYTE method) { m_method = method; }
    void SetReverseTranslationChanged() { m_reverseTranslationChanged = 1; }
    BYTE IsNucleicMode() const { return m_nucleicMode; }
    void SetNucleicMode(BYTE nucleic) { m_nucleicMode = nucleic; }
    BYTE IsFullScreenMode() const { return m_fullScreenMode; }
    void SetFullScreenMode(BYTE full) { m_fullScreenMode = full; }
    BYTE IsTextPresent() const { return m_textPresent; }
    void SetStrandsSwapped(BYTE swapped) { m_strandsSwapped = swapped; }
    BYTE GetRna() const { return m_rna; }
    LONG GetEditedPosition() const { return m_editedPosition; }
    void SetEditedPosition(LONG number) { m_editedPosition = number; }
    LONG GetFirstNumber() const { return m_firstNumber; }
    void SetFirstNumber(LONG number) { m_firstNumber = number; }

    void SetRna(BYTE rna) { m_rna = rna; }
    // The reverse-translation method becomes the one given: Lathe takes the "Human"
    // table; the ranks, preferred codons and counts are made anew.
    void ChangeMethod(BYTE method);
    // The Codon Tables dialog on the viewer's table, counts and file; OK makes the
    // method Codon Table and the text acceptable. FALSE when cancelled.
    BOOL RunCodonTables(CWnd* parent);
    BYTE IsStrandsSwapped() const { return m_strandsSwapped; }
    // What Accept hands over besides the text: the reverse-translation data changed,
    // or the frame, the method or the edited position differ from the accepted ones.
    BOOL HasPendingSettings() const {
        return m_reverseTranslationChanged || m_readingFrame != m_savedReadingFrame || m_method != m_savedMethod ||
               m_editedPosition != m_acceptedPosition;
    }
    // The document's accepted letters, its Current Tarnu and its primer slots.
    const char* GetSequenceText() const { return m_sequenceText; }
    DWORD GetSequenceLength() const { return m_sequenceLength; }
    DWORD GetCurrentPosition() const { return m_currentPosition; }
    std::int16_t GetTarnuLength() const { return m_tarnuLength; }
    CSavedTarnu* GetUpperSlot() const { return m_upperSlot; }
    CSavedTarnu* GetLowerSlot() const { return m_lowerSlot; }
    const PreferredCodons& GetPreferredCodons() const { return m_preferredCodons; }
    const CodonCounts& GetCodonCounts() const { return m_codonCounts; }
    const CString& GetCodonTableName() const { return m_codonTableName; }

    std::int16_t GetAnalysedLength() const { return m_analysedLength; }
    // The letters the values were computed over; nullptr before any.
    const char* GetAnalysedText() const { return m_analysedText; }
    float GetTm() const { return m_tm; }
    float GetResolvedTm() const { return m_resolvedTm; }
    float GetDG() const { return m_dG; }
    float GetLoopTm() const { return m_loopTm; }
    float GetLoopDG() const { return m_loopDG; }
    double GetDegeneracy() const { return m_degeneracy; }
    const HairpinStemRecord& GetHairpin() const { return m_hairpins[0]; }
    const CodonRanks& GetCodonRanks() const { return m_codonRanks; }

private:
    CSequenceDoc* SequenceDoc() const;
    void CopyReverseTranslationData();
    void DeleteOwnEngine();
    // The letters from index on (count of them, or residues of 3 x count letters),
    // grouped, from the engine or the stored sequence text.
    void ReadLine(CString& out, LONG index, int count, int group, BOOL translate) const;
    LONG TextLength() const;
    void WriteNucleicReport(CReportWriter& writer);
    void WriteProteinReport(CReportWriter& writer);
    void WriteTranslationReport(CReportWriter& writer, int group);
    void WriteListingTitle(CReportWriter& writer, const char* title);

    CSequenceDataPool* m_pool = nullptr;
    CEditEngine* m_pEngine = nullptr;
    CSavedTarnu* m_upperSlot = nullptr;
    CSavedTarnu* m_lowerSlot = nullptr;
    HairpinStemRecord m_hairpins[3] = {};
    CString m_codonFile;
    CString m_codonTableName;
    std::int16_t m_group = 10;
    CodonCounts m_codonCounts{};
    std::int16_t m_analysedLength = 0;
    std::int16_t m_tarnuLength = 0;
    DWORD m_sequenceLength = 0;
    DWORD m_currentPosition = 0;
    LONG m_firstNumber = 1;
    LONG m_acceptedPosition = 0;
    LONG m_editedPosition = 0;
    float m_tm = 0;
    float m_resolvedTm = 0;
    float m_dG = 0;
    float m_loopTm = 0;
    float m_loopDG = 0;
    double m_degeneracy = 1.0;
    CodonRanks m_codonRanks{};
    PreferredCodons m_preferredCodons{};
    char* m_analysedText = nullptr;
    const char* m_sequenceText = nullptr;
    BYTE m_readingFrame = 0;
    BYTE m_savedReadingFrame = 0;
    BYTE m_method = 0;
    BYTE m_savedMethod = 0;
    BYTE m_rna = 0;
    BYTE m_reverseTranslationChanged = 0;
    BYTE m_nucleicMode = 1;
    BYTE m_fullScreenMode = 1;
    BYTE m_textPresent = 0;
    BYTE m_strandsSwapped = 0;
};
