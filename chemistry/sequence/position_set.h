#pragma once
// A set of sequence positions with its member count and the notes that say how it
// came about: the memory tables and the results of the searches.
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CArchive;

class CBitArray : public CObject {
    DECLARE_SERIAL(CBitArray)

public:
    // Note kinds name string 1028 + kind.
    enum NoteKind : WORD {
        notePositionsFound = 0,
        noteHairpinStems,
        notePalindromes,
        notePlusString,
        noteMinusString,
        notePlusCompatible,
        noteMinusCompatible,
        notePlusWithUpper,
        notePlusWithLower,
        noteMinusWithUpper,
        noteMinusWithLower,
        notePlusProbes,
        noteMinusProbes,
        notePlusSequencing,
        noteMinusSequencing,
        noteInterrupted,
        noteManual,
        noteEmpty,
        noteKindCount
    };
    static constexpr UINT kFirstNoteString = 1028;

    struct Note {
        WORD m_kind = 0;
        CString m_text;
        BYTE m_interrupted = 0;  // the search that made the set was stopped
    };

    // An empty set without words (dynamic creation).
    CBitArray() = default;
    // n positions, all clear.
    explicit CBitArray(LONG positions);

    LONG GetSize() const { return m_positions; }
    DWORD GetWordCount() const { return m_wordCount; }
    LONG GetCount() const { return m_count; }
    const std::vector<WORD>& GetWords() const { return m_words; }
    const std::vector<Note>& GetNotes() const { return m_notes; }
    BYTE IsModifiedByHand() const { return m_modifiedByHand; }
    void SetModifiedByHand(BYTE flag) { m_modifiedByHand = flag; }

    // Positions outside 0 .. n-1 are never members; changing one does nothing.
    bool Test(LONG i) const;
    // Sets the bit without counting it; callers Recount afterwards.
    void SetBit(LONG i);
    void Add(LONG i);
    void AddRange(LONG first, LONG last);
    void Remove(LONG i);
    // Positions a word of the set holds, from its lowest bit.
    static constexpr int kWordBits = 16;
    // The bits from .. to (0 .. 15) of a word.
    static WORD BitsFromTo(int from, int to) {
        return static_cast<WORD>((0xFFFFu >> (kWordBits - 1 - to)) & (0xFFFFu << from));
    }
    // Adds, or removes, the positions among the bits of word w (16 w .. 16 w + 15,
    // from the lowest bit) that lie within the set.
    void AddInWord(DWORD w, WORD bits) {
        if (w >= m_wordCount)
            return;
        const auto added = static_cast<WORD>(bits & ~m_words[w] & WordWithin(w));
        m_words[w] = static_cast<WORD>(m_words[w] | added);
        m_count += std::popcount(static_cast<unsigned>(added));
    }
    void RemoveInWord(DWORD w, WORD bits) {
        if (w >= m_wordCount)
            return;
        const auto gone = static_cast<WORD>(m_words[w] & bits & WordWithin(w));
        m_words[w] = static_cast<WORD>(m_words[w] & ~gone);
        m_count -= std::popcount(static_cast<unsigned>(gone));
    }
    void Recount();
    // Clears every position; the notes stay.
    void RemoveAll();
    void Invert();
    // Copies the positions, the count and the flag, and appends copies of the notes.
    void Assign(const CBitArray& other);
    // This = a AND b; appends copies of the notes of a, then of b.
    void Intersect(const CBitArray& a, const CBitArray& b);

    // The first member at or after i (from 0 for a negative i); GetSize() when there
    // is none. The members in order, a word at a time.
    LONG NextMember(LONG i) const {
        // Dense sets mostly hold the very place.
        if (i >= 0 && i < m_positions && (m_words[static_cast<std::size_t>(i) / 16] >> (i % 16)) & 1u)
            return i;
        return MemberAfter(i);
    }
    // Position of the n-th member (from 1) in increasing order; -1 when there are
    // fewer than n members.
    LONG NthPosition(LONG n) const;
    // Members at positions 0 .. i, minus one.
    LONG RankOf(LONG i) const;

    void AddNote(WORD kind, BYTE interrupted, const CString& text);
    // Deletes every note and clears the modified-by-hand flag.
    void RemoveNotes();
    // The text of a note kind; other kinds leave text unchanged.
    static void NoteKindText(WORD kind, CString& text);

    // Loading needs a set of the stored size; a stored set of another size, or with
    // counts that do not fit, throws CArchiveException and leaves this set unchanged.
    // The loaded count is that of the stored bits, not the stored count.
    void Serialize(CArchive& ar) override;

private:
    static DWORD WordsFor(LONG positions);
    // The bits of word w that stand for positions of the set.
    WORD WordWithin(DWORD w) const {
        const std::int64_t first = std::int64_t{w} * 16;
        if (first + 16 <= m_positions)
            return 0xFFFF;
        return first >= m_positions ? WORD{0} : static_cast<WORD>((1u << (m_positions - first)) - 1);
    }
    LONG MemberAfter(LONG i) const;

    std::vector<WORD> m_words;
    LONG m_positions = 0;
    DWORD m_wordCount = 0;
    LONG m_count = 0;
    std::vector<Note> m_notes;
    BYTE m_modifiedByHand = 0;
};
