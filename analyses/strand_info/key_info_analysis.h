#pragma once
// The values of one strand that the key information windows show, and their
// report block.
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CReportWriter;
class CSequenceDataPool;

struct KeyInfoRecord {
    const char* m_letters = nullptr;          // not owned
    const CString* m_sequenceName = nullptr;  // not owned
    short m_length = 0;
    short m_temperature = 0;  // degC
    WORD m_primingEfficiency = 0;
    // The current tarnu: its minus strand's efficiency; a primer: at its own site.
    WORD m_secondEfficiency = 0;
    LONG m_positionNumber = 0;
    float m_tm = 0;
    float m_tmRichest = 0;           // only when the degeneracy is above 1
    float m_freeEnergy = 0;          // kcal/mol, negative = stable
    float m_terminalFreeEnergy = 0;  // of the last five letters
    float m_nmolPerOD = 0;           // 1000 / extinction
    float m_microgramsPerOD = 0;     // molar mass / extinction
    float m_concentration = 0;       // pM
    float m_salt = 0;                // mM
    double m_degeneracy = 1.0;
    // A strand of fewer than five letters has no 3'-terminal value; one whose
    // extinction is not positive has no per-OD values.
    bool m_hasTerminalFreeEnergy = false;
    bool m_hasExtinction = false;

    bool IsDegenerate() const { return m_degeneracy > 1.0; }
};

// The inputs of the current tarnu from the pool and its settings; the minus strand
// text of the pool is filled when it is empty.
void PrepareCurrentTarnuRecord(KeyInfoRecord& record, CSequenceDataPool& pool);
// The inputs of the primer of the slot ('U' or 'L'); false (record untouched) when
// the slot's current record holds no letters.
bool PreparePrimerRecord(KeyInfoRecord& record, const CSequenceDataPool& pool, char slot);

// Which strand a record stands for: 'C' the current tarnu, 'U' and 'L' the primers.
// Only the Lower Primer takes its 3'-terminal value at the record's temperature;
// the others take it at 25 degC.
void ComputeKeyInfo(KeyInfoRecord& record, const CSequenceDataPool& pool, char kind);

// Per-OD values of a strand; false (both 0) when its extinction is not positive.
bool ComputePerOD(const char* letters, short length, BOOL rna, float& nmolPerOD, float& microgramsPerOD);

// The efficiency of a primer at its own site in the sequence ('*' for the places
// outside it); the Lower Primer is matched against the reverse complement of its
// site, with the arguments swapped.
WORD PrimerSiteEfficiency(const CSequenceDataPool& pool, const KeyInfoRecord& record, char kind);

// The report block of one strand, kind 'C', 'U' or 'L'; no line break at the end.
void WriteTarnuInfoBlock(CString& out, char kind, const KeyInfoRecord* record);
void WriteTarnuInfoBlock(CReportWriter& writer, char kind, const KeyInfoRecord* record);

// The block heading: "Current Tarnu (+ strand)", "name:120U20 Upper Primer", ...
CString KeyInfoHeading(char kind, const KeyInfoRecord& record);
// "%.0f" up to 10000, else the exponent form of the format.
CString DegeneracyText(double degeneracy, bool report);
// The priming efficiency: "%d" for the current tarnu, "second/first" for a primer.
CString EfficiencyText(char kind, const KeyInfoRecord& record);

// The text followed by blanks up to the column (none when it reaches it); columns
// count characters.
void AppendPadded(CString& out, const char* text, int column);
