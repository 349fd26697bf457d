#include "search/engine/strand_repeats.h"

#include <algorithm>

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

CRepeatMarks::CRepeatMarks(const char* letters, LONG first, LONG last, int length, int seqRepeats)
    : m_first(first), m_end(std::max(last + length, first)), m_length(length), m_seqRepeats(seqRepeats) {
    const auto places = static_cast<std::size_t>(m_end - m_first);
    m_nextRun.assign(places + 1, m_end);
    m_nextRepeat.assign(places + 1, m_end);
    // Equal neighbours ending at each place, counted from first: a tarnu starting at or
    // after first sees no more of them than that.
    std::vector<int> equal(places, 0);
    for (std::size_t p = 1; p < places; ++p)
        equal[p] = letters[m_first + p] == letters[m_first + p - 1] ? equal[p - 1] + 1 : 0;
    for (std::size_t p = places; p-- > 0;) {
        const LONG at = m_first + static_cast<LONG>(p);
        m_nextRun[p] = seqRepeats > 0 && equal[p] >= seqRepeats ? at : m_nextRun[p + 1];
        bool repeat = at + 8 <= m_end;
        for (int j = 2; j < 8 && repeat; ++j)
            repeat = letters[at + j] == letters[at + j - 2];
        m_nextRepeat[p] = repeat ? at : m_nextRepeat[p + 1];
    }
}

bool CRepeatMarks::Has(LONG start) const {
    const LONG last = start + m_length - 1;
    // A run within the tarnu ends seqRepeats letters or more after its start.
    const LONG runFrom = start + m_seqRepeats;
    if (m_seqRepeats > 0 && runFrom <= last && m_nextRun[static_cast<std::size_t>(runFrom - m_first)] <= last)
        return true;
    return m_length >= 8 && m_nextRepeat[static_cast<std::size_t>(start - m_first)] <= last - 7;
}
