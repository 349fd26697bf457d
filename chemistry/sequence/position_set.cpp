/*
 * Keeps a set of positions as bits in 16-bit words, with the member count held beside them.
 * Methods that change bits either adjust m_count as they go or finish with Recount; SetBit leaves
 * that to its caller. The last words may have bits beyond the last position, so counting and
 * searching mask or clip them. Notes travel separately and pile up when sets are combined.
 */
#include "chemistry/sequence/position_set.h"

#include <algorithm>
#include <bit>

#include "platform/core/archive.h"

IMPLEMENT_SERIAL(CBitArray, CObject, 0)

namespace {

constexpr int kBits = CBitArray::kWordBits;

int PopCount(WORD w) {
    return std::popcount(static_cast<unsigned>(w));
}

}  // namespace

// As the stored form has it: (n + n mod 16 + 15) / 16, which can be one word more
// than needed.
DWORD CBitArray::WordsFor(LONG positions) {
    // In 64 bits, so that the sum cannot overflow for a large set. 24 positions give 47 / 16 = 2
    // words; 25 give 49 / 16 = 3, where 2 would do.
    const std::int64_t n = positions;
    return static_cast<DWORD>((n + n % kBits + kBits - 1) / kBits);
}

// A negative size makes an empty set.
CBitArray::CBitArray(LONG positions)
    : m_words(WordsFor(positions > 0 ? positions : 0), 0),
      m_positions(positions > 0 ? positions : 0),
      m_wordCount(static_cast<DWORD>(m_words.size())) {}

bool CBitArray::Test(LONG i) const {
    if (i < 0 || i >= m_positions)
        return false;
    return (m_words[static_cast<std::size_t>(i / kBits)] >> (i % kBits)) & 1u;
}

void CBitArray::SetBit(LONG i) {
    if (i < 0 || i >= m_positions)
        return;
    m_words[static_cast<std::size_t>(i / kBits)] |= static_cast<WORD>(1u << (i % kBits));
}

void CBitArray::Add(LONG i) {
    if (i < 0 || i >= m_positions || Test(i))
        return;
    SetBit(i);
    ++m_count;
}

// A word at a time: the bits of each word within the range, counting those that
// were not members yet.
void CBitArray::AddRange(LONG first, LONG last) {
    // Clipping first means a range partly or wholly outside the set is harmless; if nothing
    // remains, the loop does not run.
    first = std::max<LONG>(first, 0);
    last = std::min<LONG>(last, m_positions - 1);
    for (LONG i = first; i <= last;) {
        const auto w = static_cast<std::size_t>(i / kBits);
        const int from = i % kBits;
        // For 10 to 35 the steps are bits 10 to 15 of word 0, the whole of word 1 and bits 0 to 3
        // of word 2.
        const int to = static_cast<int>(std::min<LONG>(last - i + from, kBits - 1));
        const WORD bits = BitsFromTo(from, to);
        m_count += PopCount(static_cast<WORD>(bits & ~m_words[w]));
        m_words[w] = static_cast<WORD>(m_words[w] | bits);
        i += to - from + 1;
    }
}

void CBitArray::Remove(LONG i) {
    // Test covers both the bounds and membership, so the count drops only for a real member.
    if (!Test(i))
        return;
    m_words[static_cast<std::size_t>(i / kBits)] &= static_cast<WORD>(~(1u << (i % kBits)));
    --m_count;
}

void CBitArray::Recount() {
    LONG count = 0;
    // The mask leaves out bits past the last position, which Invert may have set.
    for (DWORD w = 0; w < m_wordCount; ++w)
        count += PopCount(m_words[w] & WordWithin(w));
    m_count = count;
}

void CBitArray::RemoveAll() {
    std::fill(m_words.begin(), m_words.end(), WORD{0});
    m_count = 0;
}

// Every word is complemented, the unused bits of the last words too, as in the
// stored form; they are never read as members.
void CBitArray::Invert() {
    for (WORD& w : m_words)
        w = static_cast<WORD>(~w);
    // Relies on a correct count beforehand: after SetBit, Recount must come first.
    m_count = m_positions - m_count;
}

void CBitArray::Assign(const CBitArray& other) {
    // Without this, the set would append its own notes to themselves.
    if (&other == this)
        return;
    // The size is taken over too, so this set may grow or shrink.
    m_positions = other.m_positions;
    m_wordCount = other.m_wordCount;
    m_words = other.m_words;
    m_count = other.m_count;
    m_notes.insert(m_notes.end(), other.m_notes.begin(), other.m_notes.end());
    m_modifiedByHand = other.m_modifiedByHand;
}

void CBitArray::Intersect(const CBitArray& a, const CBitArray& b) {
    // a or b may be this set: take the notes before the words change.
    std::vector<Note> notes = a.m_notes;
    notes.insert(notes.end(), b.m_notes.begin(), b.m_notes.end());
    // This set keeps its own size; words that a or b lacks count as empty.
    for (DWORD w = 0; w < m_wordCount; ++w) {
        const WORD wa = w < a.m_wordCount ? a.m_words[w] : 0;
        const WORD wb = w < b.m_wordCount ? b.m_words[w] : 0;
        m_words[w] = wa & wb;
    }
    m_notes.insert(m_notes.end(), notes.begin(), notes.end());
    Recount();
}

LONG CBitArray::MemberAfter(LONG i) const {
    for (i = std::max<LONG>(i, 0); i < m_positions;) {
        const auto w = static_cast<std::size_t>(i / kBits);
        // The shift drops the positions before i, so the trailing zeros are the distance to the
        // next member. From 18, with 25 the next member, word 1 is shifted by 2 and has 7 zeros:
        // 18 + 7 = 25.
        const unsigned bits = static_cast<unsigned>(m_words[w]) >> (i % kBits);
        if (bits) {
            i += std::countr_zero(bits);
            break;
        }
        i = static_cast<LONG>(w + 1) * kBits;
    }
    // A bit found beyond the end is clipped to the size, which means none.
    return std::min(i, m_positions);
}

LONG CBitArray::NthPosition(LONG n) const {
    if (n < 1)
        return -1;
    LONG seen = 0;
    for (DWORD w = 0; w < m_wordCount; ++w) {
        const WORD bits = m_words[w] & WordWithin(w);
        const int inWord = PopCount(bits);
        // Passes over whole words by their counts. For members 3, 20 and 21 and n 3, word 0 brings
        // seen to 1, then bits 4 and 5 of word 1 bring it to 3: position 21.
        if (seen + inWord < n) {
            seen += inWord;
            continue;
        }
        for (int bit = 0; bit < kBits; ++bit) {
            if (((bits >> bit) & 1u) && ++seen == n)
                return static_cast<LONG>(w) * kBits + bit;
        }
    }
    return -1;
}

// For a member this is its 0-based rank, so NthPosition(RankOf(i) + 1) gives i back. For another
// position it is the rank of the member before it, or -1 when there is none.
LONG CBitArray::RankOf(LONG i) const {
    if (i < 0 || m_positions == 0)
        return -1;
    if (i >= m_positions)
        i = m_positions - 1;
    const DWORD last = static_cast<DWORD>(i / kBits);
    LONG count = 0;
    for (DWORD w = 0; w < last; ++w)
        count += PopCount(m_words[w]);
    // Bits 0 up to and including i. For bit 15, 2u << 15 is 65536, and one less fills the word.
    // Earlier words lie wholly within the set and need no mask.
    const WORD upToI = static_cast<WORD>((2u << (i % kBits)) - 1);
    count += PopCount(m_words[last] & upToI);
    return count - 1;
}

void CBitArray::AddNote(WORD kind, BYTE interrupted, const CString& text) {
    m_notes.push_back(Note{kind, text, interrupted});
}

void CBitArray::RemoveNotes() {
    m_notes.clear();
    m_modifiedByHand = 0;
}

void CBitArray::NoteKindText(WORD kind, CString& text) {
    if (kind < noteKindCount)
        text.LoadString(kFirstNoteString + kind);
}

void CBitArray::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_positions) << m_wordCount << static_cast<DWORD>(m_count) << m_modifiedByHand;
        for (const WORD w : m_words)
            ar << w;
        ar << static_cast<DWORD>(m_notes.size());
        for (const Note& note : m_notes)
            ar << note.m_kind << note.m_text << note.m_interrupted;
        return;
    }

    DWORD positions = 0, wordCount = 0, count = 0;
    BYTE modified = 0;
    ar >> positions >> wordCount >> count >> modified;
    // The set must already have been made with the stored size; loading does not resize it.
    if (positions != static_cast<DWORD>(m_positions) || wordCount != m_wordCount ||
        count > static_cast<DWORD>(m_positions))
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    std::vector<WORD> words(m_wordCount);
    for (WORD& w : words)
        ar >> w;
    DWORD noteCount = 0;
    ar >> noteCount;
    // A note takes at least a kind, a one-byte length and a flag.
    if (noteCount > ar.Remaining() / 4)
        AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    std::vector<Note> notes(noteCount);
    for (Note& note : notes)
        ar >> note.m_kind >> note.m_text >> note.m_interrupted;

    // Changes begin here, after the last read that can throw.
    m_words.swap(words);
    // The members are the bits: a stored count that disagrees with them is not kept.
    Recount();
    m_modifiedByHand = modified;
    // AddNote appends, so notes the set already had stay ahead of the loaded ones.
    for (const Note& note : notes)
        AddNote(note.m_kind, note.m_interrupted, note.m_text);
}
