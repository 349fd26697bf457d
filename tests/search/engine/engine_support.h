#pragma once
// An engine over a pool on default settings, without a document.
#include <memory>
#include <string>

#include "search/engine/search_expert.h"
#include "tests/support/analysis_pool.h"

namespace engine_test {

inline std::string Letters(std::size_t n) {
    const std::string motif = "ACGTTGCAAGGCTTACCGATCGAGGATCCTTAAGCGCATATGCCGTAGT";
    std::string text;
    while (text.size() < n)
        text += motif;
    text.resize(n);
    return text;
}

class EngineFixture {
public:
    explicit EngineFixture(std::size_t length) : m_pool(Letters(length)) {}
    CSearchExpert& MakeEngine() {
        m_engine = std::make_unique<CSearchExpert>(nullptr, &m_pool.Pool());
        return *m_engine;
    }
    CSequenceDataPool& Pool() { return m_pool.Pool(); }
    CParameters& Settings() { return m_pool.Settings(); }
    CSearchExpert& Engine() { return *m_engine; }

private:
    analysis_test::PoolFixture m_pool;
    std::unique_ptr<CSearchExpert> m_engine;
};

}  // namespace engine_test
