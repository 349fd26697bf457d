#pragma once
// The text of one sequence edit window: a doubly linked chain of chunks of at most
// 128 letters, so that an edit anywhere touches a few chunks and never moves the whole
// text; one level of undo as a copy of the chunks the last action changed; the reads
// the panes and listings need, and the editor's find with allowed mismatches.
//
// A protein is stored as nucleic-acid codons, three letters per residue; callers say
// at each read or write whether letters stand for residues.
#include <cstdint>

#include "platform/core/object.h"
#include "platform/core/types.h"

class CAlphabetFilter;
class CArchive;

constexpr int kEditChunkSize = 128;

// One chunk of the text; a chunk of the text chain holds 1 to 128 letters.
struct CEditChunk {
    CEditChunk* m_pNext = nullptr;
    CEditChunk* m_pPrev = nullptr;
    std::int16_t m_count = 0;
    char m_letters[kEditChunkSize] = {};  // not NUL-terminated
};

// A place in the text, valid until the chain next changes. Inside the text it names
// the chunk holding the letter at the index (a chunk boundary names the following
// chunk at offset 0); the end names the last chunk at offset = its count. The chunk is
// null only while the text is empty.
struct EditPosition {
    CEditChunk* m_pChunk = nullptr;
    WORD m_offset = 0;
    WORD m_phase = 0;  // place of the index in its codon of the engine's reading frame
    LONG m_index = 0;
};

// The residue of three letters (TranslateCodon; a NUL stands for a missing letter),
// with its codon index when asked.
char CodonResidue(const char* codon, WORD* codonIndex = nullptr);

// The interface the editor's windows hold the engine by.
class CEditClient {
public:
    virtual ~CEditClient() = default;
};

class CEditEngine : public CObject, public CEditClient {
    DECLARE_SERIAL(CEditEngine)
public:
    CEditEngine();
    // Chunks of 128 letters from the NUL-terminated text, the last one shorter; the
    // letters are copied as they are. Null or empty gives an empty text.
    explicit CEditEngine(const char* text);
    ~CEditEngine() override;
    CEditEngine(const CEditEngine&) = delete;
    CEditEngine& operator=(const CEditEngine&) = delete;

    void Init(const char* text);
    void SetRna(BYTE rna) { m_rna = rna; }
    void SetReadingFrame(WORD frame) { m_readingFrame = static_cast<WORD>(frame % 3); }
    WORD GetReadingFrame() const { return m_readingFrame; }
    BYTE GetRna() const { return m_rna; }

    LONG GetLength() const { return static_cast<LONG>(m_length); }
    BYTE IsModified() const { return m_modified; }
    std::int16_t GetUndoKind() const { return static_cast<std::int16_t>(m_undoKind); }
    // All letters and a NUL into a buffer of length + 1 bytes; clears both modified flags.
    void GetText(char* buffer);
    const CEditChunk* GetFirstChunk() const { return m_pFirst; }

    // Moves the position to the index (held to 0 .. length), walking from where the
    // position stands; a position with no chunk walks from the start. With snap the
    // index goes back to the start of its codon, never before the reading frame.
    void PositionAt(EditPosition& position, LONG index, BYTE snap) const;

    // Room for count letters at the position, by insertion or, in overwrite mode, by
    // growing the text only as far as the room runs past its end. The room holds stale
    // letters until WriteText fills it.
    void MakeRoom(const EditPosition& position, LONG count, BYTE insert);
    // Fills count letters of room from the position: each source character upper-cased
    // (a-z), passed through the filter when given (rejected ones use no room); with
    // residues each is written as its three-letter reverse translation. The position is
    // not moved; the source ends early at a NUL.
    void WriteText(const char* source, LONG count, const EditPosition& position, CAlphabetFilter* filter,
                   BYTE residues);
    // One typed letter (a residue's codon with residue set). With keep for undo the
    // chunks an overwrite reaches join the saved segment first. An empty text's
    // position is pointed at the new first chunk.
    void InsertLetter(EditPosition& position, char letter, BYTE insert, BYTE residue, BYTE keepForUndo);
    // Removes the letters from the lower index up to, not including, the higher one.
    void DeleteRange(const EditPosition& a, const EditPosition& b);
    void ReplaceLetter(char from, char to);
    void ReverseComplement();
    // Each whole codon of the count letters from the position gets a fresh reverse
    // translation of its residue; an incomplete last codon is left.
    void RetranslateRange(const EditPosition& position, LONG count);

    // Undo bookkeeping: one saved state that undo and redo exchange with the text.
    void BeginAction(WORD kind);
    // A copy of a chunk of the text joins the saved segment: the first one, in front
    // of it (the chunk just before it) or, with append, after it (the chunk just after).
    void SaveChunk(CEditChunk* chunk, BYTE append);
    // While one action deletes letter by letter: every chunk from the old position's to
    // the new position's joins the saved segment at the side the deletion runs to.
    void ExtendSavedSegment(const EditPosition& oldPosition, const EditPosition& newPosition);
    void UndoRedo();
    void SetSavedSelection(LONG a, LONG b, BYTE before);
    // The four values; then the before and after pairs are exchanged.
    void TakeSavedSelections(LONG& beforeA, LONG& beforeB, LONG& afterA, LONG& afterB);

    // Reads. With letters the letter at the position (0 at the end) and the position
    // one on; else the residue of the next codon, 0 when fewer than three letters
    // remain (the position then stands past them).
    char NextLetter(EditPosition& position, BYTE letters) const;
    // count letters (or residues), NUL-terminated; stops at the end of the text.
    void ReadLetters(char* out, LONG count, const EditPosition& position, BYTE translate) const;
    // count items from the position with a blank after each group of them (group 0:
    // none; the counter starts at groupCounter); an incomplete last codon gives one
    // more residue with its missing letters NUL. out holds count + count / group + 1.
    void ReadFormatted(const EditPosition& position, char* out, std::int16_t count, std::int16_t group,
                       std::int16_t groupCounter, BYTE translate) const;
    // count letters with a blank before each one that starts a codon (the counter
    // starts at codonCounter and counts letters to 3); out holds 2 x count + 1.
    void ReadCodonSpaced(const EditPosition& position, char* out, std::int16_t count, std::int16_t codonCounter) const;
    // (4 - phase) mod 4 blanks, then each of count residues in a column of four; the
    // codon index of residue r goes to codonIndices[r]. out holds 4 x count + 4.
    void ReadTranslationLine(const EditPosition& position, char* out, WORD codonIndices[], std::int16_t count,
                             std::int16_t phase) const;
    // 0 before a reading frame above 0; else the residue of the codon holding the index.
    char ResidueAt(LONG index) const;
    // The find pattern of the editor's find settings (nucleic or protein) from the
    // position on, with the allowed mismatches: the first start that matches leaves the
    // position just after the match. FALSE, and the position unchanged, when none.
    BYTE Find(EditPosition& position, BYTE nucleic) const;

    // The saved-work form. A record whose chunk counts, lengths or chunk numbers do not
    // fit throws CArchiveException and leaves the engine as it was.
    void Serialize(CArchive& ar) override;

private:
    static void FreeChain(CEditChunk* first);
    CEditChunk* LastChunk() const;
    // New chunks of 128 letters (the last one shorter) after last, the last chunk.
    void AppendChunks(LONG count, CEditChunk* last);
    // Grows the text at its end by count letters; from is any chunk before the end.
    void GrowAtEnd(LONG count, CEditChunk* from);
    void Unlink(CEditChunk* chunk);
    // A chunk about to change that is a neighbour of the saved segment joins it first.
    void KeepNeighbour(CEditChunk* chunk);
    // The same for every chunk from first to last, at the side each one touches.
    void KeepChunks(CEditChunk* first, CEditChunk* last);

    CEditChunk* m_pFirst = nullptr;
    DWORD m_length = 0;
    WORD m_readingFrame = 0;
    const char* m_initialText = nullptr;
    BYTE m_modified = 0;
    BYTE m_modifiedBeforeAction = 0;
    BYTE m_rna = 0;
    WORD m_undoKind = 0;
    DWORD m_otherLength = 0;
    LONG m_selectionBefore[2] = {0, 0};
    LONG m_selectionAfter[2] = {0, 0};
    CEditChunk* m_pSaved = nullptr;
    CEditChunk* m_pBeforeSegment = nullptr;
    CEditChunk* m_pAfterSegment = nullptr;
};
