// The reads of the edit engine and the editor's find.
#include <string>

#include "app/documents/saved_work.h"
#include "editor/engine/edit_engine.h"
#include "search/engine/letter_match.h"

namespace {

// Reads letters one by one from a position; 0 at the end of the text.
class LetterCursor {
public:
    LetterCursor(const CEditEngine& engine, const EditPosition& position) : m_engine(engine), m_at(position) {}
    char Next() { return m_engine.NextLetter(m_at, 1); }
    // Up to three letters of the next codon, the missing ones NUL; how many were read.
    int NextCodon(char codon[4]) {
        // All four bytes are cleared first, so a codon cut short by the end of the text still has
        // NULs for its missing letters: with only "AC" left, the codon is A, C, NUL, NUL and 2 is
        // returned.
        int held = 0;
        codon[0] = codon[1] = codon[2] = codon[3] = '\0';
        while (held < 3) {
            const char letter = Next();
            if (!letter)
                break;
            codon[held++] = letter;
        }
        return held;
    }

private:
    const CEditEngine& m_engine;
    // A copy, so reading through the cursor leaves the caller's position where it was. Like any
    // position, it holds only while the chain is unchanged.
    EditPosition m_at;
};

}  // namespace

char CEditEngine::NextLetter(EditPosition& position, BYTE letters) const {
    if (!position.m_pChunk || position.m_index >= GetLength() || position.m_index < 0)
        return 0;
    if (letters) {
        // An offset at or past the chunk's count is carried into the following chunks before the
        // read; offset 130 in a full chunk of 128 becomes offset 2 in the next.
        while (position.m_offset >= position.m_pChunk->m_count && position.m_pChunk->m_pNext) {
            position.m_offset = static_cast<WORD>(position.m_offset - position.m_pChunk->m_count);
            position.m_pChunk = position.m_pChunk->m_pNext;
        }
        if (position.m_offset >= position.m_pChunk->m_count)
            return 0;
        const char letter = position.m_pChunk->m_letters[position.m_offset];
        ++position.m_offset;
        ++position.m_index;
        position.m_phase = static_cast<WORD>((position.m_phase + 1) % 3);
        // Steps over a chunk boundary at once, so the position names the following chunk at offset
        // 0. In the last chunk the offset stays equal to the count, which is the form the end of
        // the text has.
        if (position.m_offset >= position.m_pChunk->m_count && position.m_pChunk->m_pNext) {
            position.m_pChunk = position.m_pChunk->m_pNext;
            position.m_offset = 0;
        }
        return letter;
    }
    // One or two leftover letters make no residue but are still consumed: with length 10 and index
    // 8 the position ends at 10, and the next call returns 0 as well.
    if (GetLength() - position.m_index < 3) {
        while (NextLetter(position, 1)) {
        }
        return 0;
    }
    char codon[4] = {};
    for (int i = 0; i < 3; ++i)
        codon[i] = NextLetter(position, 1);
    return CodonResidue(codon);
}

// Ends at an incomplete last codon without writing a residue for it, unlike ReadFormatted. The
// terminating NUL is written even when count is 0 or nothing could be read.
void CEditEngine::ReadLetters(char* out, LONG count, const EditPosition& position, BYTE translate) const {
    LetterCursor cursor(*this, position);
    LONG done = 0;
    while (done < count) {
        if (translate) {
            char codon[4];
            if (cursor.NextCodon(codon) < 3)
                break;
            out[done++] = CodonResidue(codon);
        } else {
            const char letter = cursor.Next();
            if (!letter)
                break;
            out[done++] = letter;
        }
    }
    out[done] = '\0';
}

void CEditEngine::ReadFormatted(const EditPosition& position, char* out, std::int16_t count, std::int16_t group,
                                std::int16_t groupCounter, BYTE translate) const {
    LetterCursor cursor(*this, position);
    char* write = out;
    int items = 0;
    int counter = groupCounter;
    bool blankDue = false;
    auto put = [&](char item) {
        // The blank of a finished group goes out only when another item follows it.
        if (blankDue)
            *write++ = ' ';
        blankDue = false;
        *write++ = item;
        ++items;
        ++counter;
        // The test against count keeps a blank from following the last item: six letters in groups
        // of three from counter 0 come out as "ACG TAC".
        if (group > 0 && counter >= group && items < count) {
            blankDue = true;
            counter = 0;
        }
    };
    while (items < count) {
        if (translate) {
            char codon[4];
            const int held = cursor.NextCodon(codon);
            if (held == 0)
                break;
            put(CodonResidue(codon));
            if (held < 3)
                break;
        } else {
            const char letter = cursor.Next();
            if (!letter)
                break;
            put(letter);
        }
    }
    *write = '\0';
}

void CEditEngine::ReadCodonSpaced(const EditPosition& position, char* out, std::int16_t count,
                                  std::int16_t codonCounter) const {
    LetterCursor cursor(*this, position);
    char* write = out;
    int counter = codonCounter;
    for (int i = 0; i < count; ++i) {
        const char letter = cursor.Next();
        if (!letter)
            break;
        // Tested before the letter is written, so a starting counter of 3 puts a blank first and a
        // counter of 1 turns ACGTA into "AC GTA".
        if (counter >= 3) {
            *write++ = ' ';
            counter = 0;
        }
        *write++ = letter;
        ++counter;
    }
    *write = '\0';
}

void CEditEngine::ReadTranslationLine(const EditPosition& position, char* out, WORD codonIndices[], std::int16_t count,
                                      std::int16_t phase) const {
    LetterCursor cursor(*this, position);
    char* write = out;
    // The outer modulo keeps the result in 0 to 3 when phase is above 4: phase 1 gives 3 blanks,
    // phase 6 gives -2 and then 2.
    const int lead = ((4 - phase) % 4 + 4) % 4;
    for (int i = 0; i < lead; ++i)
        *write++ = ' ';
    for (int r = 0; r < count; ++r) {
        char codon[4];
        const int held = cursor.NextCodon(codon);
        if (held == 0)
            break;
        // The blanks go in front of every residue but the first, so the line ends on a residue.
        // Entries of codonIndices beyond the last residue written are left untouched.
        if (r > 0)
            for (int i = 0; i < 3; ++i)
                *write++ = ' ';
        *write++ = CodonResidue(codon, &codonIndices[r]);
        if (held < 3)
            break;
    }
    *write = '\0';
}

char CEditEngine::ResidueAt(LONG index) const {
    if (m_readingFrame != 0 && index < m_readingFrame)
        return 0;
    if (!m_pFirst)
        return 0;
    EditPosition position;
    // Snapping moves the index back to its codon's start: in frame 1, index 5 reads the codon at
    // 4. ReadFormatted is used because it also gives a residue for an incomplete last codon; at
    // the end of the text it writes only the NUL, so 0 is returned.
    PositionAt(position, index, 1);
    char out[4] = {};
    ReadFormatted(position, out, 1, 0, 0, 1);
    return out[0];
}

BYTE CEditEngine::Find(EditPosition& position, BYTE nucleic) const {
    const EditorFindSettings& settings = GetEditorFindSettings();
    const std::string pattern = nucleic ? settings.m_nucleicText.c_str() : settings.m_proteinText.c_str();
    const BOOL degenerate = nucleic ? settings.m_translateAmbiguous : 0;
    const BYTE letters = nucleic ? 1 : 0;
    if (pattern.empty() || !position.m_pChunk)
        return FALSE;
    auto matches = [&](std::size_t k, char item) { return MatchesIupacCode(pattern[k], item, m_rna, degenerate); };
    EditPosition start = position;
    // A single-item pattern must match exactly; the mismatch setting is not consulted, since even
    // one allowed mismatch would accept any item.
    if (pattern.size() == 1) {
        while (const char item = NextLetter(start, letters))
            if (matches(0, item)) {
                position = start;
                return TRUE;
            }
        return FALSE;
    }
    // Every start in turn: with mismatches allowed a match may begin at an item that
    // does not match the first pattern letter, or inside a failed attempt.
    const int allowed = settings.m_mismatches;
    // With pattern ACG, one mismatch allowed and text TTCGA, start 0 fails on its second mismatch,
    // then start 1 accepts TCG and leaves the position at index 4. The caller's position is
    // written only on success.
    for (;;) {
        EditPosition at = start;
        int mismatches = 0;
        std::size_t k = 0;
        for (; k < pattern.size(); ++k) {
            const char item = NextLetter(at, letters);
            // Running out of items ends the whole search, because every later start has fewer
            // items left and could not hold the pattern either.
            if (!item)
                return FALSE;
            if (!matches(k, item) && ++mismatches > allowed)
                break;
        }
        if (k == pattern.size()) {
            position = at;
            return TRUE;
        }
        // Moves the start by one letter, or by a whole codon for a protein, so a protein search
        // stays in the frame of the position it began from.
        if (!NextLetter(start, letters))
            return FALSE;
    }
}
