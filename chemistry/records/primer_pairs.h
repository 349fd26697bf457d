#pragma once
// The primer pairs of a search or of multiplexing: the 16-byte pair record, the array
// that grows by the program's rule, and the 20-byte snapshot of the settings under
// which the first pair's annealing temperature was worked out.
#include <cstdint>
#include <memory>

#include "platform/core/object.h"
#include "platform/core/types.h"

class CArchive;
struct ParameterValues;

struct PrimerPairRecord {
    static constexpr int kSize = 16;

    LONG m_upperPosition = 0;  // first letter on the + strand
    LONG m_lowerPosition = 0;  // first + strand letter of its site
    WORD m_upperLength = 0;
    WORD m_lowerLength = 0;
    WORD m_annealingTemp = 0;  // optimal Ta in 0.1 C
    WORD m_productGC = 0;      // product %GC in 0.1 %

    void Write(CArchive& ar) const;
    void Read(CArchive& ar);
    bool operator==(const PrimerPairRecord&) const = default;
};

// A value in tenths as the pair record keeps it: trunc(10 x value + 0.5), so 55.04
// gives 550 and 55.06 gives 551; negative values give 0.
WORD RoundToTenths(float value);

class CPrimerPairArray : public CObject {
public:
    CPrimerPairArray() = default;
    ~CPrimerPairArray() override = default;
    CPrimerPairArray(const CPrimerPairArray& other);
    CPrimerPairArray& operator=(const CPrimerPairArray& other);

    LONG GetSize() const { return m_count; }
    LONG GetCapacity() const { return m_capacity; }
    bool IsEmpty() const { return m_count == 0; }
    // count 0 frees the records; growBy -1 keeps the current grow-by (0 automatic:
    // count / 8 within 4..1024). New records are zero-filled.
    void SetSize(LONG count, LONG growBy = -1);
    void RemoveAll() { SetSize(0); }
    LONG Add(const PrimerPairRecord& record);
    PrimerPairRecord& operator[](LONG index) { return m_data[static_cast<std::size_t>(index)]; }
    const PrimerPairRecord& operator[](LONG index) const { return m_data[static_cast<std::size_t>(index)]; }

    // The count as u16 (0xFFFF then u32 from 65535 on), then the records. A count the
    // archive cannot hold throws CArchiveException and leaves the array as it was.
    void Serialize(CArchive& ar) override;
    // The records alone, for the forms that write their own count.
    void WriteRecords(CArchive& ar) const;
    // Reads count records into the array; refused as Serialize refuses.
    void ReadRecords(CArchive& ar, DWORD count);

    bool operator==(const CPrimerPairArray& other) const;

private:
    std::unique_ptr<PrimerPairRecord[]> m_data;
    LONG m_count = 0;
    LONG m_capacity = 0;
    LONG m_growBy = 0;
};

// The settings in force when the first pair entered an empty pair list.
struct PairSnapshot {
    static constexpr int kSize = 20;

    WORD m_degrC = 0;  // [DegrC]
    float m_upConc = 0;
    float m_lpConc = 0;
    float m_pMnvConc = 0;
    float m_pMgConc = 0;

    static PairSnapshot Take(const ParameterValues& settings);
    void Write(CArchive& ar) const;
    void Read(CArchive& ar);
    bool operator==(const PairSnapshot&) const = default;
};
