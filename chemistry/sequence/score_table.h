#pragma once
// One value per window start of a sequence for one plot kind, with the minimum,
// maximum and mean over the sequence and the two threshold lines; and the
// per-position inputs of the stability and degeneracy kinds.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "chemistry/common/deletable.h"
#include "chemistry/sequence/sequence_source.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CArchive;
class CFrqTable;

// Per-position inputs: pair free energies (mode 0) or letter degeneracies (any
// other mode) of the owner's sequence.
class CPairEnergyArray : public CDeletable {
public:
    enum Mode : BYTE { pairEnergies = 0, degeneracies = 1 };

    // temperature in degC; the free energies are taken at temperature + 273.15 K.
    CPairEnergyArray(const CSequenceSource* pool, BYTE mode, std::int16_t temperature);

    // One value per sequence position; in mode 0 the last one stays 0 (no pair
    // starts there).
    std::span<const WORD> GetValues() const { return m_values; }
    float GetTemperature() const { return m_temperature; }

private:
    std::vector<WORD> m_values;
    float m_temperature;
};

class CScoreTable : public CObject, public CDeletable {
    DECLARE_SERIAL(CScoreTable)

public:
    enum Kind : std::int16_t { stability = 0, meltingTemp = 1, gcPercent = 2, degeneracy = 3, frequency = 4 };
    static constexpr WORD kDegeneracyCap = 65535;  // shown as "v. high"

    CScoreTable() = default;
    ~CScoreTable() override;
    CScoreTable(const CScoreTable&) = delete;
    CScoreTable& operator=(const CScoreTable&) = delete;
    // A table of windows of length window over the pool's sequence; input is what
    // stability (pair energies) and degeneracy (degeneracies) compute from.
    CScoreTable(const CSequenceSource* pool, std::int16_t window, std::span<const WORD> input);
    // The frequency table: the window is k of the settings' k-mer table.
    explicit CScoreTable(const CSequenceSource* pool);

    void SetInput(std::span<const WORD> input) { m_input = input; }
    void SetPool(const CSequenceSource* pool) { m_pool = pool; }
    const CSequenceSource* GetPool() const { return m_pool; }

    // Stores the kind and fills the values, the minimum, maximum and mean.
    void Compute(std::int16_t kind);
    // Stability of the pool's letters with the pair free energies at temperature
    // (degC): what Compute(stability) gives on a CPairEnergyArray of that
    // temperature, without making one.
    void ComputeStabilityAt(std::int16_t temperature);
    // A derived table keeps its statistics but no values: each is derived again from
    // the pool's letters when read (stability computed from the letters, and the
    // frequency kind, which then holds on to its k-mer table). The pool's pentamer and
    // frequency tables are derived, so that an open sequence takes little memory.
    void SetDerived(bool derived) { m_derived = derived; }
    bool IsDerived() const { return m_derived && m_values.empty(); }

    std::int16_t GetKind() const { return m_kind; }
    std::int16_t GetWindow() const { return m_window; }
    LONG GetCount() const { return m_count; }
    // Stability as i16 in 0.1 kcal/mol (positive = stabilizing), Tm and GC% times
    // 10, degeneracy as 1000 log10 of the product (capped), frequency as a count.
    WORD Value(LONG i) const;
    // Every value, copied (or derived) into a new array.
    std::vector<WORD> GetValues() const;
    // Value(first + k) for k below count into out; the places lie within 0 ..
    // GetCount() - 1. A derived stability slides along the letters instead of summing
    // each window afresh.
    void CopyValues(LONG first, LONG count, WORD* out) const;
    // In display units: kcal/mol for stability (so the minimum, from the least
    // stable window, is the larger number), degC, %, and unscaled for the others.
    float GetMinimum() const { return m_minimum; }
    float GetMaximum() const { return m_maximum; }
    float GetMean() const { return m_mean; }

    // Absolute thresholds (upper a, lower b) in display units; the relative ones are
    // a' = (max - a)/(max - min) and b' = (b - min)/(max - min).
    void SetThresholds(float upper, float lower);
    void SetRelativeThresholds(float upper, float lower);
    // Derives the absolute thresholds from the relative ones.
    void ApplyRelativeThresholds();
    void SetAllThresholds(float upper, float lower, float relativeUpper, float relativeLower);
    void GetAllThresholds(float& upper, float& lower, float& relativeUpper, float& relativeLower) const;
    void GetThresholds(float& upper, float& lower) const;

    // A stored table whose kind or count does not fit throws CArchiveException and
    // leaves this table unchanged. The owner sets the pool after loading.
    void Serialize(CArchive& ar) override;

private:
    // Sliding sums of the pair energy at each position (energy(j) for the pair j, j+1).
    template <class Energy>
    void ComputeStability(Energy&& energy);
    void ComputeMeltingTemp();
    void ComputeGcPercent();
    void ComputeDegeneracy();
    void ComputeFrequency();
    void NeedInput(std::size_t count) const;
    // The minimum of max and min one apart, and the scaling to display units.
    void FinishStatistics();
    void HoldFrqTable(const CFrqTable* table);
    void ResizeValues();

    std::int16_t m_kind = 0;
    std::int16_t m_window = 0;
    std::vector<WORD> m_values;
    LONG m_count = 0;
    float m_minimum = 0, m_maximum = 0, m_mean = 0;
    float m_upper = 0, m_lower = 0;                  // A, B
    float m_relativeUpper = 0, m_relativeLower = 0;  // A', B'
    std::span<const WORD> m_input;
    const CSequenceSource* m_pool = nullptr;
    bool m_derived = false;
    // Of a derived stability table: the pair free energies by the rows of its letters.
    std::array<std::array<WORD, 4>, 4> m_pairEnergies{};
    // Of a derived frequency table: the k-mer table it was computed with, which it
    // holds as one of its owners.
    const CFrqTable* m_heldFrqTable = nullptr;
};
