// The archive form of a sequence data pool: the sequence, its tables and both primer
// slots, each checked against the sequence before anything is taken over.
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

// A pool over a sequence of its own, as a document has it.
void Fill(CSequenceDataPool& pool, LONG length) {
    const std::string bases = "ACGGTCATTGCAGGCTTAACGTAGCATCCGGATTACAGGT";
    char* letters = new char[length + 1];
    for (LONG i = 0; i < length; ++i)
        letters[i] = bases[static_cast<std::size_t>(i) % bases.size()];
    letters[length] = 0;
    pool.SetSequence(letters, length, 1, "SEED");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CSequenceDataPool form(&Settings());
    Fill(form, 120);
    form.GetUpper()->SetFromSequence(10, 20, FALSE);
    WriteSeed("sequence_pool", [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSequenceDataPool form(&Settings());
    ReadArchive(data, size, [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}
