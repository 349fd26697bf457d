/*
 * Writes and reads the statistics and the condition summary of a search as fixed-size blocks. The
 * summary nests one strand block for each strand and delegates to their own Write and Read, so the
 * strand layout is defined in one place. Each Read mirrors its Write, drops the zero fillers and
 * replaces the object only once all its fields have arrived.
 */
#include "chemistry/records/search_records.h"

#include "platform/core/archive.h"

void SearchStatistics::Write(CArchive& ar) const {
    // The fillers bring this line to 8 bytes; five 4-byte numbers and eleven row pairs of 8 bytes
    // make up the 116.
    ar << m_searchType << BYTE(0) << m_upperSearched << m_lowerSearched << m_searchList << WORD(0);
    ar << m_pairsAccepted << m_upperLeft << m_lowerLeft << m_upperRejected << m_lowerRejected;
    // Rows are interleaved, upper then lower, although memory holds two separate arrays. Row 2
    // therefore starts at offset 28 + 2 x 8 = 44, with its lower count at 48.
    for (int row = 0; row < kRowCount; ++row)
        ar << m_upperRejectedInRow[static_cast<std::size_t>(row)]
           << m_lowerRejectedInRow[static_cast<std::size_t>(row)];
}

void SearchStatistics::Read(CArchive& ar) {
    SearchStatistics read;
    BYTE unused8 = 0;
    WORD unused16 = 0;
    ar >> read.m_searchType >> unused8 >> read.m_upperSearched >> read.m_lowerSearched >> read.m_searchList >> unused16;
    ar >> read.m_pairsAccepted >> read.m_upperLeft >> read.m_lowerLeft >> read.m_upperRejected >> read.m_lowerRejected;
    for (int row = 0; row < kRowCount; ++row)
        ar >> read.m_upperRejectedInRow[static_cast<std::size_t>(row)] >>
            read.m_lowerRejectedInRow[static_cast<std::size_t>(row)];
    *this = read;
}

void StrandConditionBlock::Write(CArchive& ar) const {
    // The order differs from SearchConditionRecord: m_maxOK precedes m_from5, and m_homology comes
    // after both consensus values. The two forms cannot be read by each other's code.
    ar << m_seqRepeats << BYTE(0) << m_maxOK << m_from5 << m_fpEff << m_consensusEff << m_consensusHomology
       << m_homology << WORD(0) << m_frqThreshold;
    ar << m_limit << m_dimLim << m_gcClamp << m_stabLower << m_stabUpper << m_mainLower << m_mainUpper;
}

void StrandConditionBlock::Read(CArchive& ar) {
    StrandConditionBlock read;
    BYTE unused8 = 0;
    WORD unused16 = 0;
    ar >> read.m_seqRepeats >> unused8 >> read.m_maxOK >> read.m_from5 >> read.m_fpEff >> read.m_consensusEff >>
        read.m_consensusHomology >> read.m_homology >> unused16 >> read.m_frqThreshold;
    ar >> read.m_limit >> read.m_dimLim >> read.m_gcClamp >> read.m_stabLower >> read.m_stabUpper >> read.m_mainLower >>
        read.m_mainUpper;
    *this = read;
}

void SearchSummary::Write(CArchive& ar) const {
    // This part takes 40 bytes, including the filler byte and the zero reference. Two strand
    // blocks of 48 and the 8 bytes of pair limits bring the total to 144.
    ar << m_searchType << m_graphType << m_tarnuLength << m_upperStart << m_lowerStart << m_upperEnd << m_lowerEnd
       << m_productMin << m_productMax << m_maxDegeneracy << m_adjustLenTm << m_adjustLenPE << m_inverse << BYTE(0)
       << DWORD(0);
    m_upper.Write(ar);
    m_lower.Write(ar);
    ar << m_pairMaxOK << m_pairFrom5 << m_pairDimLim;
}

void SearchSummary::Read(CArchive& ar) {
    SearchSummary read;
    BYTE unused8 = 0;
    DWORD reference = 0;
    ar >> read.m_searchType >> read.m_graphType >> read.m_tarnuLength >> read.m_upperStart >> read.m_lowerStart >>
        read.m_upperEnd >> read.m_lowerEnd >> read.m_productMin >> read.m_productMax >> read.m_maxDegeneracy >>
        read.m_adjustLenTm >> read.m_adjustLenPE >> read.m_inverse >> unused8 >> reference;
    // The strand blocks are read into the temporary too, so a failure in the lower one leaves the
    // current upper one unchanged.
    read.m_upper.Read(ar);
    read.m_lower.Read(ar);
    ar >> read.m_pairMaxOK >> read.m_pairFrom5 >> read.m_pairDimLim;
    *this = read;
}
