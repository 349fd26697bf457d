#pragma once
// The statistics of one other file of a multi-file search (false priming elsewhere or
// consensus): candidates tested and rejected per strand, and a histogram of the
// efficiency or homology values found, in the classes of the histogram's kind.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

enum FileStatKind : int {
    FILESTAT_FALSE_PRIMING = 0,         // efficiency, primers
    FILESTAT_FALSE_PRIMING_PROBES = 1,  // homology %, probes
    FILESTAT_CONSENSUS = 2,             // efficiency, primers
    FILESTAT_CONSENSUS_PROBES = 3,      // homology %, probes
};

class CFileStat : public CObject {
    DECLARE_SERIAL(CFileStat)
public:
    CFileStat() = default;
    // Both histograms with the classes of the kind, all counts 0.
    CFileStat(const CString& fileName, int kind);

    // Number of classes of a kind (24, 13, 34, 13); 0 for no kind.
    static int BinCount(int kind);
    // The class of a value: below the first edge class 0, above the last range the
    // last class.
    static int BinIndex(LONG value, int kind);

    void AddValue(LONG value, int kind, bool plusStrand);
    // Zeroes the strand's histogram and its rejected count.
    void ClearHistogram(bool plusStrand);

    // Name, u16 bins, u32 tested +, rejected +, tested -, rejected -, both histograms.
    // A bin count that no kind has, or more than the archive holds, throws
    // CArchiveException and leaves the object as it was.
    void Serialize(CArchive& ar) override;

    CString m_fileName;
    std::int16_t m_bins = 0;
    DWORD m_testedPlus = 0;
    DWORD m_rejectedPlus = 0;
    std::vector<DWORD> m_histogramPlus;
    DWORD m_testedMinus = 0;
    DWORD m_rejectedMinus = 0;
    std::vector<DWORD> m_histogramMinus;
};
