#include "search/engine/string_searches.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/documents/saved_work.h"
#include "chemistry/sequence/position_set.h"

namespace {

std::vector<LONG> Members(const CBitArray& table) {
    std::vector<LONG> members;
    for (LONG i = 0; i < table.GetSize(); ++i)
        if (table.Test(i))
            members.push_back(i);
    return members;
}

std::vector<std::pair<WORD, std::string>> Notes(const CBitArray& table) {
    std::vector<std::pair<WORD, std::string>> notes;
    for (const CBitArray::Note& note : table.GetNotes())
        notes.emplace_back(note.m_kind, note.m_text.str());
    return notes;
}

// A table over the letters that already holds a mark and a note, so each search shows
// that it starts afresh.
struct Searched {
    explicit Searched(std::string text, std::int16_t tarnu = 21) : letters(std::move(text)), table(Size()) {
        sequence = {letters.c_str(), Size(), FALSE, tarnu};
        table.Add(Size() - 1);
        table.AddNote(CBitArray::noteManual, 0, "old");
    }
    LONG Size() const { return static_cast<LONG>(letters.size()); }
    std::string letters;
    CBitArray table;
    QuickSearchSequence sequence;
};

StringSearchSettings Settings(const char* pattern, WORD mismatches = 0, BYTE degenerate = 1) {
    StringSearchSettings settings;
    settings.m_pattern = pattern;
    settings.m_mismatches = mismatches;
    settings.m_degenerate = degenerate;
    return settings;
}

TEST(SearchString, SubPatternsOnThePlusStrandMarkTheirStartsAndTheNoteHoldsTheWholePattern) {
    //                  0123456789012345678
    Searched searched("GACGTTTAAACGCCTTTGG");
    SearchString(searched.table, searched.sequence, Settings("ACG+TTT"), true);
    EXPECT_EQ(Members(searched.table), (std::vector<LONG>{1, 4, 9, 14}));
    EXPECT_EQ(searched.table.GetCount(), 4);
    EXPECT_EQ(Notes(searched.table), (std::vector<std::pair<WORD, std::string>>{{3, "ACG+TTT"}}));
}

TEST(SearchString, MatchesFollowTheDegenerateFlagAndTheMismatches) {
    struct Case {
        const char* pattern;
        WORD mismatches;
        BYTE degenerate;
        std::vector<LONG> marks;
    };
    //                       0123456789012
    const std::string text = "ACGTNACCTAGGT";
    const Case cases[] = {
        {"N", 0, 0, {4}},
        {"N", 0, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        // One letter has no mismatches to allow.
        {"G", 1, 1, {2, 10, 11}},
        {"ACG", 0, 1, {0}},
        {"ACG", 1, 1, {0, 5, 9}},
        {"RCS", 0, 1, {0, 5}},
        {"RCS", 0, 0, {}},
        // Every start that leaves room for the pattern: mismatches end at its length.
        {"TT", 2, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"TT", 900, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"++", 0, 1, {}},
        {"", 0, 1, {}},
    };
    for (const Case& c : cases) {
        Searched searched(text);
        SearchString(searched.table, searched.sequence, Settings(c.pattern, c.mismatches, c.degenerate), true);
        EXPECT_EQ(Members(searched.table), c.marks) << c.pattern << " " << c.mismatches << " " << int(c.degenerate);
        EXPECT_EQ(searched.table.GetNotes().size(), c.marks.empty() ? 0u : 1u) << c.pattern;
    }
}

TEST(SearchString, OnTheMinusStrandTheMarkIsTheStartOfTheTarnuWhoseFivePrimeEndCarriesThePattern) {
    // 25 letters whose reverse complement is the pattern, 30 letters in.
    const std::string site = "ACGTTGCAAGGCTTACCGATCGGAT";
    std::string pattern(site.rbegin(), site.rend());
    for (char& letter : pattern)
        letter = letter == 'A' ? 'T' : letter == 'T' ? 'A' : letter == 'C' ? 'G' : 'C';
    std::string text = std::string(30, 'A') + site + std::string(30, 'A');
    Searched searched(text, 21);
    SearchString(searched.table, searched.sequence, Settings(pattern.c_str()), false);
    // The - strand tarnu of 21 letters ends (5') on the pattern's last letter: 4 after
    // the match start.
    EXPECT_EQ(Members(searched.table), std::vector<LONG>{34});
    EXPECT_EQ(Notes(searched.table), (std::vector<std::pair<WORD, std::string>>{{4, pattern}}));

    // A pattern shorter than the tarnu marks its match start + length - L, and nothing
    // for a match too near the sequence start for a whole tarnu.
    Searched early("TTTGCAAAAAAAAAAAAAAAAAAAAAAAAAAATTTGCAAAAAAAAAA", 21);
    SearchString(early.table, early.sequence, Settings("TGCAAA"), false);
    EXPECT_EQ(Members(early.table), std::vector<LONG>{32 + 6 - 21});
}

TEST(SearchPalindromes, FindsEvenPalindromesOfHalfTheMinimumAroundEachCentre) {
    struct Case {
        const char* letters;
        LONG currentEnd;
        std::vector<LONG> marks;
    };
    const Case cases[] = {
        {"TTTTGAATTCTTTT", 14, {4, 5, 6, 7, 8, 9}},
        {"TTTTGAATCTTTTT", 14, {}},
        // Touching the first letter: the pairs stop at the sequence start.
        {"CGAATTCTTTTTTT", 14, {1, 2, 3, 4, 5, 6}},
        {"GGAATTCCTTTTTT", 14, {0, 1, 2, 3, 4, 5, 6, 7}},
        // A centre must lie below currentEnd - half.
        {"TTTTTTGAATTCTT", 11, {}},
        {"TTTTTTGAATTCTT", 12, {6, 7, 8, 9, 10, 11}},
    };
    for (const Case& c : cases) {
        Searched searched(c.letters);
        SearchPalindromes(searched.table, searched.sequence, 7, c.currentEnd);
        EXPECT_EQ(Members(searched.table), c.marks) << c.letters << " " << c.currentEnd;
        using NoteList = std::vector<std::pair<WORD, std::string>>;
        const NoteList expected = c.marks.empty() ? NoteList{} : NoteList{{2, ""}};
        EXPECT_EQ(Notes(searched.table), expected) << c.letters;
    }
    // Half of a small minimum is at least 2.
    Searched shortOne("TTTGCTTTT");
    SearchPalindromes(shortOne.table, shortOne.sequence, 3, 9);
    EXPECT_TRUE(Members(shortOne.table).empty());
    Searched twoPairs("TTTTGGCCTTTT");
    SearchPalindromes(twoPairs.table, twoPairs.sequence, 3, 12);
    EXPECT_EQ(Members(twoPairs.table), (std::vector<LONG>{4, 5, 6, 7}));
}

std::vector<LONG> Span(LONG first, LONG last) {
    std::vector<LONG> positions;
    for (LONG i = first; i <= last; ++i)
        positions.push_back(i);
    return positions;
}

// A 21-letter hairpin (stem ATGGACCT / AGGTCCAT around the loop TAAA) between runs of A.
struct HairpinSequence : Searched {
    HairpinSequence() : Searched(std::string(30, 'A') + "ATGGACCTTAAAAGGTCCATA" + std::string(30, 'A'), 21) {}
    static constexpr float kKelvin = 298.15f;
};

TEST(SearchHairpinStems, TarnusWithAHairpinGiveWayToTheArmsOfTheirStem) {
    HairpinSequence searched;
    HairpinStemRange range{0, searched.Size() - 21};
    SearchHairpinStems(searched.table, searched.sequence, range, 0, HairpinSequence::kKelvin);
    std::vector<LONG> arms = Span(30, 37);
    for (LONG i : Span(42, 49))
        arms.push_back(i);
    EXPECT_EQ(Members(searched.table), arms);
    EXPECT_EQ(searched.table.GetCount(), 16);
    EXPECT_EQ(Notes(searched.table), (std::vector<std::pair<WORD, std::string>>{{1, ""}}));
    EXPECT_EQ(range.currentStart, 0);
    EXPECT_EQ(range.currentEnd, searched.Size() - 21);
}

TEST(SearchHairpinStems, StartsInTheLastTarnuLengthOfTheRangeKeepTheirMarks) {
    // The tarnus from 24 to 35 hold the hairpin; the walk starts at 44 - 21.
    HairpinSequence searched;
    HairpinStemRange range{2, 44};
    SearchHairpinStems(searched.table, searched.sequence, range, 0, HairpinSequence::kKelvin);
    EXPECT_EQ(Members(searched.table), Span(24, 35));
    EXPECT_EQ(range.currentStart, 2);
    EXPECT_EQ(range.currentEnd, 44);

    // A limit above the stem's stability leaves nothing, and no note.
    HairpinSequence strict;
    HairpinStemRange all{0, strict.Size() - 21};
    SearchHairpinStems(strict.table, strict.sequence, all, 500, HairpinSequence::kKelvin);
    EXPECT_TRUE(Members(strict.table).empty());
    EXPECT_TRUE(strict.table.GetNotes().empty());
}

TEST(FilterHairpins, KeepsEitherTheTarnusWithOrThoseWithoutAHairpinInsideTheRange) {
    for (const bool keep : {true, false}) {
        HairpinSequence searched;
        searched.table.AddRange(0, searched.Size() - 21);
        FilterHairpins(searched.table, searched.sequence, 10, 50, 0, HairpinSequence::kKelvin, keep);
        std::vector<LONG> expected;
        for (LONG i = 0; i <= searched.Size() - 21; ++i)
            if (i < 10 || i > 50 || (i >= 24 && i <= 35) == keep)
                expected.push_back(i);
        expected.push_back(searched.Size() - 1);
        EXPECT_EQ(Members(searched.table), expected) << keep;
    }
}

TEST(HairpinLimitTenths, TheTenthsTheSettingNames) {
    EXPECT_EQ(HairpinLimitTenths(-7.1f), 71);
    EXPECT_EQ(HairpinLimitTenths(-10.2f), 102);
    EXPECT_EQ(HairpinLimitTenths(0.0f), 0);
    EXPECT_EQ(HairpinLimitTenths(2.55f), -25);
}

// Tarnus of up to 64 bases have their diagonals read a word at a time: on every kind of
// letter, RNA or DNA, every length and all sorts of limits, as the letter walk reads them.
TEST(HasHairpin, TheWordsAgreeWithTheLetterWalk) {
    std::mt19937 random(17);
    const std::string alphabets[] = {"ACGT", "ACGU", "ACGTNIRYKMSWBDHV", "GC", "AATTGCI*-x"};
    int hairpins = 0;
    int cases = 0;
    for (int round = 0; round < 400; ++round) {
        const std::string& alphabet = alphabets[random() % std::size(alphabets)];
        std::string letters(120, 'A');
        for (char& c : letters)
            c = alphabet[random() % alphabet.size()];
        // A stem and its reverse complement a few letters apart, now and then.
        if (round % 2 == 0) {
            const std::size_t at = random() % 60;
            const std::size_t stem = 3 + random() % 6;
            const std::size_t loop = 3 + random() % 8;
            for (std::size_t k = 0; k < stem && at + 2 * stem + loop < letters.size(); ++k) {
                const char c = letters[at + k];
                letters[at + 2 * stem + loop - 1 - k] = c == 'A' ? 'T' : c == 'T' ? 'A' : c == 'G' ? 'C' : 'G';
            }
        }
        const auto tarnu = static_cast<std::int16_t>(1 + random() % 64);
        const QuickSearchSequence sequence{letters.c_str(), static_cast<LONG>(letters.size()),
                                           random() % 4 == 0 ? TRUE : FALSE, tarnu};
        // Now and then a limit so low that even a loop too small to close counts.
        const auto limit = static_cast<std::int16_t>(round % 8 == 0 ? -600 + static_cast<int>(random() % 300)
                                                                    : static_cast<int>(random() % 120) - 40);
        const float kelvin = 273.15f + static_cast<float>(random() % 80);
        for (LONG position = -1; position < sequence.length; position += 1 + static_cast<LONG>(random() % 9)) {
            const bool walked = HasHairpinLetterWalk(sequence, position, limit, kelvin);
            EXPECT_EQ(HasHairpin(sequence, position, limit, kelvin), walked)
                << letters << " at " << position << " tarnu " << tarnu << " limit " << limit;
            hairpins += walked;
            ++cases;
        }
    }
    EXPECT_GT(hairpins, cases / 10);
    EXPECT_LT(hairpins, cases - cases / 10);
}

}  // namespace
