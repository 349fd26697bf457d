#pragma once
// The runs-and-repeats step of the strand chain: a tarnu is out when it holds more
// than seqRepeats equal letters in a row (seqRepeats 0: any run is allowed), or, for
// tarnus of 8 letters or more, four repeats of a two-letter unit.
#include <vector>

#include "platform/core/types.h"

// The tarnu of length letters at text.
bool HasRunsOrRepeats(const char* text, int length, int seqRepeats);

// HasRunsOrRepeats for every tarnu starting first .. last, read along the letters once
// instead of tarnu by tarnu; the letters from first to last + length - 1 must be there.
class CRepeatMarks {
public:
    CRepeatMarks(const char* letters, LONG first, LONG last, int length, int seqRepeats);
    bool Has(LONG start) const;

private:
    LONG m_first;
    LONG m_end;
    int m_length;
    int m_seqRepeats;
    // For each place from first on, the first place at or after it that ends a run of
    // more than seqRepeats letters, and that starts eight letters of a repeated unit;
    // m_end when there is none.
    std::vector<LONG> m_nextRun;
    std::vector<LONG> m_nextRepeat;
};
