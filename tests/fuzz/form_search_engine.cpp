// The search engine's part of saved work, read against a document's pool.
#include "fuzz_support.h"
#include "search/engine/search_expert.h"
#include "tests/support/analysis_pool.h"

namespace {

// Built on the first call and never deleted, so it outlives each engine that points to it and is
// shared by all inputs of a run.
analysis_test::PoolFixture& Pool() {
    static auto* pool = new analysis_test::PoolFixture("ACGTTGCAAGGCTTACCGATCGAGGATCCTTAAGCGCATATGCCGTAGTACGT");
    return *pool;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CSearchExpert engine(nullptr, &Pool().Pool());
    // One table range, one pair and one entry in each file list, so that the seed has content in
    // these parts instead of empty counts.
    engine.GetTable(0).AddRange(2, 9);
    engine.m_pairs.Add({1, 30, 20, 20, 550, 480});
    engine.m_otherFileStats.push_back(std::make_unique<CFileStat>("other.seq", FILESTAT_FALSE_PRIMING));
    engine.m_consensusFileStats.push_back(std::make_unique<CFileStat>("cons.seq", FILESTAT_CONSENSUS_PROBES));
    WriteSeed("form_search_engine", [&](CArchive& ar) { engine.Serialize(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSearchExpert engine(nullptr, &Pool().Pool());
    ReadArchive(data, size, [&](CArchive& ar) { engine.Serialize(ar); });
    return 0;
}
