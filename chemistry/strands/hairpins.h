#pragma once
// Hairpin stems of one strand: search, stem free energy with the loop penalty, and the
// stem's melting temperature.
#include "platform/core/types.h"

// Two antiparallel arms of one strand. Inner form (m_first < m_second): the innermost
// pair, next to the loop. Outer form (m_first > m_second): m_first is the outermost base
// of the 3' arm and m_second the outermost base of the 5' arm.
struct HairpinStemRecord {
    LONG m_first = 0;
    LONG m_second = 0;
    short m_length = 0;     // base pairs
    short m_stability = 0;  // 0.1 kcal/mol, positive = stabilizing
};

inline constexpr int kHairpinInnerForm = 0;
inline constexpr int kHairpinOuterForm = 1;

// Search modes: keep the most stable stem (uses entries 0 to 2, the result in entry 0),
// or list up to kMaxHairpinStems stems in the order found.
inline constexpr int kHairpinKeepBest = 0;
inline constexpr int kHairpinListAll = 4;
inline constexpr int kMaxHairpinStems = 200;

// Stems of at least minimumStem pairs around a loop of at least three bases. The array
// holds 3 entries for kHairpinKeepBest and kMaxHairpinStems for kHairpinListAll; any
// other mode keeps the best. Returns the number of records (0 or 1 when keeping the
// best). When the listing overflows, the minimum stem is raised and the search restarts.
short FindHairpins(HairpinStemRecord* records, const char* strand, short length, short minimumStem, int mode, BOOL rna,
                   float kelvin);

// Stability of the stem (in the given form) including the loop penalty; with rna, G·U
// wobbles carry their stacking corrections.
short HairpinFreeEnergy(const char* strand, const HairpinStemRecord& stem, int form, BOOL rna, float kelvin);

// stability minus the penalty of the stem's loop (either form).
short HairpinLoopPenalty(LONG first, LONG second, short length, short stability);

// Temperature (°C, whole degrees from startCelsius) at which the free energy of the stem
// arm balances its loop penalty, plus the salt term for the effective monovalent salt
// in mM. arm holds the letters of one arm, length of them. A Tm beyond 16 bits (no
// salt gives -infinity) comes back as the nearest 16-bit value.
short HairpinTm(const HairpinStemRecord& stem, const char* arm, short length, BOOL rna, short startCelsius, float salt);

// qsort comparison: more stable stems first.
int CompareStemsByEnergy(const void* first, const void* second);
