/*
 * Checks a list of enzyme names and recognition sites: how a site text is reduced to its plain
 * pattern, and how the list is saved, loaded and protected from damaged data. GetSite extracts the
 * pattern of one entry and returns its length; GetPattern then gives the text, so the two are
 * called in that order.
 */
#include "chemistry/files/enzyme_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/exceptions.h"
#include "tests/chemistry/archive_bytes.h"

namespace {

TEST(EnzymeListTest, GetSiteKeepsOnlyUpperCaseLetters) {
    struct Case {
        const char* site;
        const char* pattern;
    };
    const Case cases[] = {
        {"GAnTC", "GATC"},
        {"gaattc", ""},
        {"G^AATTC", "GAATTC"},
        {"GGTCTC(1/5)", "GGTCTC"},
        {"(10/15)ACNNNNGTAYC(12/7)", "ACNNNNGTAYC"},
    };
    CSites sites;
    // Added in table order, so index i in the list matches cases[i] below.
    for (const Case& c : cases)
        sites.Add("Enz", c.site, 0);
    for (int i = 0; i < sites.GetCount(); ++i) {
        const std::string expected = cases[i].pattern;
        EXPECT_EQ(sites.GetSite(i), static_cast<int>(expected.size())) << cases[i].site;
        // Shows the pattern from the GetSite call just before. Cut marks, digits, brackets and
        // lower-case letters are dropped, so "GAnTC" gives "GATC" with length 4.
        EXPECT_EQ(std::string(sites.GetPattern()), expected) << cases[i].site;
    }
}

TEST(EnzymeListTest, SiteLongerThanThePatternBufferIsNotCutShort) {
    CSites sites;
    sites.Add("Long", std::string(CSites::kMaxPatternLength, 'A'), 0);
    // One letter too many gives length 0 and an empty pattern, not a shortened one that would
    // match at wrong places. The cut mark takes no room in the pattern.
    sites.Add("TooLong", std::string(CSites::kMaxPatternLength + 1, 'A') + "^", 0);
    EXPECT_EQ(sites.GetSite(0), CSites::kMaxPatternLength);
    EXPECT_EQ(std::string(sites.GetPattern()), std::string(CSites::kMaxPatternLength, 'A'));
    EXPECT_EQ(sites.GetSite(1), 0);
    EXPECT_STREQ(sites.GetPattern(), "");
}

TEST(EnzymeListTest, SavedListReadsBackWithoutOrdinals) {
    CSites sites;
    sites.Add("EcoRI", "G^AATTC", 0);
    sites.Add("Multi", "GGATCC", 1);
    sites.Add("Multi", "GGTACC", 2);
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { sites.Serialize(ar); });

    std::vector<BYTE> expected;
    // The form is a 32-bit count followed, for each entry, by name and site, each with its 32-bit
    // length in front. The ordinals 0, 1 and 2 are not in it.
    PutU32(expected, 3);
    for (const char* text : {"EcoRI", "G^AATTC", "Multi", "GGATCC", "Multi", "GGTACC"}) {
        PutU32(expected, static_cast<std::uint32_t>(std::string(text).size()));
        expected.insert(expected.end(), text, text + std::string(text).size());
    }
    EXPECT_EQ(bytes, expected);

    CSites loaded;
    // Loading appends, so this entry stays at index 0 with its ordinal 3, and the loaded ones
    // start at index 1 with ordinal 0.
    loaded.Add("First", "GATC", 3);
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    ASSERT_EQ(loaded.GetCount(), 4);
    EXPECT_STREQ(loaded.GetName(0), "First");
    EXPECT_EQ(loaded.GetOrdinal(0), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(loaded.GetName(i + 1), sites.GetName(i));
        EXPECT_STREQ(loaded.GetSiteText(i + 1), sites.GetSiteText(i));
        EXPECT_EQ(loaded.GetOrdinal(i + 1), 0);
    }
}

TEST(EnzymeListTest, DamagedSavedListLeavesTheListAsItWas) {
    CSites sites;
    sites.Add("EcoRI", "GAATTC", 0);
    sites.Add("BamHI", "GGATCC", 0);
    const std::vector<BYTE> good = StoreBytes([&](CArchive& ar) { sites.Serialize(ar); });

    // The three kinds of damage are a last text two bytes short, a huge entry count at offset 0,
    // and a huge length for the first name at offset 4.
    std::vector<BYTE> truncated(good.begin(), good.end() - 2);
    std::vector<BYTE> hugeCount = good;
    PatchLittle(hugeCount, 0, 0xFFFFFFFFu, 4);
    std::vector<BYTE> hugeLength = good;
    PatchLittle(hugeLength, 4, 0x7FFFFFFFu, 4);

    for (const std::vector<BYTE>* bytes : {&truncated, &hugeCount, &hugeLength}) {
        CSites loaded;
        // Must still be the only entry after the failed load, so nothing read before the error may
        // have been added.
        loaded.Add("Kept", "GATC", 0);
        EXPECT_THROW(LoadBytes(*bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
        ASSERT_EQ(loaded.GetCount(), 1);
        EXPECT_STREQ(loaded.GetName(0), "Kept");
    }
}

TEST(EnzymeListTest, CreatableByClassName) {
    // An archive stores the class name, so the class has to be found by that name to be created on
    // loading.
    const CRuntimeClass* cls = CRuntimeClass::FromName("CSites");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, RUNTIME_CLASS(CSites));
    EXPECT_EQ(cls->m_wSchema, 0u);
}

}  // namespace
