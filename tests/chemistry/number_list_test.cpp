/*
 * Checks that a text of numbers, looked up by id, is parsed whole or not at all: either all the
 * values asked for are stored, or the output stays untouched.
 */
#include "chemistry/number_list.h"

#include <gtest/gtest.h>

#include <array>

#include "chemistry/genetic_code.h"

TEST(NumberList, ReadsExactlyTheNumbersAsked) {
    std::array<WORD, 3> values{};
    ASSERT_TRUE(ParseNumberList(IDS_DEFAULT_CODON_COUNTS, values.data(), 3));
    EXPECT_EQ(values, (std::array<WORD, 3>{60, 110, 114}));
}

TEST(NumberList, TooFewNumbersOrNoTextLeaveTheValues) {
    std::array<WORD, 65> values;
    // Sevens reveal any write by a failed call.
    values.fill(7);
    EXPECT_FALSE(ParseNumberList(IDS_DEFAULT_CODON_COUNTS, values.data(), 65));
    EXPECT_FALSE(ParseNumberList(IDS_DEFAULT_CODON_TABLE, values.data(), 1));  // "Human"
    EXPECT_FALSE(ParseNumberList(999999, values.data(), 1));
    for (const WORD v : values) EXPECT_EQ(v, 7);
}
