/*
 * Builds a pool for tests by filling the one shared pending sequence and then constructing the
 * pool, which is handed only the settings. The fixture keeps settings and pool together for a
 * test's lifetime.
 */
#pragma once
// A sequence data pool as a document makes one, on default settings.
#include <cstring>
#include <memory>
#include <string>

#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"

namespace analysis_test {

inline std::unique_ptr<CSequenceDataPool> MakePool(CParameters& settings, const std::string& letters,
                                                   const char* name = "SEQ1", LONG firstNumber = 1) {
    PendingSequence& pending = ThePendingSequence();
    // Clears what an earlier pool may have left in the shared object before new values go in.
    pending.Reset();
    pending.m_fileName = "sample.seq";
    pending.m_name = name;
    // One more than the letters, for the terminating zero that memcpy brings along from c_str.
    pending.m_sequence = new char[letters.size() + 1];
    std::memcpy(pending.m_sequence, letters.c_str(), letters.size() + 1);
    pending.m_length = static_cast<LONG>(letters.size());
    pending.m_firstNumber = firstNumber;
    return std::make_unique<CSequenceDataPool>(&settings);
}

// Settings at their defaults with a pool on the letters.
class PoolFixture {
public:
    explicit PoolFixture(const std::string& letters, const char* name = "SEQ1", LONG firstNumber = 1) {
        m_settings.SetDefaults(SG_ALL);
        m_pool = MakePool(m_settings, letters, name, firstNumber);
    }
    ~PoolFixture() { ThePendingSequence().Reset(); }
    PoolFixture(const PoolFixture&) = delete;
    PoolFixture& operator=(const PoolFixture&) = delete;

    CSequenceDataPool& Pool() { return *m_pool; }
    CParameters& Settings() { return m_settings; }

private:
    // Declared before the pool, so it is destroyed after it; the pool was given a pointer to these
    // settings.
    CParameters m_settings;
    std::unique_ptr<CSequenceDataPool> m_pool;
};

}  // namespace analysis_test
