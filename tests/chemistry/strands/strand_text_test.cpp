/*
 * Checks that ConvertTU rewrites a strand in place, T to U for RNA and U to T for DNA, leaving
 * letters already converted, signs and empty text as they were.
 */
#include "chemistry/strands/strand_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(ConvertTU, SwapsOnlyTheLetterOfTheOtherStrandKind) {
    struct Case {
        const char* text;
        bool toRna;
        const char* expected;
    };
    const Case cases[] = {
        {"ACGTTU+t", true, "ACGUUU+t"},
        {"ACGUUT-u", false, "ACGTTT-u"},
        {"", true, ""},
        {"NNNN", false, "NNNN"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        ConvertTU(text.data(), c.toRna);
        EXPECT_EQ(text, c.expected) << c.text << (c.toRna ? " to RNA" : " to DNA");
    }
}
