#include "chemistry/strands/band_alignment.h"

#include "chemistry/strands/priming_sites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace band_alignment {

// The form's name in the tests' names and messages.
void PrintTo(Form form, std::ostream* out) {
    *out << (form == Form::kSsse3 ? "Ssse3" : form == Form::kAvx2 ? "Avx2" : "Plain");
}

}  // namespace band_alignment

namespace {

using band_alignment::Band;
using band_alignment::BandBest;
using band_alignment::ByteScores;
using band_alignment::Form;
using band_alignment::Scores;

// One band to fill: letters as matrix rows and columns, the template stretch around
// the query's diagonal.
struct BandCase {
    std::vector<BYTE> queryRows;
    std::vector<BYTE> columns;  // exactly as many as the band reads, so overreads show
    int width = 0;
    LONG base = 0;
    LONG templateLength = 0;
    Scores scores{};
    ByteScores byteScores{};

    Band AsBand() const {
        Band band;
        band.queryRows = queryRows.data();
        band.columns = columns.data();
        band.queryLength = static_cast<int>(queryRows.size());
        band.width = width;
        band.base = base;
        band.templateLength = templateLength;
        band.scores = &scores;
        band.byteScores = &byteScores;
        return band;
    }
};

// Scores like the letter tables: the ten letters scored -6 .. 12, the last five 0.
// Coarse ones are multiples of 4, so that gap and letter ways often tie.
Scores RandomScores(std::mt19937& random, bool coarse) {
    Scores scores{};
    std::uniform_int_distribution<int> fine(-6, 12);
    std::uniform_int_distribution<int> steps(-2, 3);
    for (int row = 0; row < 10; ++row) {
        for (int col = 0; col < 10; ++col)
            scores[row][col] = static_cast<short>(coarse ? 4 * steps(random) : fine(random));
    }
    return scores;
}

// Codes 0 .. 14 as the letter codes give them; mostly few letters, so that the query
// and the template agree often, now and then any code.
BYTE RandomCode(std::mt19937& random, int alphabet) {
    if (random() % 16 == 0)
        return static_cast<BYTE>(random() % 15);
    return static_cast<BYTE>(random() % static_cast<unsigned>(alphabet));
}

// The template holds a copy of the query with letters changed, added and left out, so
// that the best path takes gaps of both kinds; the band's start lies anywhere from
// before the template to past its end.
BandCase RandomCase(std::mt19937& random, int queryLength, int templateLength) {
    BandCase c;
    const int alphabet = 2 + static_cast<int>(random() % 3);
    c.queryRows.resize(static_cast<std::size_t>(queryLength));
    for (BYTE& code : c.queryRows)
        code = RandomCode(random, alphabet);
    std::vector<BYTE> templateCodes;
    for (int t = 0; t < templateLength; ++t)
        templateCodes.push_back(RandomCode(random, alphabet));
    std::vector<BYTE> copy;
    for (const BYTE code : c.queryRows) {
        const unsigned change = random() % 12;
        if (change == 0)
            continue;
        if (change == 1)
            copy.push_back(RandomCode(random, alphabet));
        copy.push_back(change == 2 ? RandomCode(random, alphabet) : code);
    }
    const int at = static_cast<int>(random() % static_cast<unsigned>(templateLength + queryLength)) - queryLength / 2;
    for (std::size_t k = 0; k < copy.size(); ++k) {
        const long t = at + static_cast<long>(k);
        if (t >= 0 && t < templateLength)
            templateCodes[static_cast<std::size_t>(t)] = copy[k];
    }
    c.width = std::min(templateLength, band_alignment::kWidth);
    const int spread = queryLength + band_alignment::kWidth;
    c.base = at - c.width / 2 + static_cast<int>(random() % 9) - 4;
    if (random() % 4 == 0)
        c.base = static_cast<int>(random() % static_cast<unsigned>(templateLength + 2 * spread)) - spread;
    c.templateLength = templateLength;
    c.columns.resize(static_cast<std::size_t>(queryLength + band_alignment::kWidth - 1));
    for (std::size_t j = 0; j < c.columns.size(); ++j) {
        const LONG t = c.base + static_cast<LONG>(j);
        c.columns[j] = t >= 0 && t < templateLength ? templateCodes[static_cast<std::size_t>(t)] : BYTE{0};
    }
    c.scores = RandomScores(random, random() % 2 == 0);
    c.byteScores = band_alignment::MakeByteScores(c.scores);
    return c;
}

// What every form must agree on with the plain one: every way byte and the best cell.
struct Filled {
    std::vector<BYTE> directions;
    BandBest best;
};

Filled Fill(const BandCase& c, Form form) {
    Filled out;
    out.directions.assign(c.queryRows.size() * static_cast<std::size_t>(c.width), 0xA5);
    out.best = band_alignment::FillBandAs(form, c.AsBand(), out.directions.data());
    return out;
}

Filled FillPlain(const BandCase& c) {
    return Fill(c, Form::kPlain);
}

// The first cell where the two differ, as text; empty when they agree.
std::string Difference(const BandCase& c, const Filled& plain, const Filled& vector) {
    if (plain.best.score != vector.best.score || plain.best.row != vector.best.row ||
        plain.best.column != vector.best.column) {
        return "best " + std::to_string(plain.best.score) + " at " + std::to_string(plain.best.row) + "," +
               std::to_string(plain.best.column) + " against " + std::to_string(vector.best.score) + " at " +
               std::to_string(vector.best.row) + "," + std::to_string(vector.best.column);
    }
    for (std::size_t k = 0; k < plain.directions.size(); ++k) {
        if (plain.directions[k] != vector.directions[k]) {
            return "way of cell " + std::to_string(k / static_cast<std::size_t>(c.width)) + "," +
                   std::to_string(k % static_cast<std::size_t>(c.width)) + ": " + std::to_string(plain.directions[k]) +
                   " against " + std::to_string(vector.directions[k]);
        }
    }
    return {};
}

std::string Describe(const BandCase& c) {
    return "query " + std::to_string(c.queryRows.size()) + ", template " + std::to_string(c.templateLength) +
           ", base " + std::to_string(c.base) + ", width " + std::to_string(c.width);
}

// Each vector form against the plain one, where this machine runs it.
class BandAlignmentTest : public ::testing::TestWithParam<Form> {
protected:
    void SetUp() override {
        if (!band_alignment::FormAvailable(GetParam()))
            GTEST_SKIP() << "this machine does not run this form";
    }
};

TEST_P(BandAlignmentTest, VectorFormFillsWhatThePlainFormFills) {
    std::mt19937 random(20261220);
    // How often each way was taken on the best cells' rows, so that the cases are seen
    // to reach every rule the two must agree on.
    std::array<int, 16> ways{};
    int bandsAtAnEdge = 0;
    int bandsWithoutSite = 0;
    for (int n = 0; n < 20000; ++n) {
        const int queryLength = 6 + static_cast<int>(random() % 59);
        const int templateLength = 6 + static_cast<int>(random() % 195);
        const BandCase c = RandomCase(random, queryLength, templateLength);
        const Filled plain = FillPlain(c);
        const Filled vector = Fill(c, GetParam());
        const std::string difference = Difference(c, plain, vector);
        ASSERT_TRUE(difference.empty()) << "case " << n << " (" << Describe(c) << "): " << difference;
        for (const BYTE way : plain.directions)
            ++ways[way & 15];
        bandsAtAnEdge += c.base < 0 || c.base + queryLength + c.width - 1 > templateLength;
        bandsWithoutSite += plain.best.row < 0;
    }
    for (int way = 0; way < 16; ++way)
        EXPECT_GT(ways[static_cast<std::size_t>(way)], 100) << "way byte " << way;
    EXPECT_GT(bandsAtAnEdge, 2000);
    EXPECT_GT(bandsWithoutSite, 10);
}

TEST_P(BandAlignmentTest, LongQueriesAsThePlainForm) {
    std::mt19937 random(7);
    const int lengths[] = {65, 300, 1000, kMaxPrimingQueryLength};
    for (const int queryLength : lengths) {
        for (int n = 0; n < 20; ++n) {
            const int templateLength = queryLength / 2 + static_cast<int>(random() % (2 * queryLength));
            const BandCase c = RandomCase(random, queryLength, templateLength);
            const std::string difference = Difference(c, FillPlain(c), Fill(c, GetParam()));
            ASSERT_TRUE(difference.empty()) << Describe(c) << ": " << difference;
        }
    }
}

// The highest score a 16-bit cell must hold: the longest query matching all the way
// at 12 a letter, on a template past the band's ends and on one that ends with it.
TEST_P(BandAlignmentTest, HighestScoresFitTheVectorCells) {
    const int q = kMaxPrimingQueryLength;
    for (const int templateLength : {q + band_alignment::kWidth, q}) {
        BandCase c;
        c.queryRows.assign(static_cast<std::size_t>(q), 1);
        c.width = band_alignment::kWidth;
        c.base = -c.width / 2;
        c.templateLength = templateLength;
        c.columns.resize(static_cast<std::size_t>(q + band_alignment::kWidth - 1));
        for (std::size_t j = 0; j < c.columns.size(); ++j) {
            const LONG t = c.base + static_cast<LONG>(j);
            c.columns[j] = t >= 0 && t < templateLength ? BYTE{1} : BYTE{0};
        }
        c.scores[1][1] = 12;
        c.scores[1][0] = -6;
        c.byteScores = band_alignment::MakeByteScores(c.scores);
        const Filled plain = FillPlain(c);
        EXPECT_EQ(plain.best.score, 12 * q);
        EXPECT_EQ(Difference(c, plain, Fill(c, GetParam())), "") << Describe(c);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, BandAlignmentTest, ::testing::Values(Form::kSsse3, Form::kAvx2),
                         [](const ::testing::TestParamInfo<Form>& info) {
                             return ::testing::PrintToString(info.param);
                         });

}  // namespace
