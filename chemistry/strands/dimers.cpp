/*
 * Slides one strand along the other and cuts each offset into runs of paired bases. An offset is a
 * constant sum s = i + j, so strand 2 is read backwards while strand 1 goes forwards. A run of two
 * pairs or more is scored and offered to the records it qualifies for.
 */
#include "chemistry/strands/dimers.h"

#include <algorithm>

#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"

namespace {

void Offer(DuplexRecord& record, const DuplexRecord& run) {
    // An empty record takes any run, even one of negative stability.
    if (record.m_length == 0 || run.m_stability > record.m_stability)
        record = run;
}

}  // namespace

void FindDimers(DimerSearchResult* result, BOOL rna, float kelvin) {
    result->m_end1 = DuplexRecord{};
    result->m_end2 = DuplexRecord{};
    result->m_overall = DuplexRecord{};
    const char* strand1 = result->m_strand1;
    const char* strand2 = result->m_strand2;
    const int length1 = result->m_length1;
    const int length2 = result->m_length2;

    auto finishRun = [&](int start1, int start2, int length) {
        if (length < 2)
            return;
        DuplexRecord run;
        run.m_start1 = static_cast<WORD>(start1);
        run.m_start2 = static_cast<WORD>(start2);
        run.m_length = static_cast<WORD>(length);
        run.m_stability = StretchFreeEnergy(strand1, start1, static_cast<WORD>(length), rna, kelvin);
        if (start1 + length == length1)
            Offer(result->m_end1, run);
        if (start2 == length2 - 1)
            Offer(result->m_end2, run);
        Offer(result->m_overall, run);
    };

    // Every antiparallel alignment with at least two positions facing each other.
    for (int s = 1; s <= length1 + length2 - 3; ++s) {
        // Keeps j = s - i inside strand 2: lengths 5 and 4 with s = 6 give i from 3 to 4 and j
        // from 3 to 2.
        const int last = std::min(length1 - 1, s);
        int runStart = 0;
        int runLength = 0;
        for (int i = std::max(0, s - (length2 - 1)); i <= last; ++i) {
            const int j = s - i;
            if (BasesPair(strand1[i], ComplementBase(strand2[j], rna), 0, rna)) {
                if (runLength++ == 0)
                    runStart = i;
            } else {
                finishRun(runStart, s - runStart, runLength);
                runLength = 0;
            }
        }
        // A run that reaches the edge of the overlap meets no mismatch to close it.
        finishRun(runStart, s - runStart, runLength);
    }
}
