#pragma once
// What a hairpin window computes and reports: every hairpin stem of one strand, most
// stable first, each with its header and its folded picture.
#include "app/viewers/viewer_types.h"
#include "chemistry/strands/hairpins.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CSequenceDataPool;

struct HairpinAnalysis {
    explicit HairpinAnalysis(ViewerType type) : m_type(type) {}

    // The strand of the type (VT_HAIRPIN_UPPER, _LOWER or _CURRENT) and the numbering.
    void Prepare(const CSequenceDataPool& pool);
    // Lists the stems at [DegrC] and sorts them, most stable first; equally stable
    // stems keep the order the search found them in.
    void Compute(const CSequenceDataPool& pool);

    // "1. Duplex length = 4 bp; DG = -2.1 kcal/mol; loop 6 nucleotides".
    CString StemHeader(int index) const;
    // The display number of a strand index: within the primer from its 5' end, or in
    // the sequence for the current tarnu.
    LONG PositionOf(LONG index) const;
    // The numbers of each arm's two ends, in the order its letters are shown: the
    // 5' arm left to right on the top line, the 3' arm from its 3' end on the bottom.
    CString TopArmLabel(int index) const;
    CString BottomArmLabel(int index) const;
    // Characters of the position column: the widest arm label of the listing and two
    // blanks, so every picture of the listing starts in the same column.
    int PositionColumnWidth() const;
    // The picture: the arm labels in the position column, then the folded strand; no
    // line break after it.
    void WriteStemPicture(CString& out, int index, int column) const;

    // Everything after the title block.
    void WriteReport(CString& out) const;

    ViewerType m_type;
    HairpinStemRecord m_stems[kMaxHairpinStems];
    const char* m_strand = nullptr;
    LONG m_offset = 1;
    LONG m_firstNumber = 1;
    short m_length = 0;
    short m_count = 0;
    short m_minStem = 3;
};

// Saved work may hold any number; the window offers 2 and 3 only.
short HeldMinimumStem(long stored);
