#pragma once
// The composition of a strand and what follows from it: Td and Tm by the classical
// formulas, A260/A280, molar masses, the salt and formamide table and the Tm with
// mismatches. Temperatures at 1 M monovalent salt unless a salt is named.
#include "chemistry/strands/strand_properties.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CSequenceDataPool;

struct SaltFormamideRow {
    short m_salt = 0;         // mM
    float m_sscStrength = 0;  // multiples of SSC
    float m_tmDecrement = 0;  // fall of Tm from 1000 mM to this salt
    float m_tm0 = 0;          // at 0 % formamide
    float m_tm10 = 0;
    float m_tm50 = 0;
};

inline constexpr int kSaltFormamideRows = 7;
inline constexpr int kMismatchRows = 6;

struct CompositionAnalysis {
    // 'U', 'L', 'C', 'S' or 'P' by the viewer type; 0 for any other.
    static char KeyOfType(short type);

    // The counts of the key's strand; false when the key names no strand.
    bool Prepare(const CSequenceDataPool& pool);
    void Compute(const CSequenceDataPool& pool);
    // The report after its title block: header, Tm section and the tables.
    void WriteReport(CString& out, const CSequenceDataPool& pool) const;

    DWORD Total() const { return m_counts.m_count[CompositionCounts::kTotal]; }
    bool HasTd() const { return m_td < 1000.0f; }
    bool HasWallace() const { return Total() < 50; }
    // Every value divides by the letter total: without letters none is shown.
    bool HasValues() const { return Total() > 0; }
    // Letters A to Z with a count.
    int LetterRows() const;

    // The Tm section's lines: label, value text, note; group 1 to 3.
    struct TmLine {
        int group;
        CString label;
        CString value;
        CString note;
    };
    int TmLines(TmLine* lines) const;

    void WriteTmSection(CString& out) const;
    void WriteCompositionTable(CString& out) const;
    void WriteSaltFormamideTable(CString& out) const;
    void WriteMismatchTable(CString& out) const;

    char m_key = 0;
    BYTE m_rna = 0;
    CompositionCounts m_counts;
    LONG m_wallaceTm = 0;
    float m_td = 1000.0f;
    float m_tm = 0;
    float m_tmOtherType = 0;
    float m_tmHybrid = 0;
    float m_a260a280 = 0;
    float m_mr = 0;
    float m_mrDouble = 0;  // thousands of g/mol
    float m_microgramsPerOD = 0;
    float m_mismatchTm[kMismatchRows] = {};
    SaltFormamideRow m_saltTable[kSaltFormamideRows];
};

// The salt-table titles; the report's first letter becomes 'R' for RNA.
inline constexpr const char* kSaltTableTitle =
    "DNA Melting Temperature in Various\nSalt and Formamide Concentrations [\xC2\xB0"
    "C]";
inline constexpr const char* kMismatchTableTitle =
    "Approximate Tm of the mismatched tarnu\nMismatch Tm = Td - 1.2(% mismatch)\xC2\xB0";
// Decimals of an SSC strength: as many as its first significant digit needs.
int SscDecimals(float strength);
// The text centred in width columns: (width - length) / 2 blanks, the text and, with
// padAfter, the rest of the width.
void AppendCentered(CString& out, const char* text, int width, bool padAfter = true);
