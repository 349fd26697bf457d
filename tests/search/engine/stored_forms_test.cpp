// The shared stored-form rules for the search engine's part of saved work and for the
// per-file statistics.
#include <string>

#include "search/engine/search_expert.h"
#include "tests/search/engine/engine_support.h"
#include "tests/support/stored_form_suite.h"

namespace {

// Length of the pool's sequence, so positions run from 0 to 99. The corrupt values 101 and
// kLetters + 1 below are one past this length and have to follow it if it changes.
constexpr std::size_t kLetters = 100;

// One pool for every engine of the suite, as saved work reads the engine against the
// document's pool.
engine_test::EngineFixture& Fixture() {
    // Built on the first call and never deleted, so the pool outlives every engine that MakeEmpty
    // ties to it.
    static auto* fixture = new engine_test::EngineFixture(kLetters);
    return *fixture;
}

struct EngineForm {
    using Object = CSearchExpert;
    static constexpr const char* kName = "CSearchExpert";
    static std::unique_ptr<Object> MakeEmpty() { return std::make_unique<CSearchExpert>(nullptr, &Fixture().Pool()); }
    // Sets values in each stored part: summary, condition records, three tables with a single
    // mark, a range and a note, statistics, pairs, file statistics and ranges. CorruptFields
    // computes its offsets from this very object, so its two pairs and the names other.seq and
    // cons2.seq must stay in step with the offsets there.
    static std::unique_ptr<Object> MakeStored() {
        auto e = MakeEmpty();
        e->m_summary.m_tarnuLength = 21;
        e->m_summary.m_upper.m_fpEff = 170;
        e->StoreConditions(e->m_generalConditions);
        e->m_upperConditions.m_fpEff = 180;
        e->m_pairConditions.m_levels[SP_FROM5] = 3;
        e->GetTable(0).Add(5);
        e->GetTable(1).AddRange(10, 20);
        e->GetTable(2).AddNote(CBitArray::notePalindromes, 0, "p");
        e->m_statistics.m_pairsAccepted = 2;
        e->m_statistics.m_upperRejectedInRow[10] = 9;
        e->m_pairs.Add({3, 60, 20, 21, 551, 480});
        e->m_pairs.Add({4, 61, 20, 21, 552, 481});
        e->m_pairSnapshot.m_degrC = 25;
        e->m_otherFileStats.push_back(std::make_unique<CFileStat>("other.seq", FILESTAT_FALSE_PRIMING));
        e->m_otherFileStats.back()->AddValue(170, FILESTAT_FALSE_PRIMING, true);
        e->m_consensusFileStats.push_back(std::make_unique<CFileStat>("cons1.seq", FILESTAT_CONSENSUS));
        e->m_consensusFileStats.push_back(std::make_unique<CFileStat>("cons2.seq", FILESTAT_CONSENSUS_PROBES));
        e->SetSearchState(SEARCH_COMPLETED);
        e->m_pairMode = 'U';
        e->SetCurrentTableIndex(1);
        e->m_upperStart = 7;
        e->m_lowerEnd = 70;
        e->m_productMin = 42;
        e->m_productMax = 90;
        return e;
    }
    // An engine that already holds a mark, a pair, a file statistic and a range start, all
    // different from what MakeStored gives. Whatever a load fails to replace stays visible, as
    // with the lower conditions, which MakeStored leaves untouched.
    static std::unique_ptr<Object> MakeTarget() {
        auto e = MakeEmpty();
        e->GetTable(2).Add(50);
        e->m_pairs.Add({1, 2, 3, 4, 5, 6});
        e->m_lowerConditions.m_fpEff = 123;
        e->m_consensusFileStats.push_back(std::make_unique<CFileStat>("mine.seq", FILESTAT_CONSENSUS));
        e->m_upperStart = 11;
        return e;
    }
    // Serialize works both ways: the archive's own mode decides whether it writes or reads, so
    // Store and Load differ only in the archive they are given.
    static void Store(Object& e, CArchive& ar) { e.Serialize(ar); }
    static void Load(Object& e, CArchive& ar) { e.Serialize(ar); }
    static std::vector<CorruptField> CorruptFields();
};

struct FileStatForm {
    using Object = CFileStat;
    static constexpr const char* kName = "CFileStat";
    static std::unique_ptr<Object> MakeStored() {
        auto stat = std::make_unique<CFileStat>("/seq/a.seq", FILESTAT_CONSENSUS);
        stat->m_testedPlus = 8;
        stat->AddValue(400, FILESTAT_CONSENSUS, false);
        return stat;
    }
    static std::unique_ptr<Object> MakeEmpty() { return std::make_unique<CFileStat>(); }
    static std::unique_ptr<Object> MakeTarget() {
        return std::make_unique<CFileStat>("mine", FILESTAT_FALSE_PRIMING_PROBES);
    }
    static void Store(Object& s, CArchive& ar) { s.Serialize(ar); }
    static void Load(Object& s, CArchive& ar) { s.Serialize(ar); }
    static std::vector<CorruptField> CorruptFields() {
        // Offset 11 follows from the name: one length byte and the ten letters of "/seq/a.seq"
        // come first, and the two-byte kind of the bins is next. Another name in MakeStored moves
        // it.
        return {{"bins of no kind", 11, 20, 2}, {"bins beyond the data", 11, 0x7FFF, 2}};
    }
};

using SearchForms = ::testing::Types<EngineForm, FileStatForm>;
INSTANTIATE_TYPED_TEST_SUITE_P(Search, StoredFormTest, SearchForms);

// Offsets after the summary and the four records: the three tables, the statistics,
// then the pairs; the last 36 bytes are state, pair mode, current table and ranges.
std::vector<CorruptField> EngineForm::CorruptFields() {
    auto e = MakeStored();
    const std::vector<BYTE> bytes = StoredBytes<EngineForm>(*e);
    // A table's stored size depends on its marks and notes, so it is measured by storing each
    // table alone rather than taken from a constant.
    std::size_t tables = 0;
    for (int i = 0; i < 3; ++i) {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        e->GetTable(i).Serialize(ar);
        // Closing flushes the archive's buffer into the file. Read before this, the size could be
        // too small and every later offset would be wrong.
        ar.Close();
        tables += file.Data().size();
    }
    const std::size_t pairs =
        SearchSummary::kSize + 4 * SearchConditionRecord::kSize + tables + SearchStatistics::kSize;
    // A string built from the whole byte range keeps embedded zeros, so the search for the file
    // names runs through all the stored bytes.
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t other = text.find("other.seq");
    const std::size_t consensus = text.find("cons2.seq");
    const std::size_t end = bytes.size();
    // Each entry gives a label, an offset, the value put there and its width in bytes. The count 3
    // is one more than the two pairs stored. After the count's 4 bytes the first pair begins,
    // hence pairs + 4 plus an offset inside the pair. The file kinds sit right after the nine
    // letters of their names. Of the last 36 bytes, state and pair mode take one each and the
    // table index two, which leaves 32 for the ranges.
    return {{"a table of another length", SearchSummary::kSize + 4 * SearchConditionRecord::kSize, 101, 4},
            {"a pair count beyond the data", pairs, 3, 4},
            {"a pair count far beyond the data", pairs, 0x7FFFFFFF, 4},
            {"a pair past the sequence", pairs + 4 + 16, kLetters, 4},
            {"a pair before the sequence", pairs + 4 + 4, 0xFFFFFFFF, 4},
            {"a primer longer than the sequence", pairs + 4 + 8, 101, 2},
            {"a false-priming histogram of consensus bins", other + 9, 34, 2},
            {"a consensus histogram of false-priming bins", consensus + 9, 24, 2},
            {"an unknown state", end - 36, 6, 1},
            {"an unknown pair mode", end - 35, 'X', 1},
            {"a fourth memory table", end - 34, 3, 2},
            {"a negative start", end - 28, 0xFFFFFFFF, 4},
            {"an end past the sequence", end - 16, kLetters + 1, 4},
            {"a product maximum past the sequence", end - 4, kLetters + 1, 4}};
}

}  // namespace
