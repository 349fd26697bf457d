/*
 * Finds stretches of one strand that can fold back and pair with each other, and rates each by its
 * stacking energy less a penalty for the unpaired loop. A search walks the antidiagonals of the
 * strand against itself in two passes, lengthening a run of pairs inward and handing each run that
 * is long enough to be scored and stored. The caller's record array is the working store, holding
 * either a list or three slots from which the best stem is picked at the end. The melting
 * temperature reuses the same loop penalty as the energy that the stem arm has to balance.
 */
#include "chemistry/strands/hairpins.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"

namespace {

// Loop penalties for loops of 0 to 30 bases.
constexpr short kShortLoopPenalty[31] = {0,  461, 461, 52, 45, 44, 43, 41, 41, 42, 43, 45, 49, 52, 56, 58,
                                         61, 64,  67,  69, 71, 73, 75, 77, 79, 81, 83, 84, 86, 88, 89};

// Entries must stay in rising order of upTo, because the first one that reaches the loop size is
// taken.
struct LongLoopPenalty {
    LONG upTo;
    short penalty;
};
constexpr LongLoopPenalty kLongLoopPenalty[] = {
    {35, 91},  {40, 97},  {45, 102}, {50, 106}, {55, 110},  {60, 113},
    {65, 115}, {70, 117}, {80, 119}, {90, 121}, {100, 122},
};

// Loops up to 30 bases are looked up directly, longer ones by range: a loop of 37 passes the entry
// for 35 and takes 97 from the one for 40. Beyond 100 bases the penalty stays at 123.
short LoopPenalty(LONG loop) {
    if (loop <= 0)
        return 0;
    if (loop <= 30)
        return kShortLoopPenalty[loop];
    for (const LongLoopPenalty& entry : kLongLoopPenalty) {
        if (loop <= entry.upTo)
            return entry.penalty;
    }
    return 123;
}

// Correction of an RNA stacking step a→b (5' arm, b toward the loop) over c, d (the
// partners on the 3' arm) when b·d is a G·U or U·G wobble.
int WobbleCorrection(char a, char b, char c, char d) {
    if (b == 'G' && d == 'U') {
        switch (a) {
            case 'A': return 12;
            case 'C': return 5;
            // The letter c tells what pair precedes the wobble: C makes it G·C followed by G·U
            // (16), U makes it two wobbles in a row (24), and other letters give no correction.
            case 'G': return c == 'C' ? 16 : c == 'U' ? 24 : 0;
            case 'U': return c == 'A' ? 11 : c == 'G' ? 12 : 0;
            default: return 15;
        }
    }
    if (b == 'U' && d == 'G') {
        switch (a) {
            case 'A':
            case 'C': return 2;
            case 'G': return c == 'C' ? 2 : c == 'U' ? 16 : 0;
            case 'U': return c == 'A' || c == 'G' ? 4 : 0;
            default: return 6;
        }
    }
    return 0;
}

// One search over one strand. It writes straight into the caller's records and keeps pointers to
// them and to the strand, so both must outlive it.
class HairpinSearch {
public:
    HairpinSearch(HairpinStemRecord* records, const char* strand, int length, int mode, BOOL rna, float kelvin)
        : m_records(records),
          m_strand(strand),
          m_length(length),
          m_list(mode == kHairpinListAll),
          m_rna(rna),
          m_kelvin(kelvin) {}

    short Run(int minimumStem) {
        // A stem needs at least one pair; shorter minimums would make empty records.
        m_minimum = std::max(minimumStem, 1);
        for (;;) {
            Start();
            SearchFromFivePrimeEnd();
            // Going on with at most 100 entries leaves at least half of the list for the second
            // pass. When keeping the best, the count never exceeds 1 and no restart happens.
            if (m_count > 100) {
                ++m_minimum;
                continue;
            }
            SearchFromThreePrimeEnd();
            if (m_count == kMaxHairpinStems - 1) {
                ++m_minimum;
                continue;
            }
            break;
        }
        return m_list ? FinishList() : FinishBest();
    }

private:
    // Runs again at each restart. Zeroing the three slots makes length 0 mean "not written"; a
    // list may keep stale entries here because FinishList clears everything behind the count.
    void Start() {
        m_count = 0;
        m_best = -100;
        if (!m_list)
            std::fill(m_records, m_records + 3, HairpinStemRecord{});
    }

    // Extends or resets the run even when the list is full, but then returns false, which keeps
    // Add from writing past the last entry.
    bool Pairs(int i, int j, int& run) const {
        run = BasesPair(m_strand[i], ComplementBase(m_strand[j], m_rna), run, m_rna);
        return run >= m_minimum && m_count < kMaxHairpinStems;
    }

    // Diagonals through the 5'-terminal base; the run grows from the outside toward the
    // loop, so (i, j) is the innermost pair.
    void SearchFromFivePrimeEnd() {
        const int m = m_minimum;
        if (2 * m + 2 >= m_length)
            return;
        // On one diagonal i + j equals s. With a minimum of 3 the first s is 8: pairs 0·8, 1·7 and
        // 2·6 around the loop bases 3 to 5.
        for (int s = 2 * m + 2; s <= m_length - 1; ++s) {
            int run = 0;
            for (int i = 0; i <= (s - m) / 2; ++i) {
                const int j = s - i;
                if (i + 4 <= j && Pairs(i, j, run))
                    Add(Make(i, j, run), kHairpinInnerForm);
            }
        }
    }

    // Diagonals through the 3'-terminal base, kept in outer form.
    void SearchFromThreePrimeEnd() {
        const int m = m_minimum;
        const int n = m_length;
        // Here i + j is n - 1 + k, at least n, so no diagonal of the first pass is visited again.
        for (int k = 1; k < n - 2 * m - 2; ++k) {
            int run = 0;
            for (int t = 0;; ++t) {
                const int j = n - 1 - t;
                const int i = k + t;
                if (j < n - (n - m - k) / 2)
                    break;
                if (i <= j - 6 + 2 * run && Pairs(i, j, run))
                    Add(Make(j + run - 1, i - run + 1, run), kHairpinOuterForm);
            }
        }
    }

    static HairpinStemRecord Make(LONG first, LONG second, int length) {
        HairpinStemRecord stem;
        stem.m_first = first;
        stem.m_second = second;
        stem.m_length = static_cast<short>(length);
        return stem;
    }

    HairpinStemRecord Scored(HairpinStemRecord stem, int form) const {
        stem.m_stability = HairpinFreeEnergy(m_strand, stem, form, m_rna, m_kelvin);
        return stem;
    }

    void Add(const HairpinStemRecord& found, int form) {
        const HairpinStemRecord stem = Scored(found, form);
        if (!m_list) {
            // The first stem goes to entry 0 and each later one overwrites entry 1; entry 2
            // changes only on a strictly higher stability, so the earlier of two equals stays.
            m_records[m_count == 0 ? 0 : 1] = stem;
            m_count = 1;
            if (stem.m_stability > m_best) {
                m_records[2] = stem;
                m_best = stem.m_stability;
            }
            return;
        }
        m_records[m_count++] = stem;
        if (stem.m_length <= m_minimum)
            return;
        // The new stem is already counted and expansion adds fewer records than its length, so
        // this test keeps them inside the array. A stem of 8 pairs is expanded only while the
        // count is below 192.
        if (m_count < kMaxHairpinStems - stem.m_length)
            AddShorterStems(stem, form);
        else
            CollapseGrowingRun(form);
    }

    // The shorter stems that keep the same inner pair.
    void AddShorterStems(HairpinStemRecord stem, int form) {
        for (int length = stem.m_length - 1; length >= m_minimum; --length) {
            // Dropping the outermost pair moves both ends inward in outer form. In inner form the
            // stored pair is the inner one and only the length changes.
            if (form == kHairpinOuterForm) {
                --stem.m_first;
                ++stem.m_second;
            }
            stem.m_length = static_cast<short>(length);
            m_records[m_count++] = Scored(stem, form);
        }
    }

    // With the list nearly full, the records of the same growing run that came just
    // before the newest are replaced by it. The walk stops at the first record that is
    // not one of them, so the newest record always stays.
    void CollapseGrowingRun(int form) {
        int q = m_count - 1;
        if (m_records[q].m_length - m_minimum < 1)
            return;
        // Here d is how many pairs shorter the older record must be. With a minimum of 4, a newest
        // stem of 7 preceded by 4, 5 and 6 moves down three places and the count drops by 3.
        // Inner-form positions shift by d, while outer-form positions stay equal.
        for (int d = 1; q > 0 && d <= m_records[q].m_length - m_minimum; ++d) {
            const HairpinStemRecord& newest = m_records[q];
            const HairpinStemRecord& before = m_records[q - 1];
            const bool sameRun = newest.m_length == before.m_length + d &&
                                 newest.m_first == before.m_first + (1 - form) * d &&
                                 newest.m_second == before.m_second + (form - 1) * d;
            if (!sameRun)
                break;
            m_records[q - 1] = m_records[q];
            --q;
        }
        m_count = q + 1;
    }

    short FinishList() {
        std::fill(m_records + m_count, m_records + kMaxHairpinStems, HairpinStemRecord{});
        return static_cast<short>(m_count);
    }

    // Entry 1 holds the latest stem, entry 2 the first of the most stable ones; an entry
    // never written (length 0) takes no part.
    short FinishBest() {
        if (m_count == 0)
            return 0;
        // The length tests matter because an unwritten entry has stability 0 and would otherwise
        // beat a real stem of, say, -20.
        const HairpinStemRecord* candidate = &m_records[1];
        if (m_records[1].m_length == 0 ||
            (m_records[2].m_length != 0 && m_records[2].m_stability > m_records[1].m_stability))
            candidate = &m_records[2];
        if (candidate->m_length != 0 && candidate->m_stability > m_records[0].m_stability)
            m_records[0] = *candidate;
        return 1;
    }

    HairpinStemRecord* m_records;
    const char* m_strand;
    int m_length;
    bool m_list;
    BOOL m_rna;
    float m_kelvin;
    int m_minimum = 0;
    int m_count = 0;
    int m_best = -100;
};

}  // namespace

short FindHairpins(HairpinStemRecord* records, const char* strand, short length, short minimumStem, int mode, BOOL rna,
                   float kelvin) {
    return HairpinSearch(records, strand, length, mode, rna, kelvin).Run(minimumStem);
}

short HairpinFreeEnergy(const char* strand, const HairpinStemRecord& stem, int form, BOOL rna, float kelvin) {
    const int length = std::max<int>(stem.m_length, 0);
    // Both forms are reduced to the outermost pair: inner 7 and 12 with length 4 gives 4 and 15,
    // the same as outer form 15 and 4.
    const LONG start5 = form == kHairpinInnerForm ? stem.m_first - length + 1 : stem.m_second;
    const LONG outer3 = form == kHairpinInnerForm ? stem.m_second + length - 1 : stem.m_first;
    int stability = StretchFreeEnergy(strand, start5, static_cast<WORD>(length), rna, kelvin);
    if (rna) {
        // Steps run from the outermost pair inward, up the 5' arm and down the 3' arm together; n
        // pairs have n - 1 steps.
        for (int k = 0; k < length - 1; ++k)
            stability -= WobbleCorrection(strand[start5 + k], strand[start5 + k + 1], strand[outer3 - k],
                                          strand[outer3 - k - 1]);
    }
    return HairpinLoopPenalty(stem.m_first, stem.m_second, stem.m_length, static_cast<short>(stability));
}

short HairpinLoopPenalty(LONG first, LONG second, short length, short stability) {
    LONG outer3 = first;
    LONG outer5 = second;
    // The form is recognised from the positions, so callers need not pass it. For inner 7 and 12
    // with length 4, 15 > 4 holds and the ends are swapped into place; the loop is 15 - 4 + 1 - 8
    // = 4 bases, which costs 45.
    if (second + length - 1 > first - length + 1) {
        outer3 = second + length - 1;
        outer5 = first - length + 1;
    }
    const LONG loop = outer3 - outer5 + 1 - 2 * length;
    return static_cast<short>(stability - LoopPenalty(loop));
}

short HairpinTm(const HairpinStemRecord& stem, const char* arm, short length, BOOL rna, short startCelsius,
                float salt) {
    // Passing stability 0 yields the negated penalty, so target is the positive energy the arm
    // must supply, 45 for a loop of 4.
    const int target = -HairpinLoopPenalty(stem.m_first, stem.m_second, stem.m_length, 0);
    auto energyAt = [&](int celsius) {
        return StretchFreeEnergy(arm, 0, static_cast<WORD>(length), rna, static_cast<float>(celsius) + kKelvinOffset);
    };
    int celsius = startCelsius;
    // A single base has no stacking step and a free energy of 0 at every temperature.
    if (length >= 2) {
        const int start = energyAt(celsius);
        // The walk relies on stability falling as temperature rises. It stops at the first whole
        // degree that reaches or crosses the target, so the result can depend on which side it
        // started from.
        if (start > target) {
            do
                ++celsius;
            while (energyAt(celsius) > target);
        } else if (start < target) {
            do
                --celsius;
            while (energyAt(celsius) < target);
        }
    }
    // One pair has no salt term; no salt at all (0 mM) makes it -infinity, which no
    // integer holds: the lowest Tm stands for it.
    const float saltTerm = length > 1 ? static_cast<float>(length - 1) * 2.1f *
                                            static_cast<float>(std::log10(static_cast<double>(salt)) - 3.0)
                                      : 0.0f;
    const float tm = saltTerm + static_cast<float>(celsius);
    // Written as a negated comparison so that NaN, which a negative salt value gives, also ends
    // here instead of reaching the integer cast.
    if (!(tm > static_cast<float>(SHRT_MIN)))
        return SHRT_MIN;
    if (tm >= static_cast<float>(SHRT_MAX))
        return SHRT_MAX;
    // The cast drops the fraction: 6 bases at 50 mM give a salt term of about -13.7, so 60 degrees
    // becomes 46.
    return static_cast<short>(static_cast<int>(tm));
}

int CompareStemsByEnergy(const void* first, const void* second) {
    // The short values are widened to int before subtracting, so the difference cannot overflow.
    return static_cast<const HairpinStemRecord*>(second)->m_stability -
           static_cast<const HairpinStemRecord*>(first)->m_stability;
}
