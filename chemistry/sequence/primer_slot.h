#pragma once
// The Upper and Lower Primer slots of a sequence: the current primer and the one
// before it, so that every change can be undone once and redone by undoing again.
#include <cstdint>

#include "chemistry/sequence/sequence_source.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CArchive;

// One primer with the free energies of its pentamers; 616 bytes in archives.
struct TarnuRecord {
    static constexpr int kMaxLetters = 200;
    static constexpr int kStoredSize = 616;

    char m_letters[kMaxLetters + 2] = {};         // 5'->3', NUL-terminated
    std::int16_t m_pentamerDG[kMaxLetters] = {};  // at 25 degC, 0.1 kcal/mol, positive = stabilizing
    std::int16_t m_length = 0;                    // 0 = empty
    LONG m_position = 0;                          // lowest sequence index of the stretch
    float m_rangeLow = 0;                         // plot range, kcal/mol
    float m_rangeHigh = 0;

    bool IsEmpty() const { return m_letters[0] == '\0'; }
    void Write(CArchive& ar) const;
    // Throws CArchiveException for a record that holds more letters than it can.
    void Read(CArchive& ar);
};

class CSavedTarnu : public CObject {
    DECLARE_SERIAL(CSavedTarnu)

public:
    // Dynamic creation: the owner sets itself after loading.
    CSavedTarnu() = default;
    explicit CSavedTarnu(const CSequenceSource* pool) : m_pool(pool) {}
    void SetOwner(const CSequenceSource* pool) { m_pool = pool; }

    const TarnuRecord& GetCurrent() const { return m_current; }
    const TarnuRecord& GetPrevious() const { return m_previous; }

    // The current primer becomes the previous one; the new one is length letters of
    // the pool's sequence from position (at most 200, and no more than the sequence
    // has), reverse-complemented for a lower primer.
    void SetFromSequence(LONG position, std::int16_t length, BOOL complement);
    // The same from a strand text (no complementing).
    void SetFromText(const char* text, LONG position, std::int16_t length);
    // The current primer becomes the previous one; only the position changes.
    void BackupAndSetPosition(LONG position);
    // Undo, and redo by undoing again.
    void SwapWithPrevious();
    void Clear();
    // The sequence was turned into its other strand: every record that is not empty
    // covers the same letters at sequenceLength - length - position.
    void MirrorPositions(LONG sequenceLength);
    // Whether the current (flag set) or the previous record is empty.
    bool IsEmpty(BOOL current) const;

    // Pentamer free energies at 25 degC and the plot range of the pool's pentamer
    // table; an empty record is zeroed whole.
    void ComputePentamerDG(TarnuRecord& record) const;
    // After a DNA/RNA switch.
    void RecomputePentamers();

    // Both records, current first. A bad record throws CArchiveException and leaves
    // the slot unchanged.
    void Serialize(CArchive& ar) override;

private:
    void SetLetters(const char* letters, LONG position, int length, BOOL complement);

    TarnuRecord m_current;
    TarnuRecord m_previous;
    const CSequenceSource* m_pool = nullptr;
};
