#pragma once
// An engine over a pool on default settings, without a document.
#include <memory>
#include <random>
#include <string>

#include "search/engine/search_expert.h"
#include "tests/support/analysis_pool.h"

namespace engine_test {

// Letters drawn evenly from ACGT.
inline std::string RandomDna(std::mt19937& random, std::size_t n) {
    std::string text(n, 'A');
    for (char& c : text)
        c = "ACGT"[random() & 3];
    return text;
}

inline std::string RandomDna(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    return RandomDna(random, n);
}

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

// An engine over a pool on the given letters and tarnu length.
class LettersFixture {
public:
    LettersFixture(const std::string& letters, std::int16_t length) : m_pool(letters) {
        m_pool.Pool().SetTarnuLength(length);
        m_engine = std::make_unique<CSearchExpert>(nullptr, &m_pool.Pool());
    }
    CSearchExpert& Engine() { return *m_engine; }
    CSequenceDataPool& Pool() { return m_pool.Pool(); }

private:
    analysis_test::PoolFixture m_pool;
    std::unique_ptr<CSearchExpert> m_engine;
};

// The letters between ten of the padding letter on either side.
inline std::string Padded(const std::string& middle, char padding) {
    return std::string(10, padding) + middle + std::string(10, padding);
}

}  // namespace engine_test
