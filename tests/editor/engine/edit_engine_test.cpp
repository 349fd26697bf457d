// The edit engine against a plain string: random edit sequences with undo and redo in
// nucleic and protein mode, the chunk chain checked after every step; the chunk rules
// on small chains; the stored form.
#include "editor/engine/edit_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "chemistry/strands/genetic_code.h"
#include "chemistry/strands/strand_letters.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "tests/support/stored_form_suite.h"

namespace {

// Letters held per chunk, in chain order. An empty chain gives an empty vector, because the loop
// never starts on a null first chunk.
std::vector<int> ChunkCounts(const CEditEngine& engine) {
    std::vector<int> counts;
    for (const CEditChunk* chunk = engine.GetFirstChunk(); chunk; chunk = chunk->m_pNext)
        counts.push_back(chunk->m_count);
    return counts;
}

// Joins the chunks using m_count as the length, so the result does not depend on a terminator
// inside m_letters. This is the engine's text as the tests compare it with the model.
std::string TextOf(const CEditEngine& engine) {
    std::string text;
    for (const CEditChunk* chunk = engine.GetFirstChunk(); chunk; chunk = chunk->m_pNext)
        text.append(chunk->m_letters, static_cast<std::size_t>(chunk->m_count));
    return text;
}

// Position of an index without snapping (last argument 0). It starts from a fresh EditPosition, so
// the result cannot depend on an earlier walk. Call it again after an edit, since a stored
// position may point at a chunk that has been changed or unlinked.
EditPosition At(const CEditEngine& engine, LONG index) {
    EditPosition position;
    engine.PositionAt(position, index, 0);
    return position;
}

// Links, counts and length of the chain, and every position against the text.
void ExpectChain(const CEditEngine& engine, const std::string& model, const std::string& what) {
    SCOPED_TRACE(what);
    const CEditChunk* first = engine.GetFirstChunk();
    // An empty text has no chunk at all, rather than one chunk of zero letters, so the first
    // pointer is null exactly when the model is empty.
    ASSERT_EQ(first == nullptr, model.empty());
    if (first) {
        ASSERT_EQ(first->m_pPrev, nullptr);
    }
    std::size_t sum = 0;
    for (const CEditChunk* chunk = first; chunk; chunk = chunk->m_pNext) {
        // A chunk that loses its last letter must leave the chain, so a count of 0 is as wrong as
        // one above kEditChunkSize.
        ASSERT_GE(chunk->m_count, 1);
        ASSERT_LE(chunk->m_count, kEditChunkSize);
        if (chunk->m_pNext) {
            ASSERT_EQ(chunk->m_pNext->m_pPrev, chunk);
        }
        sum += static_cast<std::size_t>(chunk->m_count);
    }
    ASSERT_EQ(sum, model.size());
    ASSERT_EQ(static_cast<std::size_t>(engine.GetLength()), model.size());
    ASSERT_EQ(TextOf(engine), model);
    // A few positions, walked from the start and from one another.
    std::mt19937 random(static_cast<unsigned>(model.size()));
    // Reused through the loop, so later calls start from a position that is already set, while At
    // starts from an unset one. Both must land on the same chunk and offset.
    EditPosition walker;
    for (int i = 0; i < 6 && !model.empty(); ++i) {
        // The modulus is size + 1, so the position behind the last letter is drawn too.
        const LONG index = static_cast<LONG>(random() % (model.size() + 1));
        engine.PositionAt(walker, index, 0);
        ASSERT_EQ(walker.m_index, index);
        const EditPosition fresh = At(engine, index);
        ASSERT_EQ(fresh.m_pChunk, walker.m_pChunk);
        ASSERT_EQ(fresh.m_offset, walker.m_offset);
        // A chunk border belongs to the start of the next chunk: with chunks of 128 and 128, index
        // 128 is offset 0 of the second, not offset 128 of the first. Only the end of the text has
        // an offset equal to the count, as no chunk follows it.
        if (static_cast<std::size_t>(index) == model.size()) {
            ASSERT_EQ(walker.m_pChunk->m_pNext, nullptr);
            ASSERT_EQ(walker.m_offset, walker.m_pChunk->m_count);
        } else {
            ASSERT_LT(walker.m_offset, walker.m_pChunk->m_count);
            ASSERT_EQ(walker.m_pChunk->m_letters[walker.m_offset], model[static_cast<std::size_t>(index)]);
        }
    }
    // The stored form checks the undo state's lengths: the state must survive it.
    CMemFile file;
    {
        // The inner block ends the storing archive before the file's bytes are read back.
        // Serialize serves both storing and loading and so is not const, hence the cast.
        CArchive ar(&file, CArchive::store);
        const_cast<CEditEngine&>(engine).Serialize(ar);
        ar.Close();
    }
    CMemFile back(file.Data());
    CArchive in(&back, CArchive::load);
    CEditEngine loaded;
    ASSERT_NO_THROW(loaded.Serialize(in));
    ASSERT_EQ(TextOf(loaded), model);
}

// Takes the text by value and reverses that copy in place, so the caller's string stays as it was.
std::string ReverseComplementOf(std::string text) {
    ReverseInPlace(text.data(), static_cast<LONG>(text.size()), TRUE, FALSE);
    return text;
}

// The array is zeroed with one byte to spare, so the three codon letters are terminated when they
// turn into a std::string. Which codon comes back depends on the defaults set by SetCodonDefaults,
// so that has to run first.
std::string CodonOf(char residue) {
    char codon[4] = {};
    ReverseTranslateWithDefaults(codon, residue);
    return codon;
}

// Fills the reverse translation defaults from made-up codon counts, so that the engine and CodonOf
// choose the same codon for a residue. The counts are (7 * i) % 23 + 1, which gives 1, 8, 15, 22,
// 6 and so on: from 1 to 23, never zero, and different for codons less than 23 apart.
void SetCodonDefaults() {
    CodonCounts counts{};
    for (int i = 0; i < kCodonCount; ++i)
        counts[static_cast<std::size_t>(i)] = static_cast<WORD>(7 * i % 23 + 1);
    CodonRanks ranks{};
    PreferredCodons preferred{};
    RankCodons(RT_CODON_TABLE, counts, ranks);
    PickPreferredCodons(ranks, preferred, false);
    SetReverseTranslationDefaults(RT_CODON_TABLE, false, preferred);
}

// What the edit view does around each undoable action: the chunks it may change are
// kept before it starts.
void BeginUndoableEdit(CEditEngine& engine, WORD kind, LONG a, LONG b) {
    engine.BeginAction(kind);
    // An empty text has no chunk to keep, and At would give a position with a null chunk.
    if (engine.GetLength() == 0)
        return;
    const LONG low = std::min(a, b);
    const LONG high = std::max(a, b);
    EditPosition highEnd = At(engine, high);
    // A bare caret needs only the chunk it stands in. It cannot share the loop below: a caret at
    // offset 0 would step back to the previous chunk, already past the one where the loop stops.
    if (low == high) {
        engine.SaveChunk(highEnd.m_pChunk, 0);
        return;
    }
    const EditPosition lowEnd = At(engine, low);
    CEditChunk* chunk = highEnd.m_pChunk;
    // A selection that ends at the start of a chunk does not touch that chunk. With chunks 128,
    // 60, 128 and the range 128 to 188, the high end is offset 0 of the third chunk, so the walk
    // starts at the second and keeps that one alone.
    if (highEnd.m_offset == 0)
        chunk = chunk->m_pPrev;
    // Walks from the high end back to the low end, saving both end chunks. As low is less than
    // high, the low chunk is met before the chain runs out.
    for (;; chunk = chunk->m_pPrev) {
        engine.SaveChunk(chunk, 0);
        if (chunk == lowEnd.m_pChunk)
            break;
    }
}

// The edits of a random session, the model text beside them.
class Session {
public:
    // The codon defaults are set here because Run needs them for its first random text in protein
    // mode.
    Session(bool protein, unsigned seed) : m_protein(protein), m_random(seed) { SetCodonDefaults(); }

    void Run(int steps) {
        const std::string start = RandomLetters(static_cast<int>(m_random() % 600));
        m_engine.Init(start.c_str());
        m_model = start;
        ExpectChain(m_engine, m_model, "start");
        // A failed ASSERT in ExpectChain returns from that function only, so the loop has to look
        // for the failure itself, or the remaining steps would run on a broken chain.
        for (int step = 0; step < steps && !::testing::Test::HasFatalFailure(); ++step) {
            const std::string what = Step();
            ExpectChain(m_engine, m_model, "step " + std::to_string(step) + ": " + what);
        }
    }

private:
    // Protein text is stored as codons, three letters to a residue, so edits in that mode move by
    // 3.
    LONG Unit() const { return m_protein ? 3 : 1; }
    // A random index on a unit boundary, the end included. In protein mode 12 letters are 4 items,
    // so the result is one of 0, 3, 6, 9 and 12; an empty text gives 0. This relies on the model
    // holding whole codons, which the edits below preserve.
    LONG RandomIndex() {
        const LONG items = static_cast<LONG>(m_model.size()) / Unit();
        return static_cast<LONG>(m_random() % static_cast<unsigned>(items + 1)) * Unit();
    }
    // The argument n counts items, not letters: in protein mode the text comes out 3 * n long.
    std::string RandomLetters(int n) {
        static const char kBases[] = "ACGTN";
        static const char kResidues[] = "ACDEFGHIKLMNPQRSTVWY";
        std::string text;
        for (int i = 0; i < n; ++i)
            text += m_protein ? CodonOf(kResidues[m_random() % 20]) : std::string(1, kBases[m_random() % 5]);
        return text;
    }
    // Called after an undoable edit to make the text from before the step the one undo should
    // give. Going through m_kept matters because Step overwrites that on each call, while m_before
    // must outlive steps that do nothing or only undo.
    void Kept() {
        m_before = m_kept;
        m_undoable = true;
    }

    // Does one random edit on the engine and the same edit on the model, and returns a description
    // for the failure trace. Choices 7 and 8 both fall to the default branch, so undo or redo
    // comes up about twice as often as any single edit.
    std::string Step() {
        const unsigned choice = m_random() % 9;
        m_kept = m_model;
        switch (choice) {
            case 0: {  // paste a block
                const LONG at = RandomIndex();
                // One block in four may have up to 700 items, enough to span several chunks; the
                // others have at most 40 and often fit into one.
                const int n = static_cast<int>(m_random() % (m_random() % 4 == 0 ? 700 : 40)) + 1;
                const std::string block = RandomLetters(n);
                BeginUndoableEdit(m_engine, 13, at, at);
                const EditPosition position = At(m_engine, at);
                // MakeRoom opens the gap and WriteText then fills it. The position is looked up
                // again in between, because making room may split or add chunks.
                m_engine.MakeRoom(position, static_cast<LONG>(block.size()), 1);
                m_engine.WriteText(block.c_str(), static_cast<LONG>(block.size()), At(m_engine, at), nullptr, 0);
                m_model.insert(static_cast<std::size_t>(at), block);
                Kept();
                return "paste " + std::to_string(block.size()) + " at " + std::to_string(at);
            }
            case 1:
            case 2: {  // typing, inserting or overwriting
                const bool insert = choice == 1;
                LONG at = RandomIndex();
                const int n = static_cast<int>(m_random() % 200) + 1;
                // The whole run of up to 200 letters is one action, so one undo must take all of
                // it back although only the chunk at the caret was kept beforehand.
                BeginUndoableEdit(m_engine, 17, at, at);
                EditPosition caret = At(m_engine, at);
                for (int i = 0; i < n; ++i) {
                    const char letter = m_protein ? "MKVLA"[m_random() % 5] : "ACGT"[m_random() % 4];
                    const std::string written = m_protein ? CodonOf(letter) : std::string(1, letter);
                    // In protein mode the engine is given the residue letter and writes the codon
                    // itself, so the model has to take the same codon from CodonOf.
                    m_engine.InsertLetter(caret, letter, insert, m_protein, 1);
                    if (insert)
                        m_model.insert(static_cast<std::size_t>(at), written);
                    else
                        m_model.replace(static_cast<std::size_t>(at), written.size(), written);
                    at += Unit();
                    // The caret is set from the model's index, so the test does not lean on where
                    // InsertLetter leaves it.
                    m_engine.PositionAt(caret, at, 0);
                }
                Kept();
                return std::string(insert ? "type " : "overwrite ") + std::to_string(n);
            }
            case 3: {  // erase a selection
                const LONG a = RandomIndex();
                const LONG b = RandomIndex();
                BeginUndoableEdit(m_engine, 9, a, b);
                // The ends are passed as drawn, so a may lie behind b, and DeleteRange has to
                // accept either order. Equal ends erase nothing but still count as an action that
                // can be undone.
                m_engine.DeleteRange(At(m_engine, a), At(m_engine, b));
                m_model.erase(static_cast<std::size_t>(std::min(a, b)), static_cast<std::size_t>(std::abs(a - b)));
                Kept();
                return "erase " + std::to_string(a) + ".." + std::to_string(b);
            }
            case 4: {  // type over a selection
                const LONG a = RandomIndex();
                const LONG b = RandomIndex();
                BeginUndoableEdit(m_engine, 17, a, b);
                m_engine.DeleteRange(At(m_engine, a), At(m_engine, b));
                const LONG low = std::min(a, b);
                m_model.erase(static_cast<std::size_t>(low), static_cast<std::size_t>(std::abs(a - b)));
                // Looked up after the deletion. If the selection covered everything, the engine is
                // empty here and the letter goes in through a position without a chunk.
                EditPosition caret = At(m_engine, low);
                m_engine.InsertLetter(caret, 'G', 1, m_protein, 1);
                m_model.insert(static_cast<std::size_t>(low), m_protein ? CodonOf('G') : "G");
                Kept();
                return "type over " + std::to_string(a) + ".." + std::to_string(b);
            }
            case 5: {  // Backspace or Delete, letter by letter (codon by codon)
                const bool backward = m_random() % 2;
                LONG caret = RandomIndex();
                const int n = static_cast<int>(m_random() % 300) + 1;
                BeginUndoableEdit(m_engine, 17, caret, caret);
                for (int i = 0; i < n; ++i) {
                    const LONG far = backward ? caret - Unit() : caret + Unit();
                    // Stops at either end of the text, so fewer than n units may go; the
                    // description still reports the n that was drawn.
                    if (far < 0 || far > static_cast<LONG>(m_model.size()))
                        break;
                    const EditPosition from = At(m_engine, caret);
                    const EditPosition to = At(m_engine, far);
                    // Must come before DeleteRange: only the caret's first chunk was kept, and a
                    // long run eats into its neighbours, which have to join the saved segment
                    // while they are still whole.
                    m_engine.ExtendSavedSegment(from, to);
                    m_engine.DeleteRange(from, to);
                    m_model.erase(static_cast<std::size_t>(std::min(caret, far)), static_cast<std::size_t>(Unit()));
                    // Only Backspace moves the caret. After Delete the following text closes up to
                    // the same index.
                    if (backward)
                        caret = far;
                }
                Kept();
                return std::string(backward ? "backspace " : "delete ") + std::to_string(n);
            }
            case 6:  // strands
                // No chunk is saved for this action, so the session stops undoing until the next
                // undoable edit sets m_undoable again.
                m_engine.BeginAction(7);
                m_engine.ReverseComplement();
                m_model = ReverseComplementOf(m_model);
                m_undoable = false;
                return "strands";
            default: {  // undo or redo
                if (!m_undoable)
                    return "nothing to undo";
                // The same call undoes and redoes, in turn. Swapping the two model texts mirrors
                // that, so a second call without an edit between them must give the edited text
                // again.
                m_engine.UndoRedo();
                std::swap(m_model, m_before);
                return "undo/redo";
            }
        }
    }

    bool m_protein;
    std::mt19937 m_random;
    CEditEngine m_engine;
    std::string m_model;
    // The model as it was when the current step began.
    std::string m_kept;
    // The text the next UndoRedo should produce; after an undo it holds the edited text for the
    // redo.
    std::string m_before;
    bool m_undoable = false;
};

// Runs 12 seeds in each mode, 250 steps apiece. The seed and mode are in the trace, so a failing
// session can be run again alone.
TEST(EditEngineSession, RandomEditsUndoAndRedoKeepTheTextAndTheChain) {
    for (const bool protein : {false, true})
        for (unsigned seed = 1; seed <= 12 && !::testing::Test::HasFatalFailure(); ++seed) {
            SCOPED_TRACE((protein ? "protein, seed " : "nucleic, seed ") + std::to_string(seed));
            Session(protein, seed).Run(250);
        }
}

// A chain of the given chunk sizes, made by cutting full chunks down.
void MakeChain(CEditEngine& engine, const std::vector<int>& sizes, char letter = 'A') {
    std::string text;
    for (std::size_t i = 0; i < sizes.size(); ++i)
        text += std::string(kEditChunkSize, static_cast<char>(letter + i % 4));
    engine.Init(text.c_str());
    // Start of the current chunk in the text as already shortened. For sizes 127, 2, 128 the cuts
    // are 127 to 128, then 129 to 255, and the last chunk stays full.
    LONG start = 0;
    for (int size : sizes) {
        if (size < kEditChunkSize)
            engine.DeleteRange(At(engine, start + size), At(engine, start + kEditChunkSize));
        start += size;
    }
    // Also shows that deleting does not merge short neighbours. Sizes must lie between 1 and
    // kEditChunkSize, as a chunk cut to 0 would vanish and fail here.
    ASSERT_EQ(ChunkCounts(engine), sizes);
}

TEST(EditEngineChain, ATextIsBuiltInChunksOf128) {
    CEditEngine engine(std::string(300, 'A').c_str());
    EXPECT_EQ(ChunkCounts(engine), (std::vector<int>{128, 128, 44}));
    EXPECT_EQ(engine.GetLength(), 300);
    CEditEngine empty("");
    EXPECT_EQ(empty.GetFirstChunk(), nullptr);
    EXPECT_EQ(empty.GetLength(), 0);
    CEditEngine none(nullptr);
    EXPECT_EQ(none.GetFirstChunk(), nullptr);
}

TEST(EditEngineChain, InsertingIntoAFullChunkOverflowsIntoTheNextOrANewChunk) {
    struct Case {
        const char* what;
        std::vector<int> before;
        std::vector<int> after;
    };
    const Case cases[] = {
        {"next chunk has room", {128, 128, 100}, {128, 128, 110}},
        {"next chunk full", {128, 128, 128}, {128, 128, 10, 128}},
        {"next chunk one short", {128, 128, 119}, {128, 128, 10, 119}},
    };
    for (const Case& c : cases) {
        CEditEngine engine;
        MakeChain(engine, c.before);
        std::string model = TextOf(engine);
        const std::string block = "CCCCCCCCCG";
        // Index 178 is offset 50 of the full second chunk, so ten letters must move on. They join
        // the next chunk only if all ten fit: 100 + 10 is 110, but 119 + 10 is 129, one too many,
        // so a new chunk of 10 is made instead of splitting them.
        engine.MakeRoom(At(engine, 128 + 50), 10, 1);
        engine.WriteText(block.c_str(), 10, At(engine, 128 + 50), nullptr, 0);
        model.insert(178, block);
        EXPECT_EQ(ChunkCounts(engine), c.after) << c.what;
        EXPECT_EQ(TextOf(engine), model) << c.what;
    }
}

TEST(EditEngineChain, DeletingAWholeChunkUnlinksItAndDeletingEverythingEmptiesTheChain) {
    CEditEngine engine(std::string(300, 'A').c_str());
    // The range 128 to 256 is exactly the second chunk. The deletion after it passes its ends high
    // to low.
    engine.DeleteRange(At(engine, 128), At(engine, 256));
    EXPECT_EQ(ChunkCounts(engine), (std::vector<int>{128, 44}));
    engine.DeleteRange(At(engine, engine.GetLength()), At(engine, 0));
    EXPECT_EQ(engine.GetFirstChunk(), nullptr);
    EXPECT_EQ(engine.GetLength(), 0);
}

TEST(EditEngineChain, OverwritingAResidueReplacesItsCodonAndPastTheEndGrowsByTheExcess) {
    SetCodonDefaults();
    CEditEngine engine("AAACCCGGG");
    EditPosition position = At(engine, 6);
    engine.InsertLetter(position, 'W', 0, 1, 0);
    EXPECT_EQ(TextOf(engine), "AAACCC" + CodonOf('W'));
    // Only one letter is left at index 8 of 9, so the codon overwrites that one and adds two,
    // giving a length of 11.
    position = At(engine, 8);
    engine.InsertLetter(position, 'M', 0, 1, 0);
    EXPECT_EQ(TextOf(engine), "AAACCC" + CodonOf('W').substr(0, 2) + CodonOf('M'));
    EXPECT_EQ(engine.GetLength(), 11);
}

// Nothing can be saved from an empty text, so undo has to remove the whole chain with no kept
// chunk to put back. The kind goes from 13 to 14 on undo and back to 13 on redo, which tells the
// two directions apart.
TEST(EditEngineUndo, UndoAfterPastingIntoAnEmptyEditorEmptiesItAndRedoPutsItBack) {
    CEditEngine engine;
    BeginUndoableEdit(engine, 13, 0, 0);
    const std::string block(300, 'T');
    engine.MakeRoom(At(engine, 0), 300, 1);
    engine.WriteText(block.c_str(), 300, At(engine, 0), nullptr, 0);
    engine.UndoRedo();
    EXPECT_EQ(engine.GetFirstChunk(), nullptr);
    EXPECT_EQ(engine.GetLength(), 0);
    EXPECT_EQ(engine.GetUndoKind(), 14);
    engine.UndoRedo();
    EXPECT_EQ(TextOf(engine), block);
    EXPECT_EQ(engine.GetUndoKind(), 13);
}

// Typing where the chain read literally would change a chunk that undo does not keep.
TEST(EditEngineUndo, UndoRestoresTheTextWhereTypingReachesAnUnkeptNeighbour) {
    struct Case {
        const char* what;
        std::vector<int> chain;
        LONG low, high;
    };
    const Case cases[] = {
        {"over exactly one chunk before a full chunk", {128, 60, 128}, 128, 188},
        {"over a selection that runs to the end", {128, 100, 40}, 228, 268},
        {"over the whole last chunk after a short one", {100, 40}, 100, 140},
    };
    for (const Case& c : cases) {
        CEditEngine engine;
        MakeChain(engine, c.chain);
        const std::string before = TextOf(engine);
        BeginUndoableEdit(engine, 17, c.low, c.high);
        engine.DeleteRange(At(engine, c.low), At(engine, c.high));
        // After the deletion the caret lies in a chunk that was not kept: at the start of the full
        // third chunk in the first case, at the end of the chunk before the selection in the other
        // two.
        EditPosition caret = At(engine, c.low);
        for (int i = 0; i < 3; ++i) {
            engine.InsertLetter(caret, 'G', 1, 0, 1);
            engine.PositionAt(caret, c.low + i + 1, 0);
        }
        const std::string after = TextOf(engine);
        engine.UndoRedo();
        EXPECT_EQ(TextOf(engine), before) << c.what;
        EXPECT_EQ(engine.GetLength(), static_cast<LONG>(before.size())) << c.what;
        engine.UndoRedo();
        EXPECT_EQ(TextOf(engine), after) << c.what;
    }
}

TEST(EditEngineUndo, ACodonDeletionOverThreeOneLetterChunksKeepsEveryOne) {
    CEditEngine engine;
    MakeChain(engine, {128, 1, 1, 1, 128});
    const std::string before = TextOf(engine);
    // Index 131 is the start of the last chunk, so this keeps that chunk only. ExtendSavedSegment
    // then has to bring in all three one-letter chunks, and undo must restore them separately, not
    // merged.
    BeginUndoableEdit(engine, 17, 131, 131);
    // Backspace of one codon from the start of the last chunk.
    const EditPosition from = At(engine, 131);
    const EditPosition to = At(engine, 128);
    engine.ExtendSavedSegment(from, to);
    engine.DeleteRange(from, to);
    EXPECT_EQ(ChunkCounts(engine), (std::vector<int>{128, 128}));
    engine.UndoRedo();
    EXPECT_EQ(TextOf(engine), before);
    EXPECT_EQ(ChunkCounts(engine), (std::vector<int>{128, 1, 1, 1, 128}));
}

TEST(EditEngineUndo, UndoingAnActionAfterAnAcceptMarksTheTextModified) {
    CEditEngine engine("ACGT");
    EXPECT_EQ(engine.IsModified(), 0);
    BeginUndoableEdit(engine, 17, 4, 4);
    EditPosition caret = At(engine, 4);
    engine.InsertLetter(caret, 'A', 1, 0, 1);
    EXPECT_EQ(engine.IsModified(), 1);
    // Room for the five letters and the terminator.
    char text[6];
    // Reading the text out clears the modified flag. Undo then moves away from the text that was
    // read and sets it, and redo returns to that text and clears it again.
    engine.GetText(text);
    EXPECT_STREQ(text, "ACGTA");
    EXPECT_EQ(engine.IsModified(), 0);
    engine.UndoRedo();
    EXPECT_EQ(engine.IsModified(), 1);
    engine.UndoRedo();
    EXPECT_EQ(engine.IsModified(), 0);
}

// The pair stored with flag 1 comes out first, then the one stored with 0. Taking them swaps their
// order, so the next call returns them the other way round, in step with undo and redo.
TEST(EditEngineUndo, SavedSelectionsComeBackInTurn) {
    CEditEngine engine("ACGT");
    engine.BeginAction(9);
    engine.SetSavedSelection(1, 3, 1);
    engine.SetSavedSelection(1, 1, 0);
    LONG a, b, c, d;
    engine.TakeSavedSelections(a, b, c, d);
    EXPECT_EQ((std::vector<LONG>{a, b, c, d}), (std::vector<LONG>{1, 3, 1, 1}));
    engine.TakeSavedSelections(a, b, c, d);
    EXPECT_EQ((std::vector<LONG>{a, b, c, d}), (std::vector<LONG>{1, 1, 1, 3}));
}

TEST(EditEngineChain, PositionsSnapToCodonsOfTheReadingFrame) {
    CEditEngine engine("AACCCGGGTTT");
    engine.SetReadingFrame(2);
    struct Case {
        LONG index;
        BYTE snap;
        LONG wantIndex;
        WORD wantPhase;
    };
    // With frame 2 the phase is (index - 2) modulo 3, so index 0 has phase 1 and index 4 has phase
    // 2. Snapping goes back to the codon's start, 4 to 2, except before the first codon, where 0
    // and 1 go forward to 2. Indexes outside the text are clamped: 99 to 11 and -5 to 0.
    const Case cases[] = {{0, 0, 0, 1}, {1, 0, 1, 2}, {2, 0, 2, 0}, {4, 0, 4, 2},   {0, 1, 2, 0},
                          {1, 1, 2, 0}, {4, 1, 2, 0}, {5, 1, 5, 0}, {99, 0, 11, 0}, {-5, 0, 0, 1}};
    for (const Case& c : cases) {
        EditPosition position;
        engine.PositionAt(position, c.index, c.snap);
        EXPECT_EQ(position.m_index, c.wantIndex) << c.index << " snap " << int(c.snap);
        EXPECT_EQ(position.m_phase, c.wantPhase) << c.index << " snap " << int(c.snap);
    }
    EditPosition none;
    CEditEngine empty;
    empty.PositionAt(none, 5, 0);
    EXPECT_EQ(none.m_pChunk, nullptr);
    EXPECT_EQ(none.m_index, 0);
}

TEST(EditEngineChain, RetranslationAndReplacingWorkAcrossChunkBorders) {
    SetCodonDefaults();
    CEditEngine engine;
    MakeChain(engine, {127, 2, 128});
    std::string model = TextOf(engine);
    // Codons from 126: 126-128 straddle three chunks' border.
    engine.RetranslateRange(At(engine, 126), 7);
    // Seven letters from 126 hold two whole codons, at 126 and 129. The one at 132 would end at
    // 135, beyond 133, so the leftover letter stays as it is.
    for (std::size_t at = 126; at + 3 <= 133; at += 3) {
        char residue = 0;
        WORD index = 0;
        TranslateCodon(model.c_str() + at, residue, index);
        model.replace(at, 3, CodonOf(residue));
    }
    EXPECT_EQ(TextOf(engine), model);
    EXPECT_EQ(engine.GetLength(), 257);
    engine.ReplaceLetter('T', 'U');
    std::replace(model.begin(), model.end(), 'T', 'U');
    EXPECT_EQ(TextOf(engine), model);
}

// ---- the stored form

// Chunks 128, 128, 128, 116; five letters pasted into the second chunk overflow into a
// new chunk: the second chunk is kept, between the first and the (former) third.
std::unique_ptr<CEditEngine> EngineWithUndo() {
    auto engine = std::make_unique<CEditEngine>(std::string(500, 'C').c_str());
    // Index 138 is offset 10 of the second chunk, which is the one kept for undo.
    BeginUndoableEdit(*engine, 13, 138, 138);
    engine->MakeRoom(At(*engine, 138), 5, 1);
    engine->WriteText("GGGGG", 5, At(*engine, 138), nullptr, 0);
    engine->SetSavedSelection(138, 138, 1);
    engine->SetSavedSelection(143, 143, 0);
    return engine;
}

// Describes the engine to the shared stored form tests: how to make, store and load one, and where
// its fields lie in the bytes.
struct EditEngineForm {
    using Object = CEditEngine;
    static constexpr const char* kName = "CEditEngine";
    static std::unique_ptr<Object> MakeStored() { return EngineWithUndo(); }
    static std::unique_ptr<Object> MakeEmpty() { return std::make_unique<CEditEngine>(); }
    // A target that already holds text, so loading has to replace existing content.
    static std::unique_ptr<Object> MakeTarget() { return std::make_unique<CEditEngine>("ACGT"); }
    static void Store(Object& engine, CArchive& ar) { engine.Serialize(ar); }
    static void Load(Object& engine, CArchive& ar) { engine.Serialize(ar); }
    // u32 length, u8, u8, chunks (i16 count + letters) 128 128 5 128 116, i16 -1,
    // u16 kind, u32 other length, 4 x i32, i32 -1, saved chunk 128, i16 -1, 2 x i32.
    static constexpr std::size_t kChunk1 = 6, kChunk3 = kChunk1 + 2 * 130, kEnd = kChunk3 + 7 + 130 + 118;
    // The offsets build on one another, so a change in the stored layout moves all that follow. A
    // chunk takes 2 bytes of count plus its letters: 130 for a full one, 7 for the five-letter
    // one. The 4 + 16 steps over the other length and the four selection values.
    static constexpr std::size_t kKind = kEnd + 2, kOther = kKind + 2, kSavedRef = kOther + 4 + 16;
    static constexpr std::size_t kSavedChunk = kSavedRef + 4, kBefore = kSavedChunk + 130 + 2, kAfter = kBefore + 4;
    // An entry gives a description, the byte offset, the value to put there and its width in
    // bytes. The intact form has chunk 1 before the segment and chunk 4 after it, counted from 1,
    // with five chunks in all. So 6 is beyond the text, while 5 exists but lies behind chunk 4.
    static std::vector<CorruptField> CorruptFields() {
        return {{"length one more than the letters", 0, 506, 4},
                {"a chunk of no letters", kChunk1, 0, 2},
                {"a chunk of 129 letters", kChunk3, 129, 2},
                {"undo kind 19", kKind, 19, 2},
                {"other length not what undo gives", kOther, 501, 4},
                {"saved segment reference 1", kSavedRef, 1, 4},
                {"a saved chunk of 129 letters", kSavedChunk, 129, 2},
                {"chunk before the segment beyond the text", kBefore, 6, 4},
                {"chunk before the segment negative", kBefore, 0xFFFFFFFE, 4},
                {"chunk before the segment after the chunk after it", kBefore, 5, 4},
                {"chunk after the segment beyond the text", kAfter, 9, 4}};
    }
};

TEST(EditEngineStoredForm, TheLayoutIsAsTheTableSays) {
    auto engine = EngineWithUndo();
    EXPECT_EQ(ChunkCounts(*engine), (std::vector<int>{128, 128, 5, 128, 116}));
    const std::vector<BYTE> bytes = StoredBytes<EditEngineForm>(*engine);
    // The chunk after the segment is the last field, so nothing may follow its four bytes.
    ASSERT_EQ(bytes.size(), EditEngineForm::kAfter + 4);
    // Puts a 32-bit value together from its bytes, lowest first.
    auto i32 = [&](std::size_t at) {
        return static_cast<LONG>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    EXPECT_EQ(i32(0), 505);
    EXPECT_EQ(bytes[EditEngineForm::kKind], 13);
    // Undo swaps chunks 2 and 3 (128 + 5 letters) for the kept chunk of 128, so 505 becomes 500.
    EXPECT_EQ(i32(EditEngineForm::kOther), 500);
    EXPECT_EQ(i32(EditEngineForm::kSavedRef), -1);
    EXPECT_EQ(i32(EditEngineForm::kBefore), 1);
    EXPECT_EQ(i32(EditEngineForm::kAfter), 4);
}

TEST(EditEngineStoredForm, TheUndoStateSurvivesSavingAndLoading) {
    auto engine = EngineWithUndo();
    const std::vector<BYTE> bytes = StoredBytes<EditEngineForm>(*engine);
    CEditEngine loaded;
    LoadFormBytes<EditEngineForm>(loaded, bytes);
    // The loaded engine has only the stored bytes to work from, so the kept chunk and its place in
    // the chain must both have come through, and redo must work after the undo.
    loaded.UndoRedo();
    EXPECT_EQ(TextOf(loaded), std::string(500, 'C'));
    loaded.UndoRedo();
    EXPECT_EQ(TextOf(loaded), TextOf(*engine));
}

}  // namespace

using EditorForms = ::testing::Types<EditEngineForm>;
// Runs the shared StoredFormTest cases on the types listed in EditorForms; another stored class of
// the editor would need its description added there.
INSTANTIATE_TYPED_TEST_SUITE_P(Editor, StoredFormTest, EditorForms);
