/*
 * Checks the search that lists where enzyme sites start in a sequence. SearchOf turns a short
 * Search description into a buffer, runs SearchRestrictionSites on it and returns the buffer;
 * UsedList cuts out the filled part of its position list. That list is flat: a marker plus the
 * enzyme's index, then the 0-based starts of its sites, then the next enzyme, closed by a bare
 * marker and an end entry. The shipped enzyme list is read in a test of its own, without a search.
 */
#include "search/restriction/restriction_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "chemistry/files/enzyme_list.h"
#include "chemistry/files/reference_file_readers.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/records/restriction_results.h"
#include "chemistry/strands/strand_letters.h"
#include "platform/core/exceptions.h"
#include "tests/support/sample_letters.h"

namespace {

const std::string kSourceData = TARNU_TEST_DATA_DIR "/../../data";

struct Enzyme {
    const char* name;
    const char* site;
};

// A buffer over the letters with the enzymes; linear or circular, the whole sequence
// unless a range is given.
struct Search {
    std::string letters;
    std::vector<Enzyme> enzymes;
    bool circular = false;
    bool entire = true;
    // start and end count only while entire is false. Both are 0-based and inclusive, so 20 to 23
    // is a range of four letters.
    LONG start = 0;
    LONG end = 0;
};

std::unique_ptr<CRestrictionSitesIOBuffer> SearchOf(const Search& search, RestrictionSearchOutcome* outcome = nullptr) {
    auto buffer = std::make_unique<CRestrictionSitesIOBuffer>();
    auto sites = std::make_unique<CSites>();
    for (const Enzyme& e : search.enzymes)
        sites->Add(e.name, e.site, 0);
    buffer->SetSites(std::move(sites));
    buffer->SetSequence(search.letters.c_str());
    buffer->m_sequenceLength = static_cast<LONG>(search.letters.size());
    buffer->m_circular = search.circular;
    buffer->m_entire = search.entire;
    buffer->m_rangeStart = search.start;
    buffer->m_rangeEnd = search.end;
    const RestrictionSearchOutcome result = SearchRestrictionSites(*buffer);
    if (outcome)
        *outcome = result;
    return buffer;
}

std::vector<LONG> UsedList(const CRestrictionSitesIOBuffer& buffer) {
    return {buffer.m_positions.begin(), buffer.m_positions.begin() + buffer.m_entriesUsed};
}

// M + e opens the entries of enzyme e. For enzyme 0 this equals the bare M that closes the list;
// only the E behind the closing one tells them apart.
constexpr LONG M = kSiteMarker;
// 40 letters: past the bit-parallel match, searched letter by letter.
constexpr const char* kLongSite = "GATTACAGATTACAGATTACAGATTACAGATTACAGATTA";
constexpr const char* kLongSiteReverse = "TAATCTGTAATCTGTAATCTGTAATCTGTAATCTGTAATC";
constexpr LONG E = kListEnd;

// Letters with the stretch at the index, 'C' elsewhere (no site used here matches C runs).
std::string With(std::size_t length, std::size_t at, const std::string& stretch) {
    std::string s(length, 'C');
    // The stretch replaces as many letters as it has, so the length holds only if it fits:
    // With(40, 36, "GATC") fills indexes 36 to 39 exactly.
    s.replace(at, stretch.size(), stretch);
    return s;
}

TEST(MatchSiteBase, EachSiteLetterAcceptsItsSequenceLetters) {
    struct Case {
        char site;
        const char* matches;
    };
    const Case cases[] = {{'A', "A"},   {'G', "G"},   {'T', "T"},  {'C', "C"},  {'R', "AG"},        {'Y', "CT"},
                          {'M', "AC"},  {'K', "GT"},  {'S', "CG"}, {'W', "AT"}, {'H', "ACT"},       {'B', "CGT"},
                          {'V', "ACG"}, {'D', "AGT"}, {'U', ""},   {'Z', ""},   {'N', "ACGNRTUXY"}, {'X', "ACGNRTUXY"}};
    // got grows in the order of the tested letters, so the expected strings must keep the order of
    // "ACGNRTUXY". A return of 0 means a match. A site U accepts nothing, not even a sequence U.
    for (const Case& c : cases) {
        std::string got;
        for (const char letter : std::string("ACGNRTUXY"))
            if (MatchSiteBase(letter, c.site) == 0)
                got += letter;
        EXPECT_EQ(got, c.matches) << "site letter " << c.site;
    }
}

TEST(IsSymmetricSite, ComparesTheSiteWithItsReversal) {
    EXPECT_TRUE(IsSymmetricSite("TTATT"));
    EXPECT_TRUE(IsSymmetricSite("GAATTAAG"));
    // GAATTC is its own reverse complement but reads CTTAAG backwards, so it is not symmetric
    // here: letters are compared without complementing.
    EXPECT_FALSE(IsSymmetricSite("GAATTC"));
}

TEST(RestrictionSearch, PartsOfTheListForTheCasesOfTheSearch) {
    struct Case {
        const char* what;
        Search search;
        std::vector<LONG> list;
    };
    // On a circle the G at 18 and the A at 19 go on with the T at 0 and the C at 1, a GATC that
    // starts at 18.
    const std::string gatcWrap = "TCAAAAAAAAAAAAAAAAGA";
    // The ranges worked out: 50 to 30 becomes 30 to 30, one letter, so the GATC at 30 no longer
    // fits; 20 to 23 is too short for six letters; 30 to 5000 ends at 39, and the GATC at 36 just
    // fits. An enzyme searched without a hit still leaves its marker.
    const Case cases[] = {
        {"an empty list", {With(30, 0, ""), {}}, {M, E}},
        {"a site without capitals has no marker",
         {With(30, 3, "GAATTC"), {{"Lower", "gaattc"}, {"EcoRI", "GAATTC"}}},
         {M + 1, 3, M, E}},
        {"a site that is its own reverse complement is recorded once",
         {With(30, 10, "GAATTC"), {{"EcoRI", "GAATTC"}}},
         {M + 0, 10, M, E}},
        {"the other strand of a site", {With(60, 40, "GAGACC"), {{"BsaI", "GGTCTC(1/5)"}}}, {M + 0, 40, M, E}},
        {"a site that reads the same backwards is searched on the other strand too",
         {With(30, 5, "AATAA") + "", {{"Odd", "TTATT"}}},
         {M + 0, 5, M, E}},
        {"U matches nowhere", {With(30, 5, "GAUTC") + "GATTC", {{"U", "GAUTC"}}}, {M + 0, M, E}},
        {"X takes any letter forward", {With(30, 4, "GAGTC"), {{"X", "GAXTC"}}}, {M + 0, 4, M, E}},
        {"a sequence N is no A", {With(30, 4, "GNATC"), {{"GAATC", "GAATC"}}}, {M + 0, M, E}},
        {"a site N is any letter", {With(30, 4, "GRNTC"), {{"GANTC", "GANTC"}}}, {M + 0, M, E}},
        {"ambiguity codes of the site", {With(30, 2, "AGATCT"), {{"BstYI", "RGATCY"}}}, {M + 0, 2, M, E}},
        {"circular: a site across the end", {gatcWrap, {{"MboI", "GATC"}}, true}, {M + 0, 18, M, E}},
        {"linear: no site across the end", {gatcWrap, {{"MboI", "GATC"}}, false}, {M + 0, M, E}},
        {"a range given backwards starts at its end",
         {With(60, 30, "GATC"), {{"MboI", "GATC"}}, false, false, 50, 30},
         {M + 0, M, E}},
        {"a site longer than the range",
         {With(60, 20, "GAATTC"), {{"EcoRI", "GAATTC"}}, false, false, 20, 23},
         {M + 0, M, E}},
        {"a range past the end is held to the sequence",
         {With(40, 36, "GATC"), {{"MboI", "GATC"}}, false, false, 30, 5000},
         {M + 0, 36, M, E}},
        {"no letters search nothing", {"", {{"MboI", "GATC"}}, true}, {M + 0, M, E}},
        {"a site longer than a machine word, on both strands",
         {With(200, 20, kLongSite) + "", {{"Long", kLongSite}}},
         {M + 0, 20, M, E}},
        {"the other strand of a long site",
         {With(200, 120, kLongSiteReverse), {{"Long", kLongSite}}},
         {M + 0, 120, M, E}},
        {"enzymes in list order",
         {With(40, 5, "GATC") + "GAATTC", {{"MboI", "GATC"}, {"EcoRI", "GAATTC"}}},
         {M + 0, 5, M + 1, 40, M, E}},
    };
    for (const Case& c : cases) {
        const auto buffer = SearchOf(c.search);
        EXPECT_EQ(UsedList(*buffer), c.list) << c.what;
        ASSERT_EQ(buffer->m_cutCounts.size(), c.search.enzymes.size() + 1) << c.what;
        EXPECT_EQ(buffer->m_cutCounts.back(), kCountEndMark) << c.what;
    }
}

TEST(RestrictionSearch, TheRangeUsedIsWrittenBack) {
    Search search{With(60, 0, ""), {{"MboI", "GATC"}}, false, false, 50, 30};
    auto buffer = SearchOf(search);
    // The start of 50 is pulled down to the end of 30, which leaves the single index 30; the two
    // are not swapped.
    EXPECT_EQ(buffer->m_rangeStart, 30);
    EXPECT_EQ(buffer->m_rangeEnd, 30);
    search.entire = true;
    buffer = SearchOf(search);
    EXPECT_EQ(buffer->m_rangeStart, 0);
    EXPECT_EQ(buffer->m_rangeEnd, 59);
}

TEST(RestrictionSearch, AFullListStopsAtTheEnzymeThatFilledIt) {
    RestrictionSearchOutcome outcome;
    // Every index matches "A", and the other two enzymes would match too (T through its reverse
    // complement), so their absence below shows that the search stopped.
    const auto buffer = SearchOf({std::string(12000, 'A'), {{"A", "A"}, {"T", "T"}, {"AA", "AA"}}}, &outcome);
    EXPECT_TRUE(outcome.capped);
    EXPECT_EQ(buffer->m_entriesUsed, kMaxEntriesUsed);
    EXPECT_EQ(buffer->m_positions[0], M + 0);
    // The marker takes entry 0, so entry n holds index n - 1 and the count is one less than the
    // recorded entries. The closing marker and the end entry come after them.
    EXPECT_EQ(buffer->m_positions[kMaxRecordedEntries - 1], kMaxRecordedEntries - 2);
    EXPECT_EQ(buffer->m_positions[kMaxRecordedEntries], M);
    EXPECT_EQ(buffer->m_positions[kMaxRecordedEntries + 1], E);
    EXPECT_EQ(buffer->m_cutCounts[0], kMaxRecordedEntries - 1);
    EXPECT_EQ(buffer->m_cutCounts[1], kCountEndMark);
    EXPECT_EQ(buffer->m_enzymesSearched, 1);
}

TEST(RestrictionSearch, ASiteTooLongToHoldIsReportedAndNotSearched) {
    RestrictionSearchOutcome outcome;
    // Enzyme keeps a bare pointer to the 300 letters. The temporary string lives to the end of
    // this whole statement and so through the search; built in an earlier statement, it would
    // leave the pointer dangling.
    const auto buffer =
        SearchOf({With(40, 0, "GATC"), {{"Long", std::string(300, 'A').c_str()}, {"MboI", "GATC"}}}, &outcome);
    EXPECT_EQ(outcome.tooLongSites, 1);
    EXPECT_EQ(outcome.firstTooLong, 0);
    EXPECT_EQ(UsedList(*buffer), (std::vector<LONG>{M + 1, 0, M, E}));
}

TEST(RestrictionSearch, AStepThatThrowsEndsTheSearch) {
    auto buffer = std::make_unique<CRestrictionSitesIOBuffer>();
    auto sites = std::make_unique<CSites>();
    sites->Add("MboI", "GATC", 0);
    sites->Add("EcoRI", "GAATTC", 0);
    buffer->SetSites(std::move(sites));
    const std::string letters = With(40, 0, "GATC");
    buffer->SetSequence(letters.c_str());
    buffer->m_sequenceLength = 40;
    buffer->m_entire = 1;
    int steps = 0;
    int total = 0;
    // The first hook has been given the number of enzymes by the time the first step throws. The
    // counter goes up before the throw, so a final 1 shows that no further step was called.
    RestrictionSearchSteps hooks{[&](int n) { total = n; },
                                 [&] {
                                     if (++steps == 1)
                                         AfxThrowUserException();
                                 }};
    EXPECT_THROW(SearchRestrictionSites(*buffer, hooks), CUserException);
    EXPECT_EQ(total, 2);
    EXPECT_EQ(steps, 1);
}

// The sample's sites of a few enzymes, counted independently: every index where the
// site or its reverse complement starts, by plain string search.
TEST(RestrictionSearch, PositionsOnTheSampleAgreeWithAPlainCount) {
    const std::string letters = test_support::SampleLetters();
    ASSERT_GT(letters.size(), 1000u);
    const std::vector<Enzyme> enzymes = {{"EcoRI", "GAATTC"}, {"BamHI", "GGATCC"}, {"HindIII", "AAGCTT"},
                                         {"PstI", "CTGCAG"},  {"BsaI", "GGTCTC"},  {"MboI", "GATC"},
                                         {"AluI", "AGCT"}};
    const auto buffer = SearchOf({letters, enzymes});
    int marker = 0;
    for (std::size_t e = 0; e < enzymes.size(); ++e) {
        std::vector<LONG> expected;
        std::string site = enzymes[e].site;
        // The extra byte leaves room for a terminator. It is cut off again below, because compare
        // takes the whole of reverse and a trailing '\0' would keep it from ever matching.
        std::string reverse(site.size() + 1, '\0');
        ReverseComplement(site.c_str(), reverse.data(), static_cast<LONG>(site.size()), FALSE);
        reverse.resize(site.size());
        // The "or" counts a start once even when both strands match there, as they do for a site
        // that is its own reverse complement. Of these seven only GGTCTC is not.
        for (std::size_t p = 0; p + site.size() <= letters.size(); ++p)
            if (letters.compare(p, site.size(), site) == 0 || letters.compare(p, site.size(), reverse) == 0)
                expected.push_back(static_cast<LONG>(p));
        std::vector<LONG> found;
        ASSERT_EQ(buffer->m_positions[static_cast<std::size_t>(marker)], M + static_cast<LONG>(e));
        int i = marker + 1;
        // An enzyme's positions end at the next marker, or at the closing one after the last
        // enzyme; i stops there and serves as the next round's marker.
        while (IsPosition(buffer->m_positions[static_cast<std::size_t>(i)]))
            found.push_back(buffer->m_positions[static_cast<std::size_t>(i++)]);
        marker = i;
        EXPECT_EQ(found, expected) << enzymes[e].name;
        EXPECT_EQ(buffer->m_cutCounts[e], static_cast<LONG>(expected.size())) << enzymes[e].name;
    }
    // Two empty lists would agree as well, so MboI, at index 5, must really have hits.
    EXPECT_GT(buffer->m_cutCounts[5], 0) << "the sample holds GATC";
}

TEST(ShippedEnzymeList, TheProgramsReaderTakesEveryEnzyme) {
    CTextScanner scanner((kSourceData + "/TABLES/NICE6&UP.ENZ").c_str());
    CSites sites;
    ASSERT_TRUE(ReadEnzymeList(scanner, sites));
    EXPECT_EQ(sites.GetCount(), 444);
    EXPECT_STREQ(sites.GetName(1), "AarI");
    EXPECT_STREQ(sites.GetSiteText(1), "CACCTGC(4/8)");
    // The cut marks are no part of the pattern.
    EXPECT_EQ(sites.GetSite(1), 7);
    // GetPattern takes no index: the pattern expected is that of enzyme 1, asked for by GetSite(1)
    // just before, so the order of these calls counts.
    EXPECT_STREQ(sites.GetPattern(), "CACCTGC");
    for (int i = 0; i < sites.GetCount(); ++i)
        EXPECT_GE(sites.GetSite(i), 6) << sites.GetName(i);
}

}  // namespace
