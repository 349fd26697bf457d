#pragma once
// Antiparallel duplexes between two short strands (or a strand and itself).
#include "platform/core/types.h"

// One complementary run: strand 1 from m_start1, paired with strand 2 at m_start2 and
// going down from there.
struct DuplexRecord {
    WORD m_start1 = 0;
    WORD m_start2 = 0;
    WORD m_length = 0;      // base pairs; 0 = no record
    short m_stability = 0;  // 0.1 kcal/mol, positive = stabilizing
};

struct DimerSearchResult {
    const char* m_strand1 = nullptr;
    const char* m_strand2 = nullptr;
    short m_length1 = 0;
    short m_length2 = 0;
    DuplexRecord m_end1;     // most stable run holding the 3'-terminal base of strand 1
    DuplexRecord m_end2;     // most stable run starting at the 3'-terminal base of strand 2
    DuplexRecord m_overall;  // most stable run
};

// Fills the three records of the result from its strands; kelvin is the temperature of
// the free energies. Among equally stable runs the first found stays.
void FindDimers(DimerSearchResult* result, BOOL rna, float kelvin);
