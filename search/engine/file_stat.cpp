/*
 * Sorts the values found in one other file into a histogram per strand and carries the whole
 * record to and from an archive. For the four kinds, each class number that BinIndex gives lies
 * below BinCount, which sizes both histograms. The object does not keep its kind, so AddValue
 * needs the same kind the constructor got. Serialize reads the fields in the order it writes them.
 */
#include "search/engine/file_stat.h"

#include <algorithm>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

IMPLEMENT_SERIAL(CFileStat, CObject, 0)

CFileStat::CFileStat(const CString& fileName, int kind)
    : m_fileName(fileName),
      m_bins(static_cast<std::int16_t>(BinCount(kind))),
      m_histogramPlus(static_cast<std::size_t>(m_bins)),
      m_histogramMinus(static_cast<std::size_t>(m_bins)) {}

int CFileStat::BinCount(int kind) {
    switch (kind) {
        case FILESTAT_FALSE_PRIMING: return 24;
        case FILESTAT_FALSE_PRIMING_PROBES:
        case FILESTAT_CONSENSUS_PROBES: return 13;
        case FILESTAT_CONSENSUS: return 34;
        default: return 0;
    }
}

// The upper edges are inclusive and the divisions drop the remainder. For false priming, 150 is
// the last value of class 4 (1 + 99 / 25), 151 the first of class 5, and 175 falls in class 7 (5 +
// 24 / 10).
int CFileStat::BinIndex(LONG value, int kind) {
    switch (kind) {
        case FILESTAT_FALSE_PRIMING:
            if (value <= 50)
                return 0;
            if (value <= 150)
                return 1 + (value - 51) / 25;
            if (value <= 300)
                return 5 + (value - 151) / 10;
            if (value <= 400)
                return 20 + (value - 301) / 50;
            return value <= 500 ? 22 : 23;
        case FILESTAT_FALSE_PRIMING_PROBES:
        case FILESTAT_CONSENSUS_PROBES:
            if (value <= 10)
                return 0;
            if (value <= 70)
                return 1 + (value - 11) / 10;
            // 95 gives 7 + 24 / 5 = 11, and 96 to 100 give 12, the class that also takes
            // everything above 100.
            return value <= 100 ? 7 + (value - 71) / 5 : 12;
        case FILESTAT_CONSENSUS:
            if (value <= 250)
                return 0;
            if (value <= 560)
                return 1 + (value - 251) / 10;
            return value <= 600 ? 32 : 33;
        default: return 0;
    }
}

void CFileStat::AddValue(LONG value, int kind, bool plusStrand) {
    std::vector<DWORD>& histogram = plusStrand ? m_histogramPlus : m_histogramMinus;
    // An object of no kind has no classes, and size() - 1 below would wrap round.
    if (histogram.empty())
        return;
    // A kind with more classes than the histogram counts in the last class instead of writing past
    // the end.
    const std::size_t index =
        std::min<std::size_t>(static_cast<std::size_t>(BinIndex(value, kind)), histogram.size() - 1);
    ++histogram[index];
}

// The strand's tested count stays as it is.
void CFileStat::ClearHistogram(bool plusStrand) {
    std::vector<DWORD>& histogram = plusStrand ? m_histogramPlus : m_histogramMinus;
    std::fill(histogram.begin(), histogram.end(), 0);
    (plusStrand ? m_rejectedPlus : m_rejectedMinus) = 0;
}

void CFileStat::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_fileName << static_cast<WORD>(m_bins) << m_testedPlus << m_rejectedPlus << m_testedMinus
           << m_rejectedMinus;
        // Exactly m_bins values are written, with 0 for classes a vector lacks, because the reader
        // takes its number of values from the bin count.
        for (std::int16_t i = 0; i < m_bins; ++i)
            ar << (static_cast<std::size_t>(i) < m_histogramPlus.size() ? m_histogramPlus[static_cast<std::size_t>(i)]
                                                                        : DWORD(0));
        for (std::int16_t i = 0; i < m_bins; ++i)
            ar << (static_cast<std::size_t>(i) < m_histogramMinus.size() ? m_histogramMinus[static_cast<std::size_t>(i)]
                                                                         : DWORD(0));
        return;
    }
    // Everything is read into locals first, so an exception on the way leaves the members
    // untouched.
    CString name;
    WORD bins = 0;
    DWORD counts[4] = {};
    ar >> name >> bins;
    if (bins != 13 && bins != 24 && bins != 34)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    for (DWORD& count : counts)
        ar >> count;
    // Two histograms of four-byte counts take 8 bytes a class, 192 for 24 classes.
    if (ar.Remaining() < std::uint64_t(bins) * 8)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    std::vector<DWORD> plus(bins), minus(bins);
    for (DWORD& value : plus)
        ar >> value;
    for (DWORD& value : minus)
        ar >> value;
    m_fileName = name;
    m_bins = static_cast<std::int16_t>(bins);
    m_testedPlus = counts[0];
    m_rejectedPlus = counts[1];
    m_testedMinus = counts[2];
    m_rejectedMinus = counts[3];
    m_histogramPlus = std::move(plus);
    m_histogramMinus = std::move(minus);
}
