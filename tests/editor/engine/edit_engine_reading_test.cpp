// The reads of the edit engine on chunk borders and phases, and its find against a
// brute-force search.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/documents/saved_work.h"
#include "chemistry/strands/genetic_code.h"
#include "editor/engine/edit_engine.h"
#include "search/engine/letter_match.h"

namespace {

// Wraps the engine's PositionAt, which fills in a position passed to it, so that a position can be
// written inside an expression. The resulting m_index can be read back where the snap matters.
EditPosition At(const CEditEngine& engine, LONG index, BYTE snap = 0) {
    EditPosition position;
    engine.PositionAt(position, index, snap);
    return position;
}

// Chunks of 1 to 5 letters: every read crosses borders in every phase. Full chunks
// are cut down to their sizes, then the letters written over them.
void SmallChunks(CEditEngine& engine, const std::string& text) {
    // Seeded with the text's length, so a given length is split the same way in every run.
    std::mt19937 random(static_cast<unsigned>(text.size()));
    std::vector<LONG> sizes;
    for (LONG left = static_cast<LONG>(text.size()); left > 0;) {
        // The last size is cut to what is left, so the sizes add up to the length of the text:
        // with 3 letters left, a draw of 5 becomes 3.
        sizes.push_back(std::min<LONG>(static_cast<LONG>(random() % 5 + 1), left));
        left -= sizes.back();
    }
    // One full chunk of filler for each wanted size, to be shortened below.
    engine.Init(std::string(sizes.size() * kEditChunkSize, 'A').c_str());
    LONG start = 0;
    for (LONG size : sizes) {
        // The chunks before this one are already short, so the current one begins at start and is
        // still full. With sizes 3 and 2, the first round deletes from 3 on, and the second keeps
        // 3 and 4 of the next chunk.
        engine.DeleteRange(At(engine, start + size), At(engine, start + kEditChunkSize));
        start += size;
    }
    // By now the chain holds exactly as many letters as the text, so writing over them replaces
    // the filler without changing the length.
    engine.WriteText(text.c_str(), static_cast<LONG>(text.size()), At(engine, 0), nullptr, 0);
}

std::string Residues(const std::string& letters, std::size_t from) {
    std::string out;
    // Stops before an incomplete codon, and a start beyond the end gives an empty string. Writing
    // the test as a sum avoids unsigned wrap-around for short texts.
    for (std::size_t i = from; i + 3 <= letters.size(); i += 3) {
        char residue = 0;
        WORD index = 0;
        TranslateCodon(letters.c_str() + i, residue, index);
        out += residue;
    }
    return out;
}

class EditEngineReading : public ::testing::Test {
protected:
    // The find settings are shared by the whole process, so they are reset to keep one test's
    // pattern or mismatches out of the next.
    void TearDown() override { GetEditorFindSettings() = {}; }
};

TEST_F(EditEngineReading, FormattedReadsGroupLettersAndResidues) {
    CEditEngine engine("ACGTACGTACGT");
    char out[64];
    engine.ReadFormatted(At(engine, 0), out, 12, 5, 0, 0);
    EXPECT_STREQ(out, "ACGTA CGTAC GT");
    engine.ReadFormatted(At(engine, 0), out, 10, 5, 0, 0);
    EXPECT_STREQ(out, "ACGTA CGTAC");
    // A phase of 3 in groups of 5 means three places of the first group are already used, so only
    // two letters come before the first space.
    engine.ReadFormatted(At(engine, 0), out, 12, 5, 3, 0);
    EXPECT_STREQ(out, "AC GTACG TACGT");
    // ACG TAC GTA CGT, then nothing: four residues, grouped by three.
    engine.ReadFormatted(At(engine, 0), out, 9, 3, 0, 1);
    EXPECT_STREQ(out, ("TYV R"));
    // From 1: CGT ACG TAC GT -> three codons and an incomplete one.
    engine.ReadFormatted(At(engine, 1), out, 9, 0, 0, 1);
    char last = 0;
    WORD index = 0;
    // The codon has only two letters and a zero in third place. The expected residue is taken from
    // the translation itself, so the test doesn't fix which one it is.
    TranslateCodon("GT\0", last, index);
    EXPECT_EQ(std::string(out), "RTY" + std::string(1, last));
}

TEST_F(EditEngineReading, ReadsAcrossChunkBordersAgreeWithThePlainText) {
    std::mt19937 random(3);
    std::string text;
    for (int i = 0; i < 400; ++i)
        text += "ACGT"[random() % 4];
    CEditEngine engine;
    SmallChunks(engine, text);
    ASSERT_NE(engine.GetFirstChunk()->m_pNext, nullptr);
    int small = 0;
    // Confirms that writing the text didn't merge the short chunks, since otherwise the reads
    // below would hardly cross a border.
    for (const CEditChunk* chunk = engine.GetFirstChunk(); chunk; chunk = chunk->m_pNext)
        small += chunk->m_count < 6;
    ASSERT_GT(small, 10) << "the chain should hold short chunks";
    std::vector<char> out(2000);
    // Starting from 30 neighbouring indexes goes through all three codon phases and many places
    // within the short chunks.
    for (LONG from = 0; from < 30; ++from) {
        engine.ReadLetters(out.data(), 100, At(engine, from), 0);
        EXPECT_EQ(std::string(out.data()), text.substr(static_cast<std::size_t>(from), 100)) << from;
        engine.ReadLetters(out.data(), 40, At(engine, from), 1);
        EXPECT_EQ(std::string(out.data()), Residues(text, static_cast<std::size_t>(from)).substr(0, 40)) << from;
        // With phase 1 the first codon lacks two letters, so seven letters are split 2, 3, 2:
        // ACGTACG becomes "AC GTA CG".
        engine.ReadCodonSpaced(At(engine, from), out.data(), 7, 1);
        const std::string s = text.substr(static_cast<std::size_t>(from), 7);
        EXPECT_EQ(std::string(out.data()), s.substr(0, 2) + " " + s.substr(2, 3) + " " + s.substr(5, 2)) << from;
        // NextLetter moves the position along and returns 0 at the end of the text, which ends the
        // loop.
        EditPosition walker = At(engine, from);
        std::string read;
        while (const char letter = engine.NextLetter(walker, 1))
            read += letter;
        EXPECT_EQ(read, text.substr(static_cast<std::size_t>(from))) << from;
    }
    // The last letters: residues need three.
    EditPosition tail = At(engine, 398);
    // Two letters are left at 398, too few for a residue. The read returns 0 but still moves to
    // the end, so the letter read after it finds nothing either.
    EXPECT_EQ(engine.NextLetter(tail, 0), 0);
    EXPECT_EQ(tail.m_index, 400);
    EXPECT_EQ(engine.NextLetter(tail, 1), 0);
}

TEST_F(EditEngineReading, TheTranslationLineStandsResiduesInColumnsOfFour) {
    CEditEngine engine("ATGAAATTTGG");
    char out[64];
    WORD indices[8] = {};
    engine.ReadTranslationLine(At(engine, 0), out, indices, 3, 1);
    EXPECT_STREQ(out, "   M   K   F");
    engine.ReadTranslationLine(At(engine, 0), out, indices, 2, 0);
    EXPECT_STREQ(out, "M   K");
    char residue = 0;
    WORD index = 0;
    TranslateCodon("ATG", residue, index);
    EXPECT_EQ(indices[0], index);
    // Four codons asked, three and a half there: the incomplete one still gives one.
    engine.ReadTranslationLine(At(engine, 0), out, indices, 6, 0);
    TranslateCodon("GG\0", residue, index);
    EXPECT_EQ(std::string(out), "M   K   F   " + std::string(1, residue));
}

TEST_F(EditEngineReading, ResiduesByIndexFollowTheReadingFrame) {
    CEditEngine engine("CCATGAAA");
    // With frame 2 the codons are ATG at 2 to 4 and AAA at 5 to 7. The two letters before the
    // frame belong to no codon and give 0, and any letter of a codon gives that codon's residue.
    engine.SetReadingFrame(2);
    EXPECT_EQ(engine.ResidueAt(0), 0);
    EXPECT_EQ(engine.ResidueAt(1), 0);
    EXPECT_EQ(engine.ResidueAt(2), 'M');
    EXPECT_EQ(engine.ResidueAt(4), 'M');
    EXPECT_EQ(engine.ResidueAt(6), 'K');
    engine.SetReadingFrame(0);
    EXPECT_EQ(engine.ResidueAt(0), Residues("CCA", 0)[0]);
    CEditEngine empty;
    EXPECT_EQ(empty.ResidueAt(0), 0);
}

struct FindCase {
    const char* text;
    const char* pattern;
    int mismatches;
    // The index after the last matched letter, not the start of the match.
    LONG wantEnd;  // -1: not found
};

TEST_F(EditEngineReading, FindStopsAfterTheFirstMatch) {
    // In ACCTACGT the first four letters miss ACGT only at the third, so one allowed mismatch ends
    // at 4 and none ends at 8. In AAATCGT, TCGT at 3 is the first start with a single miss, so the
    // end is 7.
    const FindCase
        cases[] =
            {
                {"ACCTACGT", "ACGT", 1, 4}, {"ACCTACGT", "ACGT", 0, 8},
                {"AAATCGT", "ACGT", 1, 7},  // the start is an A followed by A: no restart skips it
                {"AAATCGT", "ACGT", 0, -1}, {"TTTTGTTT", "G", 0, 5},
                {"TTTT", "G", 0, -1},       {"ACG", "ACGT", 1, -1},
            };
    for (const FindCase& c : cases) {
        // Find takes its pattern and mismatches from the shared settings, not from arguments, so
        // they are set before each search.
        GetEditorFindSettings().m_nucleicText = c.pattern;
        GetEditorFindSettings().m_mismatches = static_cast<WORD>(c.mismatches);
        CEditEngine engine(c.text);
        EditPosition position = At(engine, 0);
        const BYTE found = engine.Find(position, 1);
        EXPECT_EQ(found, c.wantEnd >= 0) << c.text << " " << c.pattern;
        // A failed search must leave the position where it was, here at 0.
        EXPECT_EQ(position.m_index, c.wantEnd >= 0 ? c.wantEnd : 0) << c.text << " " << c.pattern;
    }
}

TEST_F(EditEngineReading, ThePatternsCodesStandForTheirBasesUnlessTurnedOff) {
    CEditEngine engine("TTGA");
    GetEditorFindSettings() = {};
    GetEditorFindSettings().m_nucleicText = "GN";
    EditPosition position = At(engine, 0);
    EXPECT_EQ(engine.Find(position, 1), TRUE);
    // G matches at 2 and N stands for the A at 3, so the search ends at 4. With the codes turned
    // off, N matches only as a letter and the text has none.
    EXPECT_EQ(position.m_index, 4);
    GetEditorFindSettings().m_translateAmbiguous = 0;
    // The successful search moved the position to the end, so it is set back before the second
    // one.
    position = At(engine, 0);
    EXPECT_EQ(engine.Find(position, 1), FALSE);
}

// The first start from which the pattern matches with at most the allowed mismatches;
// the index after the match, -1 when none.
LONG BruteForce(const std::string& items, const std::string& pattern, int allowed, BOOL rna, BOOL degenerate) {
    // A single-letter pattern ignores the allowed mismatches, because with one allowed it would
    // match anywhere.
    if (pattern.size() == 1) {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (MatchesIupacCode(pattern[0], items[i], rna, degenerate))
                return static_cast<LONG>(i + 1);
        return -1;
    }
    // The whole pattern must fit into the text, so a missing letter at the end can't be counted as
    // a mismatch. The sum also avoids wrap-around when the pattern is longer than the text.
    for (std::size_t s = 0; s + pattern.size() <= items.size(); ++s) {
        int misses = 0;
        for (std::size_t k = 0; k < pattern.size(); ++k)
            misses += !MatchesIupacCode(pattern[k], items[s + k], rna, degenerate);
        if (misses <= allowed)
            return static_cast<LONG>(s + pattern.size());
    }
    return -1;
}

TEST_F(EditEngineReading, FindAgreesWithABruteForceSearch) {
    // A fixed seed makes every round repeatable. Even rounds search letters and odd rounds search
    // residues.
    std::mt19937 random(11);
    int found = 0;
    for (int round = 0; round < 400; ++round) {
        const bool nucleic = round % 2 == 0;
        std::string text;
        const int length = static_cast<int>(random() % 300) + 1;
        for (int i = 0; i < length; ++i)
            text += nucleic ? "ACGTACGTN"[random() % 9] : "ACGT"[random() % 4];
        std::string pattern;
        const int patternLength = static_cast<int>(random() % 6) + 1;
        for (int i = 0; i < patternLength; ++i)
            pattern += nucleic ? "ACGTRYN"[random() % 7] : "MKVLAST-"[random() % 8];
        EditorFindSettings& settings = GetEditorFindSettings();
        (nucleic ? settings.m_nucleicText : settings.m_proteinText) = pattern.c_str();
        settings.m_mismatches = static_cast<WORD>(random() % 3);
        settings.m_translateAmbiguous = static_cast<BYTE>(random() % 2);
        CEditEngine engine;
        SmallChunks(engine, text);
        const LONG start = static_cast<LONG>(random() % 20);
        EditPosition position = At(engine, start, nucleic ? 0 : 1);
        // The position is read back rather than taken from start, because snapping or a short text
        // may have moved it.
        const LONG from = position.m_index;
        // substr throws for a start beyond the end, so it is limited to the text's size.
        const std::string items = nucleic ? text.substr(std::min<std::size_t>(from, text.size()))
                                          : Residues(text, static_cast<std::size_t>(from));
        const LONG want =
            BruteForce(items, pattern, settings.m_mismatches, FALSE, nucleic ? settings.m_translateAmbiguous : 0);
        const BYTE got = engine.Find(position, nucleic);
        const std::string what = text + " / " + pattern + " from " + std::to_string(from);
        ASSERT_EQ(got != 0, want >= 0) << what;
        // The reference counts in items, so residues are turned into letters: a match ending after
        // 4 residues from index 7 ends at 7 + 4 * 3 = 19.
        EXPECT_EQ(position.m_index, want >= 0 ? from + want * (nucleic ? 1 : 3) : from) << what;
        found += got;
    }
    // Agreement on nothing but failed searches would prove little, so a fair number of rounds must
    // find a match.
    EXPECT_GT(found, 50);
}

}  // namespace
