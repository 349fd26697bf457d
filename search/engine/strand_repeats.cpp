#include "search/engine/strand_repeats.h"

bool HasRunsOrRepeats(const char* s, int length, int seqRepeats) {
    int run = 0;
    for (int k = 1; k < length; ++k) {
        run = s[k] == s[k - 1] ? run + 1 : 0;
        if (seqRepeats > 0 && run >= seqRepeats)
            return true;
    }
    if (length < 8)
        return false;
    for (int k = 0; k + 8 <= length; ++k) {
        bool repeat = true;
        for (int j = 2; j < 8 && repeat; ++j)
            repeat = s[k + j] == s[k + j - 2];
        if (repeat)
            return true;
    }
    return false;
}

// Along the letters first .. last + length - 1: the places p that start a run of more
// than seqRepeats letters (each of p .. p + seqRepeats - 1 equal to the next letter),
// and those that start eight letters of a repeated unit (each of p .. p + 5 equal to
// the letter two on); a tarnu at start holds a run when one starts at start .. start +
// length - 1 - seqRepeats, and a repeat when one starts at start .. start + length - 8.
CRepeatMarks::CRepeatMarks(const char* letters, LONG first, LONG last, int length, int seqRepeats)
    : m_marks(last >= first ? last + length : 0) {
    if (last < first)
        return;
    const LONG end = last + length;
    if (seqRepeats > 0 && seqRepeats < length) {
        m_marks.Mark(first, end - 2, [&](LONG p) { return letters[p + 1] == letters[p]; });
        m_marks.AllOf(seqRepeats);
        m_marks.AnyOf(length - seqRepeats);
    }
    if (length >= 8) {
        CPlaceBits units(end);
        units.Mark(first, end - 3, [&](LONG p) { return letters[p + 2] == letters[p]; });
        units.AllOf(6);
        units.AnyOf(length - 7);
        m_marks.Or(units);
    }
    m_marks.KeepOnly(first, last);
}
