/*
 * Checks the parsing of number lists, from string table entries by id and from plain text. Both
 * fill the array completely or leave it untouched.
 */
#include "chemistry/common/number_list.h"

#include <gtest/gtest.h>

#include <array>

#include "chemistry/strands/genetic_code.h"

TEST(NumberList, ReadsExactlyTheNumbersAsked) {
    std::array<WORD, 3> values{};
    ASSERT_TRUE(ParseNumberList(IDS_DEFAULT_CODON_COUNTS, values.data(), 3));
    EXPECT_EQ(values, (std::array<WORD, 3>{60, 110, 114}));
}

TEST(NumberList, TooFewNumbersOrNoTextLeaveTheValues) {
    std::array<WORD, 65> values;
    // A marker value: numbers parsed before the list ran out would show up as something other than
    // 7.
    values.fill(7);
    EXPECT_FALSE(ParseNumberList(IDS_DEFAULT_CODON_COUNTS, values.data(), 65));
    EXPECT_FALSE(ParseNumberList(IDS_DEFAULT_CODON_TABLE, values.data(), 1));  // "Human"
    EXPECT_FALSE(ParseNumberList(999999, values.data(), 1));
    for (const WORD v : values)
        EXPECT_EQ(v, 7);
}

// Numbers wrap at 65536, so 70000 becomes 4464 and -1 becomes 65535. Letters after digits are
// dropped, as in "1x", but a word without leading digits fails the whole list. Numbers beyond the
// count are ignored.
TEST(NumberList, NumbersAreSixteenBitsAndBlanksAreSkipped) {
    struct Case {
        const char* text;
        std::array<WORD, 3> expected;
    };
    const Case cases[] = {
        {"1 2 3", {1, 2, 3}},       {"65535 65536 70000", {65535, 0, 4464}},
        {"  1   2\t3", {1, 2, 3}},  {"1 2 3 4", {1, 2, 3}},
        {"-1 +2 0", {65535, 2, 0}}, {"1x 2 3", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        std::array<WORD, 3> values{};
        EXPECT_TRUE(ParseNumberText(c.text, values.data(), 3)) << c.text;
        EXPECT_EQ(values, c.expected) << c.text;
    }
    for (const char* text : {"1 2", "1 2  ", "1 x 3", "", "1 2 -"}) {
        std::array<WORD, 3> values{7, 7, 7};
        EXPECT_FALSE(ParseNumberText(text, values.data(), 3)) << text;
        EXPECT_EQ(values, (std::array<WORD, 3>{7, 7, 7})) << text;
    }
    // A null text fails even when no numbers are asked for.
    EXPECT_FALSE(ParseNumberText(nullptr, nullptr, 0));
}
