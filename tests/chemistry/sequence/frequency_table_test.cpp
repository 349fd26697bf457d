/*
 * Checks a table of word counts, where a word of k letters is a base 4 number that picks its
 * count, and a degenerate word takes the highest count among the words it stands for. Small tables
 * with chosen counts fix the index, the tie rule and the codes of each letter; a random test then
 * compares the lookup with a search through all expansions. Other tests cover the range, refused
 * sizes, creation by class name and the owners that decide how long a table lives.
 */
#include "chemistry/sequence/frequency_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Only their addresses matter: an owner is known by its pointer.
int g_owner1, g_owner2;

// One zero for each word of k letters: 4 to the power k, or 1 shifted by 2k, so 4096 for k = 6.
std::vector<WORD> Counts(WORD k) {
    return std::vector<WORD>(std::size_t{1} << (2 * k), 0);
}

// Notes its own deletion, so the owner counting can be watched.
struct WatchedTable : CFrqTable {
    // Starts with g_owner1 as its owner and k = 4, so it needs 256 counts. The flag has to outlive
    // the table, as the destructor writes to it.
    WatchedTable(bool* deleted, std::vector<WORD> counts)
        : CFrqTable(&g_owner1, std::move(counts), 4), m_deleted(deleted) {}
    ~WatchedTable() override { *m_deleted = true; }
    bool* m_deleted;
};

}  // namespace

TEST(CFrqTable, IndexIsBase4WithTheFirstLetterMostSignificant) {
    auto counts = Counts(6);
    // A, C, G, T are 0 to 3, so ACGTAC is 256 + 128 + 48 + 0 + 1 = 433.
    counts[433] = 77;
    CFrqTable table(&g_owner1, counts, 6);
    EXPECT_EQ(table.BestExpansion("ACGTAC", 6, 0), 433u);
    EXPECT_EQ(table.Frequency("ACGTAC"), 77);
    EXPECT_EQ(table.Frequency("ACGUAC"), 77);  // U reads as T
    EXPECT_EQ(table.Frequency("ACGTAA"), 0);
    EXPECT_EQ(table.GetK(), 6);
}

TEST(CFrqTable, DegenerateWordTakesItsBestExpansionEarlierWinningTies) {
    auto counts = Counts(6);
    counts[1] = 5;  // AAAAAC
    counts[2] = 9;  // AAAAAG
    counts[3] = 9;  // AAAAAT
    CFrqTable table(&g_owner1, counts, 6);
    // N tries indices 0 to 3 with counts 0, 5, 9, 9; the tie goes to 2.
    EXPECT_EQ(table.Frequency("AAAAAN"), 9);
    EXPECT_EQ(table.BestExpansion("AAAAAN", 6, 0), 2u);

    CFrqTable flat(&g_owner1, Counts(6), 6);
    EXPECT_EQ(flat.BestExpansion("AAAAAN", 6, 0), 0u);  // all equal: AAAAAA
}

// With counts rising with the index the best expansion is the highest code a
// letter stands for; with falling counts, the lowest.
TEST(CFrqTable, EachLetterExpandsToItsCodes) {
    struct Case {
        char letter;
        DWORD highest, lowest;
    };
    const Case cases[] = {
        {'A', 0, 0}, {'C', 1, 1}, {'G', 2, 2}, {'T', 3, 3}, {'U', 3, 3}, {'R', 2, 0},
        {'Y', 3, 1}, {'K', 3, 2}, {'M', 1, 0}, {'S', 2, 1}, {'W', 3, 0}, {'B', 3, 1},
        {'D', 3, 0}, {'H', 3, 0}, {'V', 2, 0}, {'N', 3, 0}, {'I', 3, 0}, {'X', 3, 0},
    };
    auto rising = Counts(4);
    // Each count equals its index, 0 to 255; once reversed, it is 255 minus the index.
    std::iota(rising.begin(), rising.end(), WORD{0});
    auto falling = rising;
    std::reverse(falling.begin(), falling.end());
    CFrqTable up(&g_owner1, rising, 4);
    CFrqTable down(&g_owner1, falling, 4);
    for (const Case& c : cases) {
        // Three leading As add nothing, so the index is the code of the last letter.
        const char word[] = {'A', 'A', 'A', c.letter, 0};
        EXPECT_EQ(up.BestExpansion(word, 4, 0), c.highest) << c.letter;
        EXPECT_EQ(down.BestExpansion(word, 4, 0), c.lowest) << c.letter;
    }
    // Expansion in every position: NNNN over rising counts is TTTT.
    EXPECT_EQ(up.Frequency("NNNN"), 255);
    EXPECT_EQ(down.Frequency("NNNN"), 255);
}

TEST(CFrqTable, RangeCoversAllCounts) {
    auto counts = Counts(5);
    std::fill(counts.begin(), counts.end(), WORD{40});
    counts[17] = 3;
    counts.back() = 65535;
    CFrqTable table(&g_owner1, counts, 5);
    WORD lo = 1, hi = 1;
    table.GetRange(lo, hi);
    EXPECT_EQ(lo, 3);
    EXPECT_EQ(hi, 65535);

    // A default table has no counts. lo and hi still hold 3 and 65535 here, so the zeros prove
    // that they are written.
    CFrqTable empty;
    empty.GetRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    EXPECT_EQ(empty.Frequency("ACGTACG"), 0);
}

TEST(CFrqTable, RejectsWrongKOrCountSize) {
    // 3 and 8 come with counts of the right size, so k itself is refused; the third call has a
    // valid k but 4096 counts where 7 needs 16384.
    EXPECT_THROW(CFrqTable(&g_owner1, Counts(3), 3), std::invalid_argument);
    EXPECT_THROW(CFrqTable(&g_owner1, Counts(8), 8), std::invalid_argument);
    EXPECT_THROW(CFrqTable(&g_owner1, Counts(6), 7), std::invalid_argument);
    EXPECT_NO_THROW(CFrqTable(&g_owner1, Counts(7), 7));
}

TEST(CFrqTable, LastOwnerDeletesTheTable) {
    bool deleted = false;
    // There is no delete here: removing the last owner destroys the object, and the pointer is
    // dead after that.
    auto* table = new WatchedTable(&deleted, Counts(4));
    table->AddOwner(&g_owner2);
    table->RemoveOwner(&g_owner1);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(table->GetOwnerCount(), 1);
    table->RemoveOwner(&g_owner1);  // not an owner any more: nothing happens
    EXPECT_FALSE(deleted);
    table->RemoveOwner(&g_owner2);
    EXPECT_TRUE(deleted);
}

TEST(CFrqTable, IsCreatableByClassName) {
    const CRuntimeClass* cls = CRuntimeClass::FromName("CFrqTable");
    ASSERT_EQ(cls, RUNTIME_CLASS(CFrqTable));
    std::unique_ptr<CObject> obj(cls->CreateObject());
    ASSERT_TRUE(obj->IsKindOf(RUNTIME_CLASS(CFrqTable)));
    EXPECT_EQ(static_cast<CFrqTable*>(obj.get())->GetK(), 0);
}

namespace {

// The highest count among every expansion of the word, found by trying them all.
WORD BruteForceBest(const std::vector<WORD>& counts, const std::string& word) {
    // The strings hold the values 0 to 3, not digit characters; a string may contain a zero value
    // and still count it.
    auto codesOf = [](char letter) -> std::string {
        switch (letter) {
            case 'A': return {0};
            case 'C': return {1};
            case 'G': return {2};
            case 'T':
            case 'U': return {3};
            case 'R': return {0, 2};
            case 'Y': return {1, 3};
            case 'K': return {2, 3};
            case 'M': return {0, 1};
            case 'S': return {1, 2};
            case 'W': return {0, 3};
            case 'B': return {1, 2, 3};
            case 'D': return {0, 2, 3};
            case 'H': return {0, 1, 3};
            case 'V': return {0, 1, 2};
            default: return {0, 1, 2, 3};
        }
    };
    std::vector<DWORD> indices{0};
    // Each letter multiplies the list by its number of codes: for AR it goes from {0} to {0} to
    // {0, 2}.
    for (const char letter : word) {
        std::vector<DWORD> next;
        for (const DWORD index : indices)
            for (const char code : codesOf(letter))
                next.push_back(index * 4 + static_cast<DWORD>(code));
        indices.swap(next);
    }
    WORD best = 0;
    for (const DWORD index : indices)
        best = std::max(best, counts[index]);
    return best;
}

}  // namespace

// Degenerate words are looked up by their pattern once searched; every word, seen
// first or again, in any order, gives the best count of all its expansions.
TEST(CFrqTable, DegenerateWordsGiveTheirBestCountEveryTime) {
    std::mt19937 random(99);
    const std::string letters = "ACGTUNRYKMSWBDHVIX";
    for (const WORD k : {4, 7}) {
        std::vector<WORD> counts(std::size_t{1} << (2 * k));
        for (WORD& c : counts)
            c = static_cast<WORD>(random() % 50);  // many ties
        CFrqTable table(&g_owner1, counts, k);
        std::vector<std::string> words;
        for (int i = 0; i < 400; ++i) {
            std::string word(k, 'A');
            // About half the letters are drawn from ACGT, the others from all 18, so words range
            // from exact to highly degenerate.
            for (char& c : word)
                c = letters[random() % (random() % 2 ? 4 : letters.size())];
            words.push_back(word);
        }
        // The second pass repeats each word in shuffled order, when its pattern has already been
        // searched.
        for (int pass = 0; pass < 2; ++pass) {
            for (const std::string& word : words) {
                ASSERT_EQ(table.Frequency(word.c_str()), BruteForceBest(counts, word)) << word << " pass " << pass;
                ASSERT_EQ(table.Frequency(word.c_str()), counts[table.BestExpansion(word.c_str(), k, 0)]) << word;
            }
            std::shuffle(words.begin(), words.end(), random);
        }
        // Letters standing for the same codes share a pattern.
        EXPECT_EQ(table.Frequency(std::string(k, 'N').c_str()), table.Frequency(std::string(k, 'X').c_str()));
    }
}
