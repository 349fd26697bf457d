#pragma once
// The computational state of one sequence document: the letters with their DNA/RNA
// flag, name and numbering, the current tarnu, the compositions of the sequence and of
// the PCR product, the score tables of the graphs and the Upper and Lower Primer
// slots. The tables and slots read the sequence back through CSequenceSource.
#include <cstdint>
#include <memory>

#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/score_table.h"
#include "chemistry/sequence/sequence_source.h"
#include "chemistry/strands/strand_properties.h"
#include "platform/core/cstring.h"
#include "platform/core/object.h"

class CArchive;
class CParameters;
class CTextScanner;

// The hand-over of a parsed sequence from the file reader to the next pool that is
// built (one for the program).
struct PendingSequence {
    CString m_fileName;          // without its folder
    CString m_name;              // the accession, or empty
    char* m_sequence = nullptr;  // new[]; the pool takes it over
    LONG m_length = 0;
    LONG m_firstNumber = 1;

    // Empty names, no letters (a buffer nobody took is freed), length 0, first number 1.
    void Reset();
};
PendingSequence& ThePendingSequence();

class CSequenceDataPool : public CObject, public CSequenceSource {
    DECLARE_SERIAL(CSequenceDataPool)

public:
    // The tarnu length stays within a sequence of this many letters and the 16 bits
    // it is stored in.
    static constexpr std::int16_t kMaxTarnuLength = 32767;
    // Tm windows longer than this are shown as GC%.
    static constexpr std::int16_t kMaxTmWindow = 50;
    // Primer labels name the slots by these letters.
    static constexpr char kUpper = 'U';
    static constexpr char kLower = 'L';

    // Dynamic creation: no settings and no sequence.
    CSequenceDataPool();
    // Takes the pending sequence over (the name by accession, else the file name
    // without its extension, else "New"), with the tarnu length of the settings
    // (not owned) and both primer slots, and builds the tables.
    explicit CSequenceDataPool(CParameters* parameters);
    ~CSequenceDataPool() override;
    CSequenceDataPool(const CSequenceDataPool&) = delete;
    CSequenceDataPool& operator=(const CSequenceDataPool&) = delete;

    // Takes the scanner's letters over (the scanner then holds none); named by the
    // accession, else by the file name without its extension.
    void SetSequenceFromScanner(CTextScanner& scanner);
    // Takes the letters (new[], NUL-terminated, length of them) over and rebuilds
    // everything; a frequency table is rebuilt when there was one. The current
    // position stays inside the new sequence.
    void SetSequence(char* letters, LONG length, LONG firstNumber, const CString& name);
    // An edited sequence: as SetSequence, keeping the name.
    void ReplaceSequence(char* letters, LONG length, LONG firstNumber);

    // Composition, the DNA/RNA flag (RNA when the sequence holds a U), the tables and an
    // empty minus-strand text.
    void CountAndBuildTables(BOOL withFrequency);
    // The main table by the settings' [Graph], and the pentamer and frequency tables
    // when asked.
    void BuildScoreTables(BOOL withFrequency, BOOL withPentamer);
    // The frequency table of the settings' k-mer table (none without one).
    void BuildFrequencyTable();
    // After the settings changed their k-mer table.
    void DropFrequencyTable() { m_frequencyTable.reset(); }

    // Recomputes the main table as the kind (0 stability, 1 Tm, 2 GC%, 3 degeneracy);
    // a Tm of a tarnu longer than 50 becomes GC%. The kind shown is written back to
    // kind and to the settings' [Graph].
    void SetGraphType(BYTE& kind);
    // Rebuilds the main table for the new length, keeping its relative thresholds,
    // and keeps the current tarnu inside the sequence.
    void SetTarnuLength(std::int16_t length);
    // After a change of [DegrC], of the salt or of the concentration.
    void RecomputeStabilityGraph();
    void RecomputeTmGraph();
    // T becomes U or U becomes T, and everything that depends on it is recomputed
    // (not the frequency table).
    void ToggleDnaRna();
    void ClearPrimers();
    // The product composition between the two current primers; unchanged unless both
    // are set.
    void RecountProduct();
    // "name" separator number of the slot's position, "U" or "L", length.
    void FormatPrimerName(CString& text, char slot, char separator) const;

    // A load reads the whole form first and takes it over only when every field
    // fits; otherwise it throws CArchiveException and the pool stays as it was.
    void Serialize(CArchive& ar) override;

    // CSequenceSource
    const char* GetSequence() const override { return m_sequence ? m_sequence.get() : ""; }
    LONG GetSequenceLength() const override { return m_sequenceLength; }
    BYTE GetRna() const override { return m_rna; }
    float GetConcentrationTerm() const override;
    float GetSaltCorrection() const override;
    const CFrqTable* GetFrqTable() const override;
    const CScoreTable* GetPentamerTable() const override { return m_pentamerTable.get(); }
    // The search engine sets and restores the pentamer thresholds.
    CScoreTable* GetPentamerTable() { return m_pentamerTable.get(); }

    CParameters* GetParameters() const { return m_parameters; }
    std::int16_t GetTarnuLength() const { return m_tarnuLength; }
    CScoreTable* GetMainTable() const { return m_mainTable.get(); }
    CScoreTable* GetFrequencyTable() const { return m_frequencyTable.get(); }
    CSavedTarnu* GetUpper() const { return m_upper.get(); }
    CSavedTarnu* GetLower() const { return m_lower.get(); }
    // The slot of 'U' or 'L' (the lower one for any other letter).
    CSavedTarnu* GetSlot(char slot) const { return slot == kUpper ? GetUpper() : GetLower(); }
    // Tarnu length + 1 bytes for the reverse complement of the current tarnu; a
    // reader that finds it empty fills it.
    char* GetMinusStrand() { return m_minusStrand.get(); }
    void EmptyMinusStrand() { m_minusStrand[0] = '\0'; }

    BYTE m_readingFrame = 0;
    LONG m_unknownPartLength = 0;
    LONG m_unknownPartGC = 0;
    LONG m_firstNumber = 1;
    LONG m_currentPosition = 0;
    CString m_name;
    CompositionCounts m_composition;
    CompositionCounts m_productComposition;

private:
    // The tarnu length limited to the sequence, and the current position to the last
    // window start.
    void LimitTarnu();
    void AllocateMinusStrand();
    // Computes the main table as the kind with the input it needs. Returns the kind
    // computed.
    std::int16_t ComputeMainTable(std::int16_t kind);
    // The kind of the settings' [Graph] for the current tarnu length.
    std::int16_t MainKindFor(int graph) const;
    // Stability at 25 degC, derived from the letters when read.
    void ComputePentamerTable();
    void InstallSequence(char* letters, LONG length, LONG firstNumber);
    std::int16_t Temperature() const;

    CParameters* m_parameters = nullptr;
    BYTE m_rna = 0;
    std::unique_ptr<char[]> m_sequence;
    std::unique_ptr<char[]> m_minusStrand;
    std::int16_t m_tarnuLength = 0;
    LONG m_sequenceLength = 0;
    std::unique_ptr<CScoreTable> m_mainTable;
    std::unique_ptr<CScoreTable> m_pentamerTable;
    std::unique_ptr<CScoreTable> m_frequencyTable;
    std::unique_ptr<CSavedTarnu> m_upper;
    std::unique_ptr<CSavedTarnu> m_lower;
};
