/*
 * Checks which characters an alphabet filter lets through and how live filters form a stack. One
 * helper feeds the 255 non-zero characters to a filter and gathers those that pass, so a type is
 * tested against its complete set. The stack tests watch the current filter while others are made
 * and destroyed, nested or out of order. That state is shared between tests, so each one destroys
 * what it makes.
 */
#include "chemistry/sequence/alphabet_filter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Every printable character, a few controls and the bytes of UTF-8 text.
std::string AllCharacters() {
    std::string all;
    // Starts at 1 because a filter answers 0 for a character it refuses.
    for (int c = 1; c < 256; ++c)
        all += static_cast<char>(c);
    return all;
}

std::string Accepted(const CAlphabetFilter& filter) {
    std::string accepted;
    for (const char c : AllCharacters()) {
        const char result = filter.Filter(c);
        if (result) {
            // A character that passes comes back unchanged; types 1 to 6 refuse lower case letters
            // and do not convert them.
            EXPECT_EQ(result, c);
            accepted += result;
        }
    }
    return accepted;
}

}  // namespace

TEST(CAlphabetFilter, EachTypeAcceptsExactlyItsLetters) {
    struct Case {
        AlphabetType type;
        const char* letters;  // in character order
    };
    const Case cases[] = {
        {1, "ABCDGHIKMNRSTUVWXY"},    {2, "ABCDGHIKMNRSTVWXY"},   {3, "ABCDGHIKMNRSUVWXY"},
        {4, "-ACDEFGHIKLMNPQRSTVWY"}, {5, "+ABCDGHIKMNRSTUVWXY"}, {6, "+ABCDGHIKMNRSTUVWXY"},
    };
    for (const auto& c : cases) {
        const CAlphabetFilter filter(c.type);
        EXPECT_EQ(Accepted(filter), c.letters) << "type " << c.type;
    }
}

TEST(CAlphabetFilter, OtherTypesAcceptEveryCharacter) {
    for (const AlphabetType type : {0, 7, -1, 1000}) {
        const CAlphabetFilter filter(type);
        EXPECT_EQ(Accepted(filter), AllCharacters()) << "type " << type;
    }
}

TEST(CAlphabetFilter, SetTypeChangesWhatIsAccepted) {
    CAlphabetFilter filter(2);
    EXPECT_EQ(filter.Filter('U'), 0);
    filter.SetType(3);
    EXPECT_EQ(filter.Filter('U'), 'U');
    EXPECT_EQ(filter.Filter('T'), 0);
}

TEST(CAlphabetFilter, ScopedFiltersNestAsAStack) {
    // Serves as the expected end state in place of null, so a filter that is already live does not
    // upset the test.
    const CAlphabetFilter* const before = CAlphabetFilter::GetCurrent();
    {
        const CAlphabetFilter outer(1);
        EXPECT_EQ(CAlphabetFilter::GetCurrent(), &outer);
        {
            const CAlphabetFilter inner(4);
            EXPECT_EQ(CAlphabetFilter::GetCurrent(), &inner);
        }
        EXPECT_EQ(CAlphabetFilter::GetCurrent(), &outer);
    }
    EXPECT_EQ(CAlphabetFilter::GetCurrent(), before);
}

// Edit controls own their filters and replace them at any time, so a filter below the
// top can go first; the ones made after it must not keep pointing at it.
TEST(CAlphabetFilter, AFilterDestroyedOutOfOrderIsUnlinked) {
    const CAlphabetFilter* const before = CAlphabetFilter::GetCurrent();
    auto first = std::make_unique<CAlphabetFilter>(1);
    auto second = std::make_unique<CAlphabetFilter>(2);
    auto third = std::make_unique<CAlphabetFilter>(3);
    // Takes out the middle one, so third has to link to first from now on.
    second.reset();
    EXPECT_EQ(CAlphabetFilter::GetCurrent(), third.get());
    third.reset();
    EXPECT_EQ(CAlphabetFilter::GetCurrent(), first.get());
    auto fourth = std::make_unique<CAlphabetFilter>(4);
    // The bottom one goes; fourth must then lead back to the filter from before, which the last
    // check shows.
    first.reset();
    EXPECT_EQ(CAlphabetFilter::GetCurrent(), fourth.get());
    fourth.reset();
    EXPECT_EQ(CAlphabetFilter::GetCurrent(), before);
}
