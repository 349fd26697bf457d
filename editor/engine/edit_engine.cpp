/*
 * Holds the edited text as a doubly linked chain of chunks with up to kEditChunkSize letters, so
 * an edit touches only the chunks near it. Insertions first make room and then write letters into
 * it. For undo, BeginAction drops the previous copies, and chunks are copied into a separate saved
 * chain before they change; two neighbour pointers mark where that segment sits in the live chain.
 * UndoRedo exchanges the saved chain with the live stretch between the neighbours, so the same
 * call also redoes.
 */
#include "editor/engine/edit_engine.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "chemistry/sequence/alphabet_filter.h"
#include "chemistry/strands/genetic_code.h"
#include "chemistry/strands/strand_letters.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

IMPLEMENT_SERIAL(CEditEngine, CObject, 0)

namespace {

// Phase of index 0, chosen so that the phase is 0 where a codon starts: frame 1 gives 2, and index
// 1 then has phase (2 + 1) % 3 = 0.
WORD StartPhase(WORD readingFrame) {
    return static_cast<WORD>((3 - readingFrame) % 3);
}

// The chunk and offset of a letter slot from a position, skipping a chunk's end.
CEditChunk* SlotOf(CEditChunk* chunk, int& offset) {
    // An offset equal to the count means the first slot of the next chunk. At the end of the text
    // the result is null, so callers that may stand there have to check it.
    while (chunk && offset >= chunk->m_count) {
        offset -= chunk->m_count;
        chunk = chunk->m_pNext;
    }
    return chunk;
}

char UpperLetter(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// A chain read from the stored form: the chunks in order, owned until handed over.
struct ReadChain {
    std::vector<CEditChunk*> chunks;
    std::uint64_t letters = 0;
    // Frees the chunks when reading throws part way; after Release the list is empty and nothing
    // is deleted here.
    ~ReadChain() {
        for (CEditChunk* chunk : chunks)
            delete chunk;
    }
    // The chunks get their links only now, and the caller becomes the owner of the chain.
    CEditChunk* Release() {
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            chunks[i]->m_pPrev = i ? chunks[i - 1] : nullptr;
            chunks[i]->m_pNext = i + 1 < chunks.size() ? chunks[i + 1] : nullptr;
        }
        CEditChunk* first = chunks.empty() ? nullptr : chunks.front();
        chunks.clear();
        return first;
    }
};

void WriteChain(CArchive& ar, const CEditChunk* chunk) {
    for (; chunk; chunk = chunk->m_pNext) {
        ar << chunk->m_count;
        ar.Write(chunk->m_letters, static_cast<UINT>(chunk->m_count));
    }
    // A negative count ends the chain for ReadChainFrom, as no chunk has one.
    ar << static_cast<std::int16_t>(-1);
}

void ReadChainFrom(CArchive& ar, ReadChain& chain) {
    for (;;) {
        std::int16_t count = 0;
        ar >> count;
        if (count < 0)
            return;
        // Chunks of the chain hold 1 to 128 letters; any other count is no chunk of ours.
        if (count == 0 || count > kEditChunkSize)
            AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
        // Held by the smart pointer until its letters are read, so a short read does not leak it.
        auto chunk = std::make_unique<CEditChunk>();
        chunk->m_count = count;
        if (ar.Read(chunk->m_letters, static_cast<UINT>(count)) != static_cast<UINT>(count))
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        chain.letters += static_cast<std::uint64_t>(count);
        chain.chunks.push_back(chunk.release());
    }
}

// Numbers start at 1, leaving 0 for no neighbour. Serialize stores these in place of pointers.
LONG ChunkNumber(const CEditChunk* first, const CEditChunk* wanted) {
    if (!wanted)
        return 0;
    LONG number = 1;
    for (const CEditChunk* chunk = first; chunk; chunk = chunk->m_pNext, ++number)
        if (chunk == wanted)
            return number;
    return 0;
}

}  // namespace

char CodonResidue(const char* codon, WORD* codonIndex) {
    char residue = 0;
    WORD index = 0;
    TranslateCodon(codon, residue, index);
    if (codonIndex)
        *codonIndex = index;
    return residue;
}

CEditEngine::CEditEngine() = default;

CEditEngine::CEditEngine(const char* text) {
    Init(text);
}

// The live text and the saved segment are separate chains that share no chunk, so both are freed.
CEditEngine::~CEditEngine() {
    FreeChain(m_pFirst);
    FreeChain(m_pSaved);
}

void CEditEngine::FreeChain(CEditChunk* first) {
    while (first) {
        CEditChunk* next = first->m_pNext;
        delete first;
        first = next;
    }
}

void CEditEngine::Init(const char* text) {
    FreeChain(m_pFirst);
    FreeChain(m_pSaved);
    m_pFirst = nullptr;
    m_pSaved = nullptr;
    m_pBeforeSegment = m_pAfterSegment = nullptr;
    m_initialText = text;
    m_length = 0;
    m_modified = m_modifiedBeforeAction = 0;
    m_undoKind = 0;
    m_otherLength = 0;
    m_selectionBefore[0] = m_selectionBefore[1] = m_selectionAfter[0] = m_selectionAfter[1] = 0;
    const std::size_t length = text ? std::strlen(text) : 0;
    if (length == 0)
        return;
    AppendChunks(static_cast<LONG>(length), nullptr);
    m_length = static_cast<DWORD>(length);
    std::size_t done = 0;
    // AppendChunks has only set the counts; this fills in the letters. A text of 300 letters lies
    // in chunks of 128, 128 and 44.
    for (CEditChunk* chunk = m_pFirst; chunk; chunk = chunk->m_pNext) {
        std::memcpy(chunk->m_letters, text + done, static_cast<std::size_t>(chunk->m_count));
        done += static_cast<std::size_t>(chunk->m_count);
    }
}

// The buffer must hold the length plus one for the terminator. Taking the text also clears the
// modified state, so this is more than a read.
void CEditEngine::GetText(char* buffer) {
    char* out = buffer;
    for (const CEditChunk* chunk = m_pFirst; chunk; chunk = chunk->m_pNext) {
        std::memcpy(out, chunk->m_letters, static_cast<std::size_t>(chunk->m_count));
        out += chunk->m_count;
    }
    *out = '\0';
    m_modified = 0;
    m_modifiedBeforeAction = 0;
}

CEditChunk* CEditEngine::LastChunk() const {
    CEditChunk* chunk = m_pFirst;
    while (chunk && chunk->m_pNext)
        chunk = chunk->m_pNext;
    return chunk;
}

// The position passed in is also the starting point of the walk, which keeps short moves cheap.
// Its chunk must therefore still be in the chain, with offset and index that match the current
// text; a null chunk starts from the front.
void CEditEngine::PositionAt(EditPosition& position, LONG index, BYTE snap) const {
    if (index <= 0) {
        position = {m_pFirst, 0, StartPhase(m_readingFrame), 0};
        if (!snap)
            return;
        index = 0;
    }
    if (!m_pFirst)
        return;
    const LONG length = GetLength();
    index = std::min(index, length);
    WORD phase = static_cast<WORD>((StartPhase(m_readingFrame) + index) % 3);
    if (snap) {
        // Goes back to the start of the codon, but not before the first one. In frame 1, index 6
        // has phase 2 and becomes 4; index 0 moves forward to 1.
        index = std::max<LONG>(index - phase, m_readingFrame);
        phase = 0;
        // A reading frame beyond a short text stays at its end.
        if (index > length) {
            index = length;
            phase = static_cast<WORD>((StartPhase(m_readingFrame) + index) % 3);
        }
    }
    CEditChunk* chunk = position.m_pChunk;
    LONG offset = 0;
    if (!chunk || index == 0) {
        chunk = m_pFirst;
        offset = index;
    } else {
        offset = position.m_offset + (index - position.m_index);
    }
    // A position at a chunk's end moves to the start of the next, so only the last chunk can have
    // an offset equal to its count.
    while (offset >= chunk->m_count && chunk->m_pNext) {
        offset -= chunk->m_count;
        chunk = chunk->m_pNext;
    }
    // From index 130 at offset 2 of the second chunk to index 125 the offset is -3; adding the 128
    // letters of the first chunk gives 125.
    while (offset < 0 && chunk->m_pPrev) {
        chunk = chunk->m_pPrev;
        offset += chunk->m_count;
    }
    position = {chunk, static_cast<WORD>(offset), phase, index};
}

// Last must be the end of the chain, since its forward link is overwritten, or null for an empty
// chain. Neither the letters nor m_length are set here; that is left to the callers.
void CEditEngine::AppendChunks(LONG count, CEditChunk* last) {
    while (count > 0) {
        auto* chunk = new CEditChunk;
        chunk->m_count = static_cast<std::int16_t>(std::min<LONG>(count, kEditChunkSize));
        count -= chunk->m_count;
        chunk->m_pPrev = last;
        if (last)
            last->m_pNext = chunk;
        else
            m_pFirst = chunk;
        last = chunk;
    }
}

void CEditEngine::GrowAtEnd(LONG count, CEditChunk* from) {
    m_length += static_cast<DWORD>(count);
    CEditChunk* last = from ? from : m_pFirst;
    while (last && last->m_pNext)
        last = last->m_pNext;
    if (!last) {
        AppendChunks(count, nullptr);
        return;
    }
    // Free slots of the last chunk are used first: with 120 letters in it and 20 to add, 8 go
    // there and 12 into a new chunk.
    const LONG fits = std::min<LONG>(count, kEditChunkSize - last->m_count);
    if (fits > 0) {
        // Copied before the count changes, or undo would bring back the longer chunk.
        KeepNeighbour(last);
        last->m_count = static_cast<std::int16_t>(last->m_count + fits);
    }
    AppendChunks(count - fits, last);
}

// Extends the saved segment by one chunk if that chunk borders it, then moves the neighbour
// pointer one further out. This keeps the saved chunks one unbroken stretch of the chain. It has
// to run before the chunk is changed; other chunks are ignored, including those already inside the
// segment.
void CEditEngine::KeepNeighbour(CEditChunk* chunk) {
    if (!chunk)
        return;
    const bool after = chunk == m_pAfterSegment;
    const bool before = chunk == m_pBeforeSegment;
    if (!after && !before)
        return;
    auto* copy = new CEditChunk(*chunk);
    if (after) {
        copy->m_pNext = nullptr;
        CEditChunk* tail = m_pSaved;
        while (tail && tail->m_pNext)
            tail = tail->m_pNext;
        copy->m_pPrev = tail;
        if (tail)
            tail->m_pNext = copy;
        else
            m_pSaved = copy;
        m_pAfterSegment = chunk->m_pNext;
    } else {
        copy->m_pPrev = nullptr;
        copy->m_pNext = m_pSaved;
        if (m_pSaved)
            m_pSaved->m_pPrev = copy;
        m_pSaved = copy;
        m_pBeforeSegment = chunk->m_pPrev;
    }
}

void CEditEngine::KeepChunks(CEditChunk* first, CEditChunk* last) {
    // Both null means that nothing is saved or that the segment already spans the whole chain;
    // neither case has a neighbour to add.
    if (!m_pBeforeSegment && !m_pAfterSegment)
        return;
    // Backward for the chunk before the segment, forward for the chunk after it, so
    // that each chunk joins next to what is already kept.
    for (CEditChunk* chunk = last;; chunk = chunk->m_pPrev) {
        KeepNeighbour(chunk == m_pBeforeSegment ? chunk : nullptr);
        if (chunk == first || !chunk->m_pPrev)
            break;
    }
    for (CEditChunk* chunk = first;; chunk = chunk->m_pNext) {
        KeepNeighbour(chunk == m_pAfterSegment ? chunk : nullptr);
        if (chunk == last || !chunk->m_pNext)
            break;
    }
}

// Provides count letter slots at the position without setting their letters, so WriteText has to
// follow. In overwrite mode existing slots are reused and only the part beyond the end is added:
// index 8 and count 3 in a text of 10 add 1.
void CEditEngine::MakeRoom(const EditPosition& position, LONG count, BYTE insert) {
    if (count <= 0)
        return;
    m_modified = 1;
    if (!m_pFirst) {
        m_length = static_cast<DWORD>(count);
        AppendChunks(count, nullptr);
        return;
    }
    const LONG length = GetLength();
    if (position.m_index >= length) {
        GrowAtEnd(count, position.m_pChunk);
        return;
    }
    if (!insert) {
        const LONG excess = position.m_index + count - length;
        if (excess > 0)
            GrowAtEnd(excess, position.m_pChunk);
        return;
    }
    m_length += static_cast<DWORD>(count);
    int offset = position.m_offset;
    // Cannot be null, as the position lies before the end of the text here.
    CEditChunk* chunk = SlotOf(position.m_pChunk, offset);
    KeepNeighbour(chunk);
    const int before = chunk->m_count;
    const int after = before - offset;
    if (before + count <= kEditChunkSize) {
        std::memmove(chunk->m_letters + offset + count, chunk->m_letters + offset, static_cast<std::size_t>(after));
        chunk->m_count = static_cast<std::int16_t>(before + count);
        return;
    }
    char aside[kEditChunkSize];
    // The letters behind the insertion point are put aside because the room may cover their slots
    // and run on into later chunks.
    std::memcpy(aside, chunk->m_letters + offset, static_cast<std::size_t>(after));
    chunk->m_count = kEditChunkSize;
    LONG overflow = count + before - kEditChunkSize;
    CEditChunk* filled = chunk;
    int heldInFilled = kEditChunkSize - offset;
    while (overflow > 0) {
        CEditChunk* next = filled->m_pNext;
        // The following chunk is used when it can take all the remaining overflow; otherwise new
        // chunks are linked in before it, so no chunk further along has to move.
        if (next && next->m_count + overflow <= kEditChunkSize) {
            KeepNeighbour(next);
            std::memmove(next->m_letters + overflow, next->m_letters, static_cast<std::size_t>(next->m_count));
            next->m_count = static_cast<std::int16_t>(next->m_count + overflow);
            filled = next;
            heldInFilled = static_cast<int>(overflow);
            break;
        }
        auto* fresh = new CEditChunk;
        fresh->m_count = static_cast<std::int16_t>(std::min<LONG>(overflow, kEditChunkSize));
        fresh->m_pPrev = filled;
        fresh->m_pNext = next;
        filled->m_pNext = fresh;
        if (next)
            next->m_pPrev = fresh;
        overflow -= kEditChunkSize;
        filled = fresh;
        heldInFilled = fresh->m_count;
    }
    // The letters put aside go to the end of the room, backward from the last slot.
    int slot = heldInFilled;
    CEditChunk* target = filled;
    // With a full chunk, offset 100 and one letter to insert, 28 letters are aside: the last goes
    // into the new chunk, the other 27 to slots 101 to 127, and slot 100 stays open for the new
    // letter.
    for (int i = after - 1; i >= 0; --i) {
        while (slot == 0) {
            target = target->m_pPrev;
            slot = target->m_count;
        }
        target->m_letters[--slot] = aside[i];
    }
}

// Fills slots that already exist and never adds any, so it stops at the end of the text. The count
// is of letters stored, not read: those the filter turns into 0 are skipped without counting, and
// a residue takes three.
void CEditEngine::WriteText(const char* source, LONG count, const EditPosition& position, CAlphabetFilter* filter,
                            BYTE residues) {
    if (!source || count <= 0 || !m_pFirst)
        return;
    m_modified = 1;
    int offset = position.m_offset;
    CEditChunk* chunk = SlotOf(position.m_pChunk, offset);
    auto put = [&](char letter) {
        chunk = SlotOf(chunk, offset);
        if (!chunk)
            return false;
        chunk->m_letters[offset++] = letter;
        return true;
    };
    for (LONG written = 0; written < count && *source; ++source) {
        char ch = UpperLetter(*source);
        if (filter)
            ch = filter->Filter(ch);
        if (!ch)
            continue;
        if (residues) {
            char codon[4] = {};
            ReverseTranslateWithDefaults(codon, ch);
            for (int i = 0; i < 3 && written < count; ++i, ++written)
                if (!put(codon[i]))
                    return;
        } else {
            if (!put(ch))
                return;
            ++written;
        }
    }
}

// Insert mode needs no copying here because MakeRoom keeps the chunks it changes; overwriting
// changes letters without MakeRoom touching their chunks. The position is not moved past the new
// letter.
void CEditEngine::InsertLetter(EditPosition& position, char letter, BYTE insert, BYTE residue, BYTE keepForUndo) {
    const LONG room = residue ? 3 : 1;
    const bool wasEmpty = !m_pFirst;
    if (!insert && keepForUndo && m_pFirst) {
        // The chunks the overwritten letters lie in, before they change.
        int offset = position.m_offset;
        CEditChunk* first = SlotOf(position.m_pChunk, offset);
        if (first) {
            // Up to the chunk of the last overwritten letter, or the last chunk.
            offset += static_cast<int>(room) - 1;
            CEditChunk* last = first;
            // A codon that starts in slot 127 of a full chunk ends at offset 129, which is slot 1
            // of the next, so both chunks are kept.
            while (offset >= last->m_count && last->m_pNext) {
                offset -= last->m_count;
                last = last->m_pNext;
            }
            KeepChunks(first, last);
        }
    }
    MakeRoom(position, room, insert);
    // The position had no chunk to point to in an empty text, and WriteText needs the one just
    // made.
    if (wasEmpty)
        position = {m_pFirst, 0, position.m_phase, 0};
    const char text[2] = {letter, '\0'};
    WriteText(text, room, position, nullptr, residue);
}

// Positions that still refer to the chunk are invalid afterwards. Its neighbours in the chain are
// joined first, and m_pFirst moves on when the first chunk goes.
void CEditEngine::Unlink(CEditChunk* chunk) {
    if (chunk->m_pPrev)
        chunk->m_pPrev->m_pNext = chunk->m_pNext;
    else
        m_pFirst = chunk->m_pNext;
    if (chunk->m_pNext)
        chunk->m_pNext->m_pPrev = chunk->m_pPrev;
    delete chunk;
}

// Removes the letters from the lower index up to, but not including, the higher one, whichever
// argument is which. Chunks left empty are unlinked and never stay with a count of 0, a count that
// loading refuses.
void CEditEngine::DeleteRange(const EditPosition& a, const EditPosition& b) {
    const EditPosition& low = a.m_index <= b.m_index ? a : b;
    const EditPosition& high = a.m_index <= b.m_index ? b : a;
    const LONG removed = high.m_index - low.m_index;
    if (removed <= 0 || !m_pFirst)
        return;
    m_modified = 1;
    int lowOffset = low.m_offset;
    CEditChunk* lowChunk = SlotOf(low.m_pChunk, lowOffset);
    CEditChunk* lastChunk = high.m_pChunk;
    int lastOffset = high.m_offset - 1;
    // The last removed letter then lies at the end of the previous chunk, which exists because the
    // lower position is before this one.
    if (high.m_offset == 0) {
        lastChunk = high.m_pChunk->m_pPrev;
        lastOffset = lastChunk->m_count - 1;
    }
    // Must come before the first change: it copies the chunks and moves the neighbour pointers off
    // those about to be deleted.
    KeepChunks(lowChunk, lastChunk);
    m_length -= static_cast<DWORD>(removed);
    if (lowChunk == lastChunk) {
        if (lastOffset == lowChunk->m_count - 1) {
            if (lowOffset == 0)
                Unlink(lowChunk);
            else
                lowChunk->m_count = static_cast<std::int16_t>(lowOffset);
        } else {
            // Removing offsets 3 to 5 of a chunk with 10 letters moves the last 4 down to offset 3
            // and leaves 7.
            std::memmove(lowChunk->m_letters + lowOffset, lowChunk->m_letters + lastOffset + 1,
                         static_cast<std::size_t>(lowChunk->m_count - lastOffset - 1));
            lowChunk->m_count = static_cast<std::int16_t>(lowChunk->m_count - (lastOffset + 1 - lowOffset));
        }
        return;
    }
    // Read before the first chunk may be deleted.
    CEditChunk* chunk = lowChunk->m_pNext;
    if (lowOffset == 0)
        Unlink(lowChunk);
    else
        lowChunk->m_count = static_cast<std::int16_t>(lowOffset);
    while (chunk != lastChunk) {
        CEditChunk* next = chunk->m_pNext;
        Unlink(chunk);
        chunk = next;
    }
    if (lastOffset == lastChunk->m_count - 1) {
        Unlink(lastChunk);
    } else {
        std::memmove(lastChunk->m_letters, lastChunk->m_letters + lastOffset + 1,
                     static_cast<std::size_t>(lastChunk->m_count - lastOffset - 1));
        lastChunk->m_count = static_cast<std::int16_t>(lastChunk->m_count - lastOffset - 1);
    }
}

// Compares exactly, so case matters. It copies nothing into the saved segment and sets the
// modified flag only if a letter was found.
void CEditEngine::ReplaceLetter(char from, char to) {
    for (CEditChunk* chunk = m_pFirst; chunk; chunk = chunk->m_pNext)
        for (int i = 0; i < chunk->m_count; ++i)
            if (chunk->m_letters[i] == from) {
                chunk->m_letters[i] = to;
                m_modified = 1;
            }
}

// Reverses each chunk by itself and then the order of the chain, so no letter crosses a chunk
// border: "AAC" and "GT" become "AC" and "GTT". The former last chunk becomes the first.
void CEditEngine::ReverseComplement() {
    if (!m_pFirst)
        return;
    m_modified = 1;
    CEditChunk* last = nullptr;
    for (CEditChunk* chunk = m_pFirst; chunk;) {
        ReverseInPlace(chunk->m_letters, chunk->m_count, TRUE, m_rna);
        CEditChunk* next = chunk->m_pNext;
        std::swap(chunk->m_pNext, chunk->m_pPrev);
        last = chunk;
        chunk = next;
    }
    m_pFirst = last;
}

// Replaces each whole codon by the default codon of its residue, so the length stays the same. A
// count of 8 rewrites two codons and leaves the last 2 letters alone. Nothing is copied for undo
// here.
void CEditEngine::RetranslateRange(const EditPosition& position, LONG count) {
    if (!m_pFirst || count <= 0)
        return;
    int offset = position.m_offset;
    CEditChunk* chunk = SlotOf(position.m_pChunk, offset);
    CEditChunk* where[3] = {};
    int at[3] = {};
    char codon[4] = {};
    int held = 0;
    for (LONG i = 0; i < count; ++i) {
        chunk = SlotOf(chunk, offset);
        if (!chunk)
            break;
        where[held] = chunk;
        at[held] = offset;
        // The slot of each letter is remembered because a codon may lie across chunks, and all
        // three letters must be read before the new ones are written.
        codon[held++] = chunk->m_letters[offset++];
        if (held < 3)
            continue;
        char fresh[4] = {};
        ReverseTranslateWithDefaults(fresh, CodonResidue(codon));
        for (int k = 0; k < 3; ++k)
            where[k]->m_letters[at[k]] = fresh[k];
        held = 0;
        m_modified = 1;
    }
}

// Must be called before the text changes: it takes the current length as the one undo goes back to
// and discards the previous action's copies.
void CEditEngine::BeginAction(WORD kind) {
    // Remembers that the text already had changes, so undoing this action does not report it as
    // unmodified.
    if (m_modified)
        m_modifiedBeforeAction = 1;
    FreeChain(m_pSaved);
    m_pSaved = nullptr;
    m_pBeforeSegment = m_pAfterSegment = nullptr;
    m_selectionBefore[0] = m_selectionBefore[1] = m_selectionAfter[0] = m_selectionAfter[1] = 0;
    m_otherLength = m_length;
    m_undoKind = kind;
}

// The first chunk saved founds the segment, and its neighbours become the borders. Until then
// KeepNeighbour does nothing, so this has to come before the edit. Later calls add a chunk only if
// it borders the segment on the side that append selects.
void CEditEngine::SaveChunk(CEditChunk* chunk, BYTE append) {
    if (!chunk)
        return;
    if (!m_pSaved) {
        auto* copy = new CEditChunk(*chunk);
        copy->m_pNext = copy->m_pPrev = nullptr;
        m_pSaved = copy;
        m_pBeforeSegment = chunk->m_pPrev;
        m_pAfterSegment = chunk->m_pNext;
        return;
    }
    if (append) {
        if (chunk == m_pAfterSegment)
            KeepNeighbour(chunk);
    } else if (chunk == m_pBeforeSegment) {
        KeepNeighbour(chunk);
    }
}

void CEditEngine::ExtendSavedSegment(const EditPosition& oldPosition, const EditPosition& newPosition) {
    CEditChunk* from = oldPosition.m_pChunk;
    CEditChunk* to = newPosition.m_pChunk;
    if (!from || !to || !m_pSaved)
        return;
    // Every chunk on the way, not only the far one: a codon may span several chunks.
    if (oldPosition.m_index < newPosition.m_index) {
        // Keeping a chunk moves the border to the next one, which is the chunk the loop looks at
        // next.
        for (CEditChunk* chunk = from; chunk; chunk = chunk->m_pNext) {
            if (chunk == m_pAfterSegment)
                KeepNeighbour(chunk);
            if (chunk == to)
                break;
        }
    } else {
        for (CEditChunk* chunk = from; chunk; chunk = chunk->m_pPrev) {
            if (chunk == m_pBeforeSegment)
                KeepNeighbour(chunk);
            if (chunk == to)
                break;
        }
    }
}

void CEditEngine::UndoRedo() {
    std::swap(m_length, m_otherLength);
    // The live stretch is what lies between the neighbours, a null neighbour standing for that end
    // of the text. With no neighbours and nothing saved it is the whole text, which is how text
    // put into an empty document is taken out again.
    CEditChunk* stretchFirst = m_pBeforeSegment ? m_pBeforeSegment->m_pNext : m_pFirst;
    CEditChunk* stretchLast = nullptr;
    // An empty stretch: the action left nothing between the neighbours, as when whole chunks were
    // deleted.
    if (stretchFirst == m_pAfterSegment) {
        stretchFirst = nullptr;
    } else {
        stretchLast = stretchFirst;
        while (stretchLast->m_pNext != m_pAfterSegment)
            stretchLast = stretchLast->m_pNext;
    }
    CEditChunk* savedFirst = m_pSaved;
    CEditChunk* savedLast = savedFirst;
    while (savedLast && savedLast->m_pNext)
        savedLast = savedLast->m_pNext;
    // With nothing saved the neighbours are linked straight to each other.
    CEditChunk* const head = savedFirst ? savedFirst : m_pAfterSegment;
    CEditChunk* const tail = savedLast ? savedLast : m_pBeforeSegment;
    if (m_pBeforeSegment)
        m_pBeforeSegment->m_pNext = head;
    else
        m_pFirst = head;
    if (m_pAfterSegment)
        m_pAfterSegment->m_pPrev = tail;
    if (savedFirst) {
        savedFirst->m_pPrev = m_pBeforeSegment;
        savedLast->m_pNext = m_pAfterSegment;
    }
    if (stretchFirst) {
        // Cuts the stretch loose at both ends; otherwise freeing the saved chain would run on into
        // the live text.
        stretchFirst->m_pPrev = nullptr;
        stretchLast->m_pNext = nullptr;
    }
    m_pSaved = stretchFirst;
    // Kinds come in pairs of an odd number and the next even one, so 1 becomes 2 and a further
    // call makes it 1 again; 0 stays.
    if (m_undoKind & 1)
        ++m_undoKind;
    else if (m_undoKind)
        --m_undoKind;
    // If the text was unmodified before the action, the flag goes from 1 to 0 on undo and back to
    // 1 on redo.
    m_modified = m_modifiedBeforeAction ? 1 : static_cast<BYTE>(!m_modified);
}

void CEditEngine::SetSavedSelection(LONG a, LONG b, BYTE before) {
    LONG* pair = before ? m_selectionBefore : m_selectionAfter;
    pair[0] = a;
    pair[1] = b;
}

void CEditEngine::TakeSavedSelections(LONG& beforeA, LONG& beforeB, LONG& afterA, LONG& afterB) {
    beforeA = m_selectionBefore[0];
    beforeB = m_selectionBefore[1];
    afterA = m_selectionAfter[0];
    afterB = m_selectionAfter[1];
    // The pairs change places after being handed out, as the two texts do in UndoRedo, so the next
    // call returns them the other way round.
    std::swap(m_selectionBefore, m_selectionAfter);
}

// Loading reads and checks everything in local variables first. A refusal or a short archive
// throws before any member changes, and the local chains free what they had read. The reading
// frame and the RNA setting are not part of the stored form.
void CEditEngine::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_length << m_modified << m_modifiedBeforeAction;
        WriteChain(ar, m_pFirst);
        ar << m_undoKind << m_otherLength << m_selectionBefore[0] << m_selectionBefore[1] << m_selectionAfter[0]
           << m_selectionAfter[1];
        if (m_pSaved) {
            ar << static_cast<LONG>(-1);
            WriteChain(ar, m_pSaved);
        } else {
            ar << static_cast<LONG>(0);
        }
        ar << ChunkNumber(m_pFirst, m_pBeforeSegment) << ChunkNumber(m_pFirst, m_pAfterSegment);
        return;
    }
    DWORD length = 0;
    BYTE modified = 0;
    BYTE modifiedBefore = 0;
    ar >> length >> modified >> modifiedBefore;
    ReadChain text;
    ReadChainFrom(ar, text);
    auto refuse = [&ar] { AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName); };
    // The length is the sum of the counts: reads and copies of the whole text rely on it.
    if (text.letters != length || length > 0x7FFFFFFF)
        refuse();
    WORD kind = 0;
    DWORD otherLength = 0;
    LONG selection[4] = {};
    LONG savedReference = 0;
    ar >> kind >> otherLength >> selection[0] >> selection[1] >> selection[2] >> selection[3] >> savedReference;
    if (kind > 18 || (savedReference != 0 && savedReference != -1))
        refuse();
    ReadChain saved;
    if (savedReference == -1)
        ReadChainFrom(ar, saved);
    LONG beforeNumber = 0;
    LONG afterNumber = 0;
    ar >> beforeNumber >> afterNumber;
    const auto chunkCount = static_cast<LONG>(text.chunks.size());
    if (beforeNumber < 0 || beforeNumber > chunkCount || afterNumber < 0 || afterNumber > chunkCount)
        refuse();
    // The neighbour before the segment must come earlier in the chain, or UndoRedo would walk from
    // one to the other and never arrive. Adjacent numbers are valid and mean an empty stretch.
    if (beforeNumber && afterNumber && beforeNumber >= afterNumber)
        refuse();
    // Undo exchanges the stretch between the neighbours with the saved segment: the
    // other length must be what the text then holds.
    if (kind != 0 && (kind < 3 || kind > 8)) {
        std::uint64_t stretch = 0;
        const LONG from = beforeNumber;  // 0-based index of the stretch's first chunk
        // Neighbours 2 and 5 enclose the third and fourth chunks, indexes 2 and 3; without a later
        // neighbour the stretch runs to the end.
        const LONG to = afterNumber ? afterNumber - 1 : chunkCount;
        for (LONG i = from; i < to; ++i)
            stretch += static_cast<std::uint64_t>(text.chunks[static_cast<std::size_t>(i)]->m_count);
        // With 300 letters, a stretch of 100 and 60 saved, the other length must be 260.
        if (length - stretch + saved.letters != otherLength)
            refuse();
    }
    // Looked up before Release empties the lists; the chunks themselves stay where they are, so
    // the pointers remain valid.
    CEditChunk* before = beforeNumber ? text.chunks[static_cast<std::size_t>(beforeNumber - 1)] : nullptr;
    CEditChunk* after = afterNumber ? text.chunks[static_cast<std::size_t>(afterNumber - 1)] : nullptr;
    // The old chains are given up only now, when nothing is left to read or refuse.
    FreeChain(m_pFirst);
    FreeChain(m_pSaved);
    m_pFirst = text.Release();
    m_pSaved = saved.Release();
    m_pBeforeSegment = before;
    m_pAfterSegment = after;
    m_length = length;
    m_modified = modified;
    m_modifiedBeforeAction = modifiedBefore;
    m_undoKind = kind;
    m_otherLength = otherLength;
    m_selectionBefore[0] = selection[0];
    m_selectionBefore[1] = selection[1];
    m_selectionAfter[0] = selection[2];
    m_selectionAfter[1] = selection[3];
}
