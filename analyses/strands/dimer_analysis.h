#pragma once
// What a duplex window computes and reports: the most stable dimers reaching a 3'
// end, the most stable dimer overall and, for a single strand, its best hairpin stem.
#include "app/viewers/viewer_types.h"
#include "chemistry/strands/dimers.h"
#include "chemistry/strands/hairpins.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CSequenceDataPool;

// Block kinds: the dimer at the 3' end of strand 1, at the 3' end of strand 2, overall.
inline constexpr int kDimerAtEnd1 = 1;
inline constexpr int kDimerAtEnd2 = 2;
inline constexpr int kDimerOverall = 3;

struct DimerAnalysis {
    // One dimer block: the record whose numbers the title shows, and the result and
    // kind whose record the diagram aligns.
    struct Block {
        int m_kind = 0;
        const DuplexRecord* m_title = nullptr;
        const DimerSearchResult* m_result = nullptr;
        int m_diagramKind = 0;
    };

    explicit DimerAnalysis(ViewerType type) : m_type(type) {}

    // The strands of the type (VT_DUPLEX_UPPER .. VT_DUPLEX_UPPER_LOWER); for the
    // current tarnu the pool's minus strand, filled first when it is empty.
    void Prepare(CSequenceDataPool& pool);
    // Dimers at [DegrC] and, but for the Upper/Lower pair, the best hairpin stem.
    void Compute(const CSequenceDataPool& pool);

    // The blocks in window and report order (2 or 3).
    int GetBlocks(Block blocks[3]) const;
    // "The most stable 3'-dimer: 4 bp, -3.1 kcal/mol" and its relatives.
    CString BlockTitle(const Block& block) const;
    // "Hairpin: DG = ... kcal/mol, Loop = ... nt[, Tm = ... °C]".
    CString HairpinTitle() const;
    bool HasStem() const { return m_stems[0].m_length > 0; }
    bool HasHairpin() const { return m_type != VT_DUPLEX_UPPER_LOWER; }
    // The header key of the type: 'U', 'L', 'C' or 'B'.
    char HeaderKey() const;

    // Everything after the title block.
    void WriteReport(CString& out, const CSequenceDataPool& pool) const;

    ViewerType m_type;
    DimerSearchResult m_resultA;
    DimerSearchResult m_resultB;
    HairpinStemRecord m_stems[3];
    WORD m_minStem = 3;
    short m_loop = 0;
    short m_hairpinTm = 0;  // degC; negative: not shown
    float m_hairpinDG = 0;  // kcal/mol
};

// The record of the result by kind.
const DuplexRecord& DimerRecordOfKind(const DimerSearchResult& result, int kind);
// Column shift of strand 2 (written from its 3' end) against strand 1.
int DimerOffset(const DimerSearchResult& result, const DuplexRecord& record);
// The three aligned lines of the kind's dimer: '|' for the run, ':' for other
// complementary pairs; no line break after the third.
void WriteDimerDiagram(CString& out, const DimerSearchResult& result, int kind, BOOL rna);
