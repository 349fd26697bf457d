#pragma once
// The runs-and-repeats step of the strand chain: a tarnu is out when it holds more
// than seqRepeats equal letters in a row (seqRepeats 0: any run is allowed), or, for
// tarnus of 8 letters or more, four repeats of a two-letter unit.
#include "platform/core/types.h"
#include "search/engine/place_bits.h"

// The tarnu of length letters at text.
bool HasRunsOrRepeats(const char* text, int length, int seqRepeats);

// HasRunsOrRepeats for every tarnu starting first .. last, read along the letters once
// instead of tarnu by tarnu; the letters from first to last + length - 1 must be there.
class CRepeatMarks {
public:
    CRepeatMarks(const char* letters, LONG first, LONG last, int length, int seqRepeats);
    bool Has(LONG start) const { return m_marks.Test(start); }
    // The starts that Has.
    const CPlaceBits& Marks() const { return m_marks; }

private:
    CPlaceBits m_marks;
};
