/*
 * Compares CPlaceBits, a set of marked places, with a plain vector of bools. BitsOf fills the set
 * from such a vector, and each test then applies one operation and asks for every place again with
 * Test. The sizes and ranges gather around multiples of 64, where the packed words meet.
 */
#include "search/engine/place_bits.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Marks drawn at random, about one place in density.
std::vector<bool> RandomMarks(std::mt19937& random, LONG places, unsigned density) {
    std::vector<bool> marks(static_cast<std::size_t>(places));
    for (LONG i = 0; i < places; ++i)
        marks[static_cast<std::size_t>(i)] = random() % density == 0;
    return marks;
}

CPlaceBits BitsOf(const std::vector<bool>& marks, LONG first, LONG last) {
    CPlaceBits bits(static_cast<LONG>(marks.size()));
    // The vector is indexed without a check, so Mark has to clip the range before it calls the
    // test; -4 would otherwise become a huge index.
    bits.Mark(first, last, [&](LONG i) { return marks[static_cast<std::size_t>(i)]; });
    return bits;
}

}  // namespace

// Marked from first to last, a word of 64 at a time or place by place at the ends.
TEST(CPlaceBits, MarksOnlyTheTestedPlaces) {
    std::mt19937 random(3);
    struct Case {
        LONG places, first, last;
    };
    // The ranges include whole words, one that straddles places 63 and 64, an empty one (70 to 69)
    // and two that run past either end.
    const Case cases[] = {{200, 0, 199}, {200, 5, 130}, {200, 64, 127},  {200, 63, 64},
                          {200, 70, 69}, {200, -4, 10}, {130, 100, 500}, {1, 0, 0}};
    for (const Case c : cases) {
        const std::vector<bool> marks = RandomMarks(random, c.places, 2);
        const CPlaceBits bits = BitsOf(marks, c.first, c.last);
        // One place before the start and one past the end are asked for as well, and must be
        // unmarked.
        for (LONG i = -1; i <= c.places; ++i) {
            const bool inside = i >= c.first && i <= c.last && i >= 0 && i < c.places;
            EXPECT_EQ(bits.Test(i), inside && marks[static_cast<std::size_t>(i)])
                << c.places << " " << c.first << ".." << c.last << " at " << i;
        }
        // The 16-place words as a position set holds them.
        for (LONG w = 0; w <= (c.places + 15) / 16; ++w) {
            WORD expected = 0;
            // The lowest bit stands for the lowest place, so place 37 is bit 5 of word 2.
            for (int b = 0; b < 16; ++b)
                expected = static_cast<WORD>(expected | (bits.Test(16 * w + b) ? 1u << b : 0u));
            EXPECT_EQ(bits.Word16(w), expected) << c.places << " word " << w;
        }
    }
}

// Every place against the window p .. p + span - 1 taken place by place; places past
// the end count as unmarked.
TEST(CPlaceBits, AnyAndAllOfAWindowAsPlaceByPlace) {
    std::mt19937 random(11);
    const LONG sizes[] = {1, 63, 64, 65, 200, 333};
    const LONG spans[] = {0, 1, 2, 3, 6, 15, 16, 17, 63, 64, 65, 70, 129};
    int marked = 0;
    int total = 0;
    for (const LONG size : sizes) {
        for (const LONG span : spans) {
            for (const bool all : {false, true}) {
                // Sparse marks for AnyOf and dense ones (few places left out) for
                // AllOf, so that both answers occur.
                std::vector<bool> input = RandomMarks(random, size, all ? (random() % 2 ? 40 : 3) : 12);
                // After the flip about 39 in 40 or 2 in 3 places are marked, so that long windows
                // can still be full.
                if (all)
                    input.flip();
                CPlaceBits bits = BitsOf(input, 0, size - 1);
                // Both calls replace the marks in place, so the expected answers are taken from
                // the untouched input.
                all ? bits.AllOf(span) : bits.AnyOf(span);
                for (LONG p = 0; p < size; ++p) {
                    bool any = false;
                    // An empty window counts as not full, so a span of 0 gives false for AllOf as
                    // well as for AnyOf.
                    bool every = span >= 1;
                    for (LONG q = p; q < p + span; ++q) {
                        // The bound is tested before the index is used. With 64 places and a span
                        // of 3, the window at 62 reaches place 64, so AllOf fails there.
                        const bool m = q < size && input[static_cast<std::size_t>(q)];
                        any = any || m;
                        every = every && m;
                    }
                    const bool expected = all ? every : any;
                    ASSERT_EQ(bits.Test(p), expected)
                        << (all ? "all" : "any") << " of " << span << " in " << size << " at " << p;
                    marked += expected;
                    ++total;
                }
            }
        }
    }
    // Each answer must make up over a tenth of the places, or a constant result could nearly pass.
    EXPECT_GT(marked, total / 10);
    EXPECT_LT(marked, total - total / 10);
}

TEST(CPlaceBits, KeepOnlyAndOrWithinTheSet) {
    std::mt19937 random(5);
    const std::vector<bool> a = RandomMarks(random, 150, 2);
    const std::vector<bool> b = RandomMarks(random, 150, 2);
    struct Case {
        LONG first, last;
    };
    for (const Case c : {Case{0, 149}, Case{1, 62}, Case{63, 64}, Case{64, 128}, Case{90, 89}, Case{-3, 400}}) {
        // KeepOnly removes marks for good, so each case starts from a new set.
        CPlaceBits bits = BitsOf(a, 0, 149);
        bits.Or(BitsOf(b, 0, 149));
        bits.KeepOnly(c.first, c.last);
        for (LONG i = 0; i < 150; ++i) {
            const bool either = a[static_cast<std::size_t>(i)] || b[static_cast<std::size_t>(i)];
            EXPECT_EQ(bits.Test(i), either && i >= c.first && i <= c.last) << c.first << ".." << c.last << " at " << i;
        }
    }
}
