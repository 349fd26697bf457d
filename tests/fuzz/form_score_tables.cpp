// The archive forms that depend on their pool: a score table and the primer slots,
// checked against the pool's sequence.
#include <memory>
#include <string>

#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "fuzz_support.h"

namespace {

CParameters& Settings() {
    static CParameters* settings = [] {
        auto* made = new CParameters;
        made->SetDefaults(0);
        return made;
    }();
    return *settings;
}

// A fresh pool for every input, so that a run repeats exactly.
std::unique_ptr<CSequenceDataPool> MakePool() {
    auto pool = std::make_unique<CSequenceDataPool>(&Settings());
    const std::string bases = "ACGGTCATTGCAGGCTTAACGTAGCATCCGGATTACAGGTACCA";
    char* letters = new char[bases.size() + 1];
    bases.copy(letters, bases.size());
    letters[bases.size()] = 0;
    pool->SetSequence(letters, static_cast<LONG>(bases.size()), 1, "SEED");
    pool->GetUpper()->SetFromSequence(4, 18, FALSE);
    return pool;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto pool = MakePool();
    WriteSeed("score_table", [&](CArchive& ar) {
        ar << static_cast<BYTE>(0);
        pool->GetMainTable()->Serialize(ar);
    });
    WriteSeed("primer_slots", [&](CArchive& ar) {
        ar << static_cast<BYTE>(1);
        pool->GetUpper()->Serialize(ar);
    });
    return 0;
}

// The first byte chooses the form; the pool's own objects take the load, as they do
// in saved work (a refused load leaves them as they were).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const auto pool = MakePool();
    ReadArchive(data + 1, size - 1, [&](CArchive& ar) {
        if (data[0] & 1)
            pool->GetUpper()->Serialize(ar);
        else
            pool->GetMainTable()->Serialize(ar);
    });
    return 0;
}
